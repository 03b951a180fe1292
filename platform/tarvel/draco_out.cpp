#include "draco_out.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <tuple>

// The exported classes' headers: their types decide how tarvel calls into the module, so a
// changed signature no longer compiles here.
#include "graphic/draco_converter.h"
#include "host/objects.h"
#include "service/quillet.h"

namespace TarvelApp {

namespace {

using Buffers = std::vector<std::tuple<char*, unsigned long long>>;
using ExportJSONGraphicFunction = decltype(&Tarvel::Quillet::ExportJSONGraphic);

// The module's exports, bound by their decorated names in the loaded module as the import thunks
// of another kernel module bind them.
constexpr char kDracoConverterConstructorSymbol[] = "_ZN6Tarvel14DracoConverterC1Ev";
constexpr char kExportJSONGraphicSymbol[] =
    "_ZN6Tarvel7Quillet17ExportJSONGraphicEPNS_10TRGrObjectEPNS_25GraphicConverterInterfaceERKNS0_"
    "23GraphicConverterOptionsE";

// A DracoConverter made by the module's exported constructor in memory of tarvel's own, and
// destroyed through its virtual destructor, which runs the module's destructor and releases the
// memory as `new` would.
std::unique_ptr<Tarvel::GraphicConverterInterface> NewDracoConverter(const LoadedModule& module)
{
    const auto construct = reinterpret_cast<void (*)(void*)>(module.Symbol(kDracoConverterConstructorSymbol));
    void* memory = ::operator new(sizeof(Tarvel::DracoConverter));
    try {
        construct(memory);
    } catch (...) {
        ::operator delete(memory);
        throw;
    }
    return std::unique_ptr<Tarvel::GraphicConverterInterface>(static_cast<Tarvel::DracoConverter*>(memory));
}

Tarvel::TRGrObject& GraphicObject(const std::string& token)
{
    int32_t number = 0;
    const char* first = token.data() + 1;
    const char* last = token.data() + token.size();
    const auto [end, error] = std::from_chars(first, last, number);
    if (token.size() < 2 || token[0] != '#' || *first < '0' || *first > '9' || error != std::errc() || end != last) {
        throw std::runtime_error("\"" + token + "\" is no object number (#N)");
    }
    Tarvel::TRGrObject* object = Tarvel::TRId(number).GetTRGrObject();
    if (object == nullptr) {
        throw std::runtime_error(token + " names no graphic object");
    }
    return *object;
}

// The listed objects, or every CAD entity of the drawing in id order.
std::vector<Tarvel::TRGrObject*> ObjectsToConvert(const std::vector<std::string>& tokens)
{
    std::vector<Tarvel::TRGrObject*> objects;
    if (!tokens.empty()) {
        for (const std::string& token : tokens) {
            objects.push_back(&GraphicObject(token));
        }
        return objects;
    }
    for (const auto& [number, object] : Tarvel::Grundklasse::GetZeichnung()->GetDatabase()->GetObjectMap()) {
        if (auto* entity = dynamic_cast<Tarvel::AbstractCADEntity*>(object.GetUnknown())) {
            objects.push_back(entity);
        }
    }
    return objects;
}

void WriteFile(const std::filesystem::path& path, const char* bytes, unsigned long long count)
{
    std::ofstream file(path, std::ios::binary);
    file.write(bytes, static_cast<std::streamsize>(count));
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace

void WriteDracoMeshes(const LoadedModule& module, const std::string& directory, const std::vector<std::string>& objects,
                      std::ostream& out, std::ostream& err)
{
    const std::vector<Tarvel::TRGrObject*> toConvert = ObjectsToConvert(objects);
    const auto exportGraphic = reinterpret_cast<ExportJSONGraphicFunction>(module.Symbol(kExportJSONGraphicSymbol));
    const std::unique_ptr<Tarvel::GraphicConverterInterface> converter = NewDracoConverter(module);
    Tarvel::Quillet::GraphicConverterOptions options;
    options.enableTRGraphic = true;
    options.enableSketchGraphic = true;

    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        throw std::runtime_error("cannot create the directory " + directory + ": " + error.message());
    }
    size_t written = 0;
    std::string withoutFile;
    for (Tarvel::TRGrObject* object : toConvert) {
        exportGraphic(object, converter.get(), options);
        // The converter appends one buffer for a graphic with meshes; the new ones are this object's.
        Buffers buffers;
        converter->GetConvertedObjects(buffers);
        const std::string number = "#" + std::to_string(object->GetTRDbId());
        if (written == buffers.size()) {
            withoutFile += (withoutFile.empty() ? "" : ", ") + number;
        }
        for (; written < buffers.size(); ++written) {
            const auto& [bytes, count] = buffers[written];
            const std::filesystem::path path =
                std::filesystem::path(directory) / ("mesh-" + std::to_string(written) + ".drc");
            WriteFile(path, bytes, count);
            out << path.string() << '\t' << number << '\n';
        }
    }
    if (!withoutFile.empty()) {
        out.flush();
        err << "tarvel: --draco-out: wrote no file for " << withoutFile << " (no visible mesh)" << std::endl;
    }
}

} // namespace TarvelApp
