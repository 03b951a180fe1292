#include "drawing_listing.h"

#include <string>

#include "host/db_reference.h"
#include "host/objects.h"

namespace TarvelApp {

namespace {

const char* const kNoField = "-";

std::string Field(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '\t':
            escaped += "\\t";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\\':
            escaped += "\\\\";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string IdField(const Tarvel::UnknownPTR<Tarvel::TRId>& id)
{
    return id.IsNull() ? kNoField : std::to_string(id->GetTRId());
}

struct Line {
    const char* kind;
    std::string className = kNoField;
    std::string name = kNoField;
    std::string related = kNoField;
};

Line Describe(Tarvel::TRDbObject& object)
{
    // A CAD entity is a TRGrObject but no TRObject, so the order of the tests does not matter.
    if (auto* treeObject = dynamic_cast<Tarvel::TRObject*>(&object)) {
        return {"object", Field(treeObject->GetClassName()), Field(treeObject->GetName()),
                IdField(treeObject->GetParentId())};
    }
    if (auto* entity = dynamic_cast<Tarvel::AbstractCADEntity*>(&object)) {
        return {"entity", kNoField, kNoField, IdField(entity->GetOwnerId())};
    }
    if (dynamic_cast<Tarvel::TRDbReference*>(&object) != nullptr) {
        return {"reference"};
    }
    // A kind this listing does not know yet still gets its line.
    return {"other"};
}

}  // namespace

void ListDrawing(const Tarvel::TRDatabase& database, std::ostream& out)
{
    for (const auto& [number, held] : database.GetObjectMap()) {
        // The database holds nothing but database objects.
        const Line line = Describe(*static_cast<Tarvel::TRDbObject*>(held.GetUnknown()));
        out << number << '\t' << line.kind << '\t' << line.className << '\t' << line.name << '\t' << line.related
            << '\n';
    }
}

}  // namespace TarvelApp
