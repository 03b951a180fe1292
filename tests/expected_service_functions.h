/*
 * Holds the expected descriptor texts once and compares a registered descriptor with them field by
 * field. A caller walks its own table and kServiceFunctions with the same index and passes each
 * pair to ExpectDescriptor, so the order of the entries counts as much as their wording.
 */
#pragma once
// The nine script functions as script authors see them, word for word and in table order, for
// the tests of the descriptor table and of a loaded module.
#include <gtest/gtest.h>

#include <cstdint>

#include "host/services.h"

namespace Tarvel::Expected {

// Holds the values that differ between functions. The kernel fields are the same for all of them
// and are checked as constants in ExpectDescriptor.
struct ServiceFunction {
    int32_t id;
    const char* name;
    int32_t category;
    const char* parameters;
    const char* result;
    const char* help;
};

// Each id equals the entry's position, 0 to 8. A bar marks the start of an optional parameter:
// Vesh_JSONExport has two required and two optional ones, which fits the limits of 2 and 4
// arguments. Texts are compared character by character, spelling included, so a change here must
// go together with one in the descriptor table. Long texts are joined from adjacent literals,
// where the space before a closing quote is part of the text.
inline constexpr ServiceFunction kServiceFunctions[] = {
    {0, "Vesh_JSONExport", -1, "Filename_str,[Object1_id,Object2_id,..], |fileVersion_r, |renumberIds", "VOID",
     "Exports the specified objects in json-Format. If renumberIds = 1 (default = 0) the ids are renomebered zero "
     "based in ascending order they occur in the file."},
    {1, "OBJ_JSONImport", -1, "Filename_str, | [objectNames_str], |[headerInfoContainer]", "[importedObjs_id]",
     "Imports the objects in the json-File and adds them as children to to current object. If objectNames is not "
     "empty, only objects with the specified names will be imported. As third parameter you can specify an empty array "
     "to which the header information will be inserted."},
    {2, "Vesh_JSONExportStr", -1, "[Object1_id,Object2_id,..], |fileVersion_r", "json_string",
     "Exports the specified objects in json-Format and returns the json as string."},
    {3, "Vesh_JSONTreeExportStr", -1, "RootObject_id, |prettyPrint_r", "json_string",
     "Exports a tree in json-Format based from the RootObject and filtered by the filterconfig-file. It returns the "
     "json as a string."},
    {4, "Vesh_JSONHashmapExportStr", -1, "RootObject_id, |prettyPrint_r", "json_string",
     "Exports a hashmap in json-Format based from the RootObject and filtered by the filterconfig-file. It returns the "
     "json as a string."},
    {5, "Vesh_JSONWriteFilterConfigFile", -1, "RootObject_id", "VOID",
     "Traverse the object structure started by the RootObject_id and writes a filterconfig-file to the application "
     "directory with all classes and members below the defined root object."},
    {6, "Vesh_JSONToObjStr", 1, "[[name_str,value_any], [name_str,value_any],...],", "json_string",
     "Create an JSON object string from the given array map."},
    {7, "Vesh_JSONGraphicExportStr", -1,
     "graphicObjectIds_arr, converterType_r, |enableInvisibleGraphic_r, |enableSketchGraphic_r, |enableTRGraphic_r",
     "json_string",
     "Exports the graphic of the given objects to json and returns the JSON as string. Parameter converterType defines "
     "which converter will be used (=0 GraphicConverter(default), =1 DracoConverter, =2 HybridConverter). If "
     "enableInvisibleGraphic = true (default false) invisible graphich will also be exported. If enableSketchGraphic = "
     "true (default false) sketch graphic will also be exported. If enableTRGraphic = true (default false) Tarvel "
     "graphic will also be exported."},
    {8, "Vesh_JSONExportScgStr", -1, "RootObject_id", "json_string",
     "Exports the graphic and structure of the given root object in json-format and returns the json as string."},
};

// Checks one registered descriptor against its expected texts and the kernel fields.
inline void ExpectDescriptor(const ServiceFuncDescriptor& descriptor, const ServiceFunction& expected)
{
    // Adds the function's name to each failure below, since the checks run in a loop over the
    // table.
    SCOPED_TRACE(expected.name);
    // STREQ compares the characters; EXPECT_EQ would compare the addresses of two separate
    // strings.
    EXPECT_STREQ(descriptor.name, expected.name);
    // Vesh_JSONToObjStr is the one entry with category 1; the others carry -1, the number of the
    // category the module inserts itself.
    EXPECT_EQ(descriptor.category, expected.category);
    EXPECT_EQ(descriptor.id, expected.id);
    EXPECT_STREQ(descriptor.parameters, expected.parameters);
    EXPECT_STREQ(descriptor.result, expected.result);
    EXPECT_STREQ(descriptor.help, expected.help);
    // These three values are expected alike for every function, so a new entry in the table needs
    // them too.
    EXPECT_EQ(descriptor.kernelField32, -1);
    EXPECT_EQ(descriptor.kernelField36, 28);
    EXPECT_EQ(descriptor.kernelField40, 0);
}

} // namespace Tarvel::Expected
