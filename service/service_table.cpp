/*
 * Holds the constant tables that describe the library's script functions and their category to the
 * kernel, and the lookup from a category number to its internal name. The assertions pin the
 * layout of both record types, so a moved field stops the build instead of being misread at run
 * time. Descriptors refer to their category by number alone, so the descriptor table,
 * kJsonCategory and the name list have to agree on it.
 */
#include "service/service_table.h"

#include <cstddef>
#include <iterator>

namespace Tarvel {

// The kernel reads these records field by field at fixed offsets.
static_assert(offsetof(ServiceFuncDescriptor, name) == 0);
static_assert(offsetof(ServiceFuncDescriptor, category) == 8);
static_assert(offsetof(ServiceFuncDescriptor, id) == 12);
// A pointer of 8 bytes and two 4-byte integers come first, 8 + 4 + 4 = 16, so these offsets hold
// only in a 64-bit build.
static_assert(offsetof(ServiceFuncDescriptor, parameters) == 16);
static_assert(offsetof(ServiceFuncDescriptor, result) == 24);
static_assert(offsetof(ServiceFuncDescriptor, kernelField32) == 32);
static_assert(offsetof(ServiceFuncDescriptor, kernelField36) == 36);
static_assert(offsetof(ServiceFuncDescriptor, kernelField40) == 40);
static_assert(offsetof(ServiceFuncDescriptor, help) == 48);
static_assert(offsetof(MainCategories, displayName) == 0);
static_assert(offsetof(MainCategories, number) == 8);
// The number takes bytes 8 to 11, and the reserved part starts right behind it without padding.
static_assert(offsetof(MainCategories, reserved) == 12);

namespace {

// Own categories count downward from -1, which CategoryInternalName maps to entry 0 of the name
// list.
constexpr int32_t kOwnCategory = -1;
// Vesh_JSONToObjStr is listed under the kernel's category 1.
constexpr int32_t kKernelCategory = 1;

// The kernel's own fields, the same in every descriptor.
constexpr int32_t kField32 = -1;
constexpr int32_t kField36 = 28;
// Eight bytes wide, filling offsets 40 to 47 so that the help pointer lands at 48.
constexpr int64_t kField40 = 0;

} // namespace

// The third value of each entry equals its position, 0 to 8, so a new entry at the end takes the
// next number. kServiceFuncCount has to grow with it: too many entries fail to compile, while too
// few would leave zeroed records with null names at the end.
const ServiceFuncDescriptor kServiceFuncDescriptors[kServiceFuncCount] = {
    {"Vesh_JSONExport", kOwnCategory, 0, "Filename_str,[Object1_id,Object2_id,..], |fileVersion_r, |renumberIds",
     "VOID", kField32, kField36, kField40,
     "Exports the specified objects in json-Format. If renumberIds = 1 (default = 0) the ids are renomebered zero "
     "based in ascending order they occur in the file."},
    {"OBJ_JSONImport", kOwnCategory, 1, "Filename_str, | [objectNames_str], |[headerInfoContainer]",
     "[importedObjs_id]", kField32, kField36, kField40,
     "Imports the objects in the json-File and adds them as children to to current object. If objectNames is not "
     "empty, only objects with the specified names will be imported. As third parameter you can specify an empty "
     "array to which the header information will be inserted."},
    {"Vesh_JSONExportStr", kOwnCategory, 2, "[Object1_id,Object2_id,..], |fileVersion_r", "json_string", kField32,
     kField36, kField40, "Exports the specified objects in json-Format and returns the json as string."},
    {"Vesh_JSONTreeExportStr", kOwnCategory, 3, "RootObject_id, |prettyPrint_r", "json_string", kField32, kField36,
     kField40,
     "Exports a tree in json-Format based from the RootObject and filtered by the filterconfig-file. It returns the "
     "json as a string."},
    {"Vesh_JSONHashmapExportStr", kOwnCategory, 4, "RootObject_id, |prettyPrint_r", "json_string", kField32, kField36,
     kField40,
     "Exports a hashmap in json-Format based from the RootObject and filtered by the filterconfig-file. It returns "
     "the json as a string."},
    {"Vesh_JSONWriteFilterConfigFile", kOwnCategory, 5, "RootObject_id", "VOID", kField32, kField36, kField40,
     "Traverse the object structure started by the RootObject_id and writes a filterconfig-file to the application "
     "directory with all classes and members below the defined root object."},
    {"Vesh_JSONToObjStr", kKernelCategory, 6, "[[name_str,value_any], [name_str,value_any],...],", "json_string",
     kField32, kField36, kField40, "Create an JSON object string from the given array map."},
    {"Vesh_JSONGraphicExportStr", kOwnCategory, 7,
     "graphicObjectIds_arr, converterType_r, |enableInvisibleGraphic_r, |enableSketchGraphic_r, |enableTRGraphic_r",
     "json_string", kField32, kField36, kField40,
     "Exports the graphic of the given objects to json and returns the JSON as string. Parameter converterType "
     "defines which converter will be used (=0 GraphicConverter(default), =1 DracoConverter, =2 HybridConverter). If "
     "enableInvisibleGraphic = true (default false) invisible graphich will also be exported. If enableSketchGraphic "
     "= true (default false) sketch graphic will also be exported. If enableTRGraphic = true (default false) Tarvel "
     "graphic will also be exported."},
    {"Vesh_JSONExportScgStr", kOwnCategory, 8, "RootObject_id", "json_string", kField32, kField36, kField40,
     "Exports the graphic and structure of the given root object in json-format and returns the json as string."},
};

// Shares kOwnCategory with the descriptors, which is what places them under this display name.
const MainCategories kJsonCategory = {"JSON Functions", kOwnCategory, {}};

// A further name goes before the null and answers to the next lower number, so a second one would
// be -2.
const char* const kCategoryInternalNames[] = {"JSON_Functions", nullptr};

// Gives a pointer to static text that the caller must not free, or null for a number outside the
// list, such as the kernel's category 1.
const char* CategoryInternalName(int number)
{
    // Only the numbers of the list's entries are answered; the list ends with its null.
    constexpr int kNameCount = static_cast<int>(std::size(kCategoryInternalNames)) - 1;
    // Number -1 gives index 0, -2 gives 1, which is past the single name, and 1 gives -2, which
    // the lower bound rejects. Subtracting from -1 cannot overflow for any int, even where long
    // has 32 bits: the smallest int gives the largest and the other way round.
    const long index = -1L - number;
    return index >= 0 && index < kNameCount ? kCategoryInternalNames[index] : nullptr;
}

} // namespace Tarvel
