// A kernel module of another vendor that converts graphic with a converter of its own through
// Quillet's exported graphic export, as other modules may. It is built outside Quillet, against
// the exported headers, and links against Quillet and the kernel only, so it links and loads only
// while Quillet exports its classes whole: a converter derived from the interface needs the
// interface's type information and virtual table, and the plain converter held inside needs the
// plain converter's. Its entry points are entry_points_only.cpp.
#include <memory>
#include <sstream>
#include <string>

#include "graphic/graphic_converter.h"
#include "graphic/graphic_converter_interface.h"
#include "host/graphic.h"
#include "host/objects.h"
#include "service/quillet.h"

namespace {

// Records the calls the export makes and lets Quillet's plain converter convert behind it. It
// keeps the interface's own SetOwnerType, which does nothing, so the plain converter's containers
// keep the type 0.
class RecordingConverter : public Tarvel::GraphicConverterInterface {
public:
    void SetOwnerId(long ownerId) override
    {
        record_ << "SetOwnerId " << ownerId << "\n";
        plain_.SetOwnerId(ownerId);
    }
    void SetTROwnerId(long trOwnerId) override
    {
        record_ << "SetTROwnerId " << trOwnerId << "\n";
        plain_.SetTROwnerId(trOwnerId);
    }
    void Convert(Tarvel::TRGraphicInfo& graphicInfo, bool includeInvisible,
                 Tarvel::GrObjectModificationType modificationType) override
    {
        record_ << "Convert " << graphicInfo.NofPrimitives() << " primitives, includeInvisible " << includeInvisible
                << ", modification " << modificationType << "\n";
        plain_.Convert(graphicInfo, includeInvisible, modificationType);
    }
    bool HasConvertedObjects() const override { return plain_.HasConvertedObjects(); }
    void GetConvertedObjects(std::vector<std::tuple<char*, unsigned long long>>&) override {}
    // The record, then the plain converter's document; both start afresh.
    void GetConvertedObjects(std::ostringstream& out) override
    {
        out << record_.str();
        record_.str("");
        plain_.GetConvertedObjects(out);
    }
    void Clear() override
    {
        record_.str("");
        plain_.Clear();
    }
    bool IsUseDraco() override { return false; }

    void Note(const std::string& text) { record_ << text << "\n"; }

private:
    std::ostringstream record_;
    Tarvel::GraphicConverter plain_;
};

} // namespace

// Converts the graphic of each object, in order, through Quillet::ExportJSONGraphic with the
// switches of the script function but invisible graphic included, noting each converted entity,
// and makes `text` what the converter emits then.
extern "C" void ConvertWithForeignConverter(Tarvel::TRGrObject* const* objects, int count, std::string* text)
{
    const auto recording = std::make_unique<RecordingConverter>();
    Tarvel::Quillet::GraphicConverterOptions options;
    options.enableInvisibleGraphic = true;
    options.onConverted = [&recording](Tarvel::AbstractCADEntity* entity) {
        recording->Note("converted entity " + (entity != nullptr ? std::to_string(entity->GetTRDbId()) : "none"));
    };
    Tarvel::GraphicConverterInterface* converter = recording.get();
    for (int i = 0; i < count; ++i) {
        Tarvel::Quillet::ExportJSONGraphic(objects[i], converter, options);
    }
    std::ostringstream out;
    converter->GetConvertedObjects(out);
    *text = out.str();
}
