// Emission of the plain converter's document: the version block, compact text, and back to empty.
#include <string>
#include <string_view>

#include "graphic/graphic_converter.h"
#include "graphic/graphic_keys.h"
#include "json/json_utilities.h"

namespace Tarvel {

using namespace GraphicJson;

namespace {

// Appends the text to what the stream holds, as its insertion operator would, but in one
// allocation: the stream's own growth doubles and copies, which for a document of tens of
// megabytes costs more than writing it. A stream in an unusual state (failed, or with a field
// width to pad to) gets the insertion operator itself.
void AppendText(std::ostringstream& out, std::string_view text)
{
    if (!out.good() || out.width() != 0) {
        out << text;
        return;
    }
    std::string held = std::move(out).str();
    try {
        held.append(text);
    } catch (...) {
        out.str(std::move(held));
        out.seekp(0, std::ios_base::end);
        throw;
    }
    out.str(std::move(held));
    out.seekp(0, std::ios_base::end);
}

}  // namespace

bool GraphicConverter::HasConvertedObjects() const { return !document.ObjectEmpty(); }

void GraphicConverter::GetConvertedObjects(std::vector<std::tuple<char*, unsigned long long>>&) {}

void GraphicConverter::GetConvertedObjects(std::ostringstream& out)
{
    Allocator& allocator = document.GetAllocator();
    Value properties(rapidjson::kObjectType);
    JsonUtilities::AddMember(properties, kVersionKey, FormatVersion(), allocator);
    JsonUtilities::AddMember(document, kPropertiesKey, properties, allocator);
    // Written from the writer's buffer, without a further copy of a text that can be tens of
    // megabytes; the document is emptied first, so that it and the stream's copy of the text do
    // not take memory at the same time.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    Clear();
    AppendText(out, std::string_view(buffer.GetString(), buffer.GetSize()));
}

void GraphicConverter::Clear()
{
    // The root first, so that nothing points into the chunks when they go.
    document.SetObject();
    document.GetAllocator().Clear();
}

bool GraphicConverter::IsUseDraco() { return false; }

int GraphicConverter::FormatVersion() const { return VERSION_V; }

}  // namespace Tarvel
