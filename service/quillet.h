#pragma once
#include <functional>
#include <string>
#include <vector>

#include "host/database.h"
#include "host/graphic.h"
#include "host/member_ptr.h"
#include "module/quillet_export.h"
#include "json/rapidjson.h"

namespace Tarvel {

class AbstractCADEntity;
class GraphicConverterInterface;
class TRGrObject;

// The library's static service class: the work behind the script functions, which other modules
// of the kernel may also call directly.
class QUILLET_EXPORT Quillet {
public:
    Quillet() = delete;

    // Writes the listed objects, their descendants and the database references into them as a
    // JSON object file at `path` (backslashes taken as slashes; missing directories are made), at
    // the file version given (-1: the kernel's default), pretty printed; with `renumberIds` the ids
    // are numbered 1, 2, 3, ... in the order they occur in the file. A path that cannot be written
    // throws "<path> could not be opened" as std::string and leaves no file there; an export that
    // fails on the way leaves the path as it was.
    static void ExportJSON(std::string path, MemberPTR<ArrayMem> objects, int version, bool renumberIds);

    // Reads the JSON object file at `path` into the current drawing below the current object,
    // through the drawing's import: the top-level objects of the file whose names `objectNames`
    // lists (all of them when it is empty or an empty handle). `headerInfo` is handed on as
    // given. Returns the import's array of the ids of the new top-level objects. A file that
    // cannot be read, or is not an object file as the in-filer reads it, fails the import with
    // the in-filer's error, and the drawing stays as it was.
    static AllMemb ImportJSON(std::string path, MemberPTR<ArrayMem> objectNames, MemberPTR<ArrayMem> headerInfo);

    // Runs the kernel API commands of the request array and, when all succeed, makes `response`
    // the response array, built in `allocator`. Every failure is a std::runtime_error.
    static void ExecuteSafeApiCommands(const Value& request, Value& response, Allocator& allocator);

    // The switches of a graphic export; the defaults are those of the script function.
    struct GraphicConverterOptions {
        bool enableTRGraphic = false;        //!< also graphic objects that are no CAD entities
        bool enableInvisibleGraphic = false; //!< also invisible graphic (the converter's includeInvisible)
        bool enableSketchGraphic = false;    //!< also the graphic of sketch entities
        GrObjectModificationType modificationType = GrObjectModified; //!< passed to Convert; 10 skips PrepareGraphic
        //! Called after each conversion with the converted CAD entity, null for other objects.
        std::function<void(AbstractCADEntity*)> onConverted;
    };
    // Converts the graphic of one object into the converter, unless the switches exclude it (no
    // CAD entity, invisible, sketch graphic) or it has no graphic. The converter stays the
    // caller's: it is neither cleared nor destroyed here.
    static void ExportJSONGraphic(TRGrObject* object, GraphicConverterInterface* converter,
                                  const GraphicConverterOptions& options);
    // ExportJSONGraphic for the graphic object of each id in order (ids that name none are
    // skipped), then the text the converter emits. An empty id throws "Uninitialized UnknownPTR".
    static std::string ExportJSONGraphicStr(const std::vector<UnknownPTR<TRId>>& ids,
                                            GraphicConverterInterface* converter,
                                            const GraphicConverterOptions& options);

    // The structure exports, filtered and keyed by the filter file "filterconfig.json" in the
    // kernel's application directory; without that file both fail with a std::runtime_error.
    // The tree below `root` as nested JSON text with one line break at the end.
    static std::wstring ExportJSONTree(UnknownPTR<TRId> root, bool pretty);
    // The structure below `root` as a flat, id-keyed JSON hashmap with the product-structure
    // keys, without a line break at the end.
    static std::string ExportJSONHashmap(UnknownPTR<TRId> root, bool pretty);
    // Writes the filter file with every class and member of the structure below `root`,
    // replacing the file there.
    static void CreateFilterConfigFile(UnknownPTR<TRId> root);

    // The SCG document as one line of compact JSON: "header" (the kernel's file-header records
    // but "Version"), "structure" (the compact hashmap export below `root`) and "graphic" (the
    // plain graphic export of every CAD entity below the drawing's root).
    static std::string ExportJSONScgStr(UnknownPTR<TRId> root);
};

} // namespace Tarvel
