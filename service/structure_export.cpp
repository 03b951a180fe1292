// The structure exports of Quillet: the tree, the hashmap and the filter file they read.
#include <sys_stat.h>

#include <sstream>
#include <stdexcept>
#include <utility>

#include "host/services.h"
#include "service/quillet.h"
#include "structure/base_modeling_writer_extension.h"
#include "structure/hashmap_writer.h"
#include "structure/tree_writer.h"

namespace Tarvel {

namespace {

constexpr char kFilterConfigFileName[] = "filterconfig.json";

// Built anew at every call: the application directory may change between calls.
std::string FilterConfigPath()
{
    return Grundklasse::GetApplicationDirectory() + kFilterConfigFileName;
}

// The path of the filter file, which an export cannot do without.
std::string ExistingFilterConfigPath()
{
    const std::string path = FilterConfigPath();
    struct _stat64i32 status {};
    if (_stat64i32(path.c_str(), &status) != 0) {
        throw std::runtime_error("File \"filterconfig.json\" not found!");
    }
    return path;
}

} // namespace

std::wstring Quillet::ExportJSONTree(UnknownPTR<TRId> root, bool pretty)
{
    std::wostringstream stream;
    RapidJsonTreeWriter writer(&stream, ExistingFilterConfigPath(), pretty);
    writer.Write(root, false);
    return std::move(stream).str();
}

std::string Quillet::ExportJSONHashmap(UnknownPTR<TRId> root, bool pretty)
{
    std::ostringstream stream;
    std::string path = ExistingFilterConfigPath();
    RapidJsonHashmapWriter writer(&stream, std::move(path), pretty, std::make_unique<BaseModelingWriterExtension>());
    writer.Write(root);
    return std::move(stream).str();
}

void Quillet::CreateFilterConfigFile(UnknownPTR<TRId> root)
{
    // The tree text that create mode also writes is not wanted here.
    std::wostringstream discarded;
    RapidJsonTreeWriter writer(&discarded, FilterConfigPath(), false);
    writer.Write(root, true);
}

} // namespace Tarvel
