// What the object-file import (OBJ_JSONImport) reads: regular files only, refused at once
// otherwise; a file that begins with a byte-order mark like one without; running out of memory
// named by the file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <new>

#include "drawing_builder.h"
#include "service/dispatcher.h"
#include "stand_in_hooks.h"
#include "tests/drawing_snapshot.h"
#include "tests/unit/structure_test_support.h"
#include "tests/unit/thrown_in_child.h"

namespace Tarvel {
namespace {

using namespace TarvelApp;

const char* const kFile = R"({"objects": [
    {"type": 278, "class": "TRDbFaceRef", "id": 7, "label": 2, "partId": 5, "refIdsArray": [5]},
    {"type": 233, "class": "TR_Part", "name": "Platte", "id": 5, "parentId": 1,
     "members": [{"string": {"name": "Werkstoff", "memberInfo": {"visible": 1, "parentId": 5}, "value": "S235"}}]}]})";

AllMemb Import(const std::string& path)
{
    std::vector<AllMemb> args = {Build::Text(path)};
    return DispatchServiceFunction(nullptr, 1, args);
}

// The drawing after importing a file of these bytes into a fresh one.
std::string DrawingAfterImporting(const std::string& bytes)
{
    const DrawingBuilder drawing;
    const ScratchDirectory directory;
    const std::string path = directory.File("parts.json");
    WriteWholeFile(path, bytes);
    Import(path);
    return DrawingSnapshot();
}

TEST(ObjectFileImportReadingTest, AFileThatBeginsWithAByteOrderMarkImportsAsWithoutIt)
{
    const std::string imported = DrawingAfterImporting(kFile);
    EXPECT_NE(imported.find("Werkstoff"), std::string::npos);
    EXPECT_EQ(DrawingAfterImporting(std::string("\xEF\xBB\xBF") + kFile), imported);
}

// Never waited on, never read without end: the import fails at once, naming the file.
TEST(ObjectFileImportReadingTest, WhatIsNoRegularFileIsRefusedAtOnce)
{
    const DrawingBuilder drawing;
    const ScratchDirectory directory;
    const std::string fifo = directory.File("fifo.json");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string folder = directory.File("folder.json");
    std::filesystem::create_directory(folder);
    for (const std::string& path : {fifo, folder, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ThrownInChild([&] { Import(path); }),
                  Thrown::AsText("pellow: cannot open " + path + ": not a regular file"));
    }
}

Unknown* OutOfMemory()
{
    throw std::bad_alloc();
}

// Memory that runs out while the objects are made (here for the object entry, after the
// reference entry was read) fails the import with a text that names the file, and the import is
// taken back whole.
TEST(ObjectFileImportReadingTest, RunningOutOfMemoryNamesTheFileAndLeavesTheDrawingAsItWas)
{
    const DrawingBuilder drawing;
    const ScratchDirectory directory;
    const std::string path = directory.File("parts.json");
    WriteWholeFile(path, kFile);
    const std::string before = DrawingSnapshot();
    const StandIn::TypeOverride noMemory(kTRObjectTyp, &OutOfMemory);
    EXPECT_EQ(ThrownBy([&] { Import(path); }),
              Thrown::AsText("The object file " + path + " cannot be imported: out of memory."));
    EXPECT_EQ(DrawingSnapshot(), before);
}

} // namespace
} // namespace Tarvel
