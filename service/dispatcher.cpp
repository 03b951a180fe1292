/*
 * Serves script function calls by id: DispatchServiceFunction looks the id up in a table, has the
 * argument count checked and calls the matching function. That function converts the arguments
 * with the helpers of service/arguments.h, hands them to Quillet or another exporter and wraps the
 * outcome in one member, which stays empty when there is only a side effect. The functions index
 * their required arguments without a test, so they rely on the count check running first. No state
 * is kept here between calls.
 */
#include "service/dispatcher.h"

#include <sstream>
#include <stdexcept>

#include "filer/json_out_filer_visitor.h"
#include "host/class_administration.h"
#include "host/services.h"
#include "service/arguments.h"
#include "service/graphic_export.h"
#include "service/name_value_object.h"
#include "service/narrowing.h"
#include "service/quillet.h"
#include "service/service_table.h"

namespace Tarvel {

namespace {

// The version number that stands for the kernel's default file version.
constexpr int kDefaultFileVersion = -1;

using Arguments = std::vector<AllMemb>;

AllMemb TextResult(const std::string& text)
{
    return AllMemb(new String("", text.c_str()));
}

// Id -1: the internal name of the category whose number argument 0 holds.
AllMemb CategoryName(const Arguments& args)
{
    // The dispatcher serves this query ahead of its count check, so the function has to test for a
    // missing argument itself.
    if (args.empty()) {
        throw std::runtime_error("The category-name query needs a category number as its argument.");
    }
    const char* name = CategoryInternalName(IntegerArgument(args[0]));
    return name != nullptr ? TextResult(name) : AllMemb();
}

AllMemb ExportToFile(const Arguments& args)
{
    // The conversions all run before the export, so an argument of the wrong kind fails before
    // ExportJSON is called.
    const std::string path = FileNameArgument(args[0]);
    const MemberPTR<ArrayMem> objects = ObjectListArgument(args[1]);
    const int version = OptionalInteger(args, 2, kDefaultFileVersion);
    const bool renumberIds = OptionalSwitch(args, 3);
    Quillet::ExportJSON(path, objects, version, renumberIds);
    return AllMemb();
}

AllMemb ImportFromFile(const Arguments& args)
{
    const std::string path = FileNameArgument(args[0]);
    const MemberPTR<ArrayMem> objectNames = OptionalArrayView(args, 1);
    const MemberPTR<ArrayMem> headerInfo = OptionalArrayView(args, 2);
    return Quillet::ImportJSON(path, objectNames, headerInfo);
}

// The object-file export into a text, pretty printed, without option bits.
AllMemb ExportToString(const Arguments& args)
{
    const int version = OptionalInteger(args, 1, kDefaultFileVersion);
    // Declared before the filer and therefore destroyed after it, so the stream exists for as long
    // as the filer that writes to it.
    std::wostringstream text;
    JSONOutFilerVisitor filer;
    filer.SetVersion(version);
    filer.OpenStream(text, true);
    const UnknownPTR<TRId> newId(kTRIdTyp);
    const UnknownPTR<TRId> root = Grundklasse::GetZeichnung()->GetRootId();
    const MemberPTR<ArrayMem> objects = ObjectListArgument(args[0]);
    ClassAdministration::ExportObjs(filer, objects, root, newId, false);
    return AllMemb(NarrowToAnsiCodePage(text.str()));
}

AllMemb ExportTree(const Arguments& args)
{
    const UnknownPTR<TRId> root = IdArgument(args[0]);
    const bool pretty = OptionalSwitch(args, 1);
    return TextResult(NarrowToAnsiCodePage(Quillet::ExportJSONTree(root, pretty)));
}

AllMemb ExportHashmap(const Arguments& args)
{
    const UnknownPTR<TRId> root = IdArgument(args[0]);
    const bool pretty = OptionalSwitch(args, 1);
    // This export already gives narrow text, so the narrowing step of the tree export is not
    // needed.
    return TextResult(Quillet::ExportJSONHashmap(root, pretty));
}

AllMemb WriteFilterConfigFile(const Arguments& args)
{
    const UnknownPTR<TRId> root = IdArgument(args[0]);
    Quillet::CreateFilterConfigFile(root);
    return AllMemb();
}

AllMemb NameValueObject(const Arguments& args)
{
    return TextResult(NameValueObjectText(ArrayArgument(args[0])));
}

AllMemb ExportGraphic(const Arguments& args)
{
    const std::vector<UnknownPTR<TRId>> ids = IdListArgument(args[0]);
    // Owned for the call and destroyed with it, by return or by exception.
    const std::unique_ptr<GraphicConverterInterface> converter = MakeGraphicConverter(IntegerArgument(args[1]));
    // A call with two arguments leaves all three switches off; a third argument can set only the
    // first.
    Quillet::GraphicConverterOptions options;
    options.enableInvisibleGraphic = OptionalSwitch(args, 2);
    options.enableSketchGraphic = OptionalSwitch(args, 3);
    options.enableTRGraphic = OptionalSwitch(args, 4);
    return AllMemb(Quillet::ExportJSONGraphicStr(ids, converter.get(), options));
}

AllMemb ExportScg(const Arguments& args)
{
    return TextResult(Quillet::ExportJSONScgStr(IdArgument(args[0])));
}

// Per id, in table order: the argument counts the parameter texts allow, and the service.
struct Service {
    int minArgs;
    int maxArgs;
    AllMemb (*serve)(const Arguments& args);
};

// The position in the table is the id, so id 7 is ExportGraphic with 2 to 5 arguments. A new entry
// must keep that order; a table shorter than kServiceFuncCount would still compile and leave a
// null function pointer at its end.
constexpr Service kServices[kServiceFuncCount] = {
    {2, 4, &ExportToFile},          // Vesh_JSONExport
    {1, 3, &ImportFromFile},        // OBJ_JSONImport
    {1, 2, &ExportToString},        // Vesh_JSONExportStr
    {1, 2, &ExportTree},            // Vesh_JSONTreeExportStr
    {1, 2, &ExportHashmap},         // Vesh_JSONHashmapExportStr
    {1, 1, &WriteFilterConfigFile}, // Vesh_JSONWriteFilterConfigFile
    {1, 1, &NameValueObject},       // Vesh_JSONToObjStr
    {2, 5, &ExportGraphic},         // Vesh_JSONGraphicExportStr
    {1, 1, &ExportScg},             // Vesh_JSONExportScgStr
};

constexpr int kCategoryNameQuery = -1;

} // namespace

AllMemb DispatchServiceFunction(void* /*first*/, int id, std::vector<AllMemb>& args)
{
    if (id == kCategoryNameQuery) {
        return CategoryName(args);
    }
    // Guards the table index below: an unknown id gives an empty member rather than an error.
    if (id < 0 || id >= kServiceFuncCount) {
        return AllMemb();
    }
    const Service& service = kServices[id];
    Vesh_Service::Get()->CheckSize(args, service.minArgs, service.maxArgs);
    return service.serve(args);
}

} // namespace Tarvel
