// The SCG document: the kernel's file header, the structure hashmap and the graphic of the
// drawing's CAD entities, in one compact JSON text for a viewer.
#include <memory>
#include <sstream>

#include "graphic/graphic_converter.h"
#include "host/collect_ids.h"
#include "host/io_service.h"
#include "host/objects.h"
#include "host/services.h"
#include "json/json_utilities.h"
#include "service/quillet.h"
#include "service/scg_keys.h"

namespace Tarvel {

namespace {

// The header record that the SCG document leaves out.
constexpr char kVersionRecord[] = "Version";

// Each wide character's low byte: the keys are plain ASCII.
std::string NarrowKey(const wchar_t* key)
{
    std::string narrow;
    for (; *key != L'\0'; ++key) {
        narrow += static_cast<char>(*key & 0xFF);
    }
    return narrow;
}

void AddHeader(Value& root, Allocator& allocator)
{
    const IOService::DoExportObjectsOptions options{"SCG", 34, 11, MemberPTR<ArrayMem>(), true, false, true,
                                                    false, false, false};
    TRMainFileHeader fileHeader;
    IOService::SetHeaderInfos(options, fileHeader, nullptr);
    Value header(rapidjson::kObjectType);
    for (const auto& [key, value] : fileHeader.GetRecordCopy()) {
        if (key != kVersionRecord) {
            JsonUtilities::AddMember(header, key, value, allocator);
        }
    }
    JsonUtilities::AddMember(root, NarrowKey(kScgHeaderKey), header, allocator);
}

// Parses one of the library's own texts into `holder` (an empty object when it does not parse)
// and moves its root under `key`. `holder` must outlive `root`'s serialisation.
void AddParsed(Value& root, const wchar_t* key, const std::string& text, Document& holder, Allocator& allocator)
{
    holder.SetObject();
    holder.Parse(text.c_str(), text.size());
    JsonUtilities::AddMember(root, NarrowKey(key), holder, allocator);
}

std::vector<UnknownPTR<TRId>> CadEntityIds(TRObject& drawingRoot)
{
    CollectIdsOfCADEntities collector(false, AllMemb(std::string()));
    drawingRoot.Accept(collector);
    const TRIdArray& collected = collector.GetIds();
    std::vector<UnknownPTR<TRId>> ids;
    ids.reserve(static_cast<size_t>(collected.Length()));
    for (int i = 0; i < collected.Length(); ++i) {
        ids.push_back(collected.GetAt(i));
    }
    return ids;
}

}  // namespace

std::string Quillet::ExportJSONScgStr(UnknownPTR<TRId> root)
{
    const UnknownPTR<TRId> rootId = Grundklasse::GetZeichnung()->GetRootId();
    TRObject* drawingRoot = rootId->GetTRObject(false, false);
    if (drawingRoot == nullptr) {
        throw std::runtime_error("The drawing's root id " + std::to_string(rootId->GetTRId()) +
                                 " names no object.");
    }

    Document structure;
    Document graphic;
    Document document;
    document.SetObject();
    Allocator& allocator = document.GetAllocator();
    AddHeader(document, allocator);

    // The structure first: without the filter file the export fails before any graphic is converted.
    AddParsed(document, kScgStructureKey, ExportJSONHashmap(root, false), structure, allocator);

    const std::unique_ptr<GraphicConverterInterface> converter(new GraphicConverter());
    const GraphicConverterOptions options{};
    AddParsed(document, kScgGraphicKey, ExportJSONGraphicStr(CadEntityIds(*drawingRoot), converter.get(), options),
              graphic, allocator);

    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    std::ostringstream stream;
    stream.write(buffer.GetString(), static_cast<std::streamsize>(buffer.GetSize()));
    return stream.str();
}

}  // namespace Tarvel
