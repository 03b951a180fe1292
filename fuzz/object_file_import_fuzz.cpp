// Arbitrary bytes imported as an object file into a fresh small drawing through the import
// service: no crash, no leak, no hang; a failure is one of the exceptions the import throws
// (std::string, std::wstring, TRException*) and leaves the drawing exactly as it was; a success
// leaves every new object and CAD entity held by an object of the drawing.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "drawing_builder.h"
#include "host/services.h"
#include "service/quillet.h"
#include "tests/drawing_snapshot.h"

namespace {

using namespace TarvelApp;

// The root (1), "Baugruppe" (2) with its members, the owner of the import, "Teil" (3) below it
// with a CAD entity (4), and a face reference (5) into that: what an import must leave alone,
// the kernel's shared null member included.
void BuildDrawing()
{
    const DrawingBuilder drawing;
    ObjectBuilder assembly = drawing.Object("TR_Assembly", "Baugruppe");
    assembly.Member(Build::Text("Notiz", "bleibt"), {.prompt = "Notiz", .expression = "x"})
        .Member(Build::Array("Liste", {Build::Number(1), Build::Id(1)}))
        .Member(AllMemb(Tarvel::NullMem::GetInstance()));
    assembly.Child("TR_Part", "Teil").Entity();
    auto* reference = new Tarvel::TRDbReference(Tarvel::TRDbReference::FaceKind);
    reference->SetPartId(4);
    Database().AddObject(reference);
    Tarvel::Vesh_Service::Get()->SetCurrentObjectId(assembly.Id());
}

// Whether the object that `holderId` names holds `number`: as a child-object member of its own
// members, or, for an entity, in its CAD-object list.
bool Holds(const Tarvel::UnknownPTR<Tarvel::TRId>& holderId, int32_t number, bool entity)
{
    const Tarvel::TRObject* holder = holderId.IsNull() ? nullptr : holderId->GetTRObject();
    if (holder == nullptr) {
        return false;
    }
    if (entity) {
        for (int index = 0; index < holder->GetNofCADObjects(); ++index) {
            if (holder->GetCADObjectId(index)->GetTRId() == number) {
                return true;
            }
        }
        return false;
    }
    for (Tarvel::Members* member : holder->GetMembers()) {
        if (const Tarvel::ObjectMem* child = member->GetAsObjectMem(false);
            child != nullptr && !child->GetId().IsNull() && child->GetId()->GetTRId() == number) {
            return true;
        }
    }
    return false;
}

// Every object and CAD entity that is not among `before` is held by an object of the drawing, so
// that an export of the tree reaches it; the first that is not, or none.
int32_t Unheld(const std::set<int32_t>& before)
{
    for (const auto& [number, held] : Database().GetObjectMap()) {
        if (before.count(number) != 0) {
            continue;
        }
        if (const auto* object = dynamic_cast<const Tarvel::TRObject*>(held.GetUnknown())) {
            if (!Holds(object->GetParentId(), number, false)) {
                return number;
            }
        } else if (const auto* entity = dynamic_cast<const Tarvel::AbstractCADEntity*>(held.GetUnknown())) {
            if (!Holds(entity->GetOwnerId(), number, true)) {
                return number;
            }
        }
    }
    return 0;
}

// The file the import reads, one per process, removed when the process ends.
const std::string& FilePath()
{
    struct File {
        std::string path = "/tmp/object_file_import_fuzz_" + std::to_string(getpid()) + ".json";
        ~File() { std::remove(path.c_str()); }
    };
    static const File file;
    return file.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::ofstream(FilePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    BuildDrawing();
    const std::string before = DrawingSnapshot();
    std::set<int32_t> numbersBefore;
    for (const auto& entry : Database().GetObjectMap()) {
        numbersBefore.insert(entry.first);
    }
    try {
        Tarvel::Quillet::ImportJSON(FilePath(), Tarvel::MemberPTR<Tarvel::ArrayMem>(),
                                    Tarvel::MemberPTR<Tarvel::ArrayMem>());
        if (const int32_t unheld = Unheld(numbersBefore); unheld != 0) {
            std::fprintf(stderr, "the import left #%d held by no object:\n%s", unheld, DrawingSnapshot().c_str());
            std::abort();
        }
        return 0;
    } catch (const std::string&) {
    } catch (const std::wstring&) {
    } catch (Tarvel::TRException* error) {
        delete error;
    }
    if (DrawingSnapshot() != before) {
        std::fprintf(stderr, "a failed import changed the drawing:\n%s\n---\n%s", before.c_str(),
                     DrawingSnapshot().c_str());
        std::abort();
    }
    return 0;
}
