// What pellow's file reader reads: regular files only, never waiting and never reading without
// end; a leading byte-order mark passed over; a file that fails early refused without being read
// whole; running out of memory named by the file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "pellow.h"
#include "tests/unit/pellow_test_support.h"
#include "tests/unit/structure_test_support.h"
#include "tests/unit/thrown_in_child.h"

namespace Tarvel {
namespace {

// The compact text of what the file reads as, or the error it is refused with.
std::string ReadOf(const std::string& path)
{
    pellow::JValue* root = nullptr;
    try {
        pellow::JFile().read(path, &root);
    } catch (const std::string& error) {
        return error;
    }
    const std::unique_ptr<pellow::JValue> owned(root);
    return NarrowBytes(PrintedWide(*owned, false));
}

// The bytes the process has read with read() so far.
std::size_t BytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    std::size_t value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") {
            return value;
        }
    }
    return 0;
}

Thrown NotRegular(const std::string& path)
{
    return Thrown::AsText("pellow: cannot open " + path + ": not a regular file");
}

// Each is refused at once, before anything is read: a reader that waited (a FIFO without a
// writer, or with one that writes nothing) or read on (a device of endless zeros) fails here
// instead of holding up the tests.
TEST(PellowFileReadingTest, OnlyARegularFileIsRead)
{
    const ScratchDirectory directory;
    const std::string fifo = directory.File("fifo.json");
    const std::string heldFifo = directory.File("held.json");
    const std::string socketPath = directory.File("socket.json");
    const std::string link = directory.File("zeros.json");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    ASSERT_EQ(mkfifo(heldFifo.c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", link.c_str()), 0);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // A writer that never writes: a reader that opens the FIFO would wait for its first byte.
    const int reader = open(heldFifo.c_str(), O_RDONLY | O_NONBLOCK);
    const int writer = open(heldFifo.c_str(), O_WRONLY);

    const std::string dir = directory.File("");
    for (const std::string& path :
         {dir, fifo, heldFifo, std::string("/dev/zero"), std::string("/dev/null"), socketPath, link}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ThrownInChild([&] { pellow::JFile().read(path, nullptr); }), NotRegular(path));
    }
    close(writer);
    close(reader);
    close(socket);
}

// A UTF-8 byte-order mark at the start of a file is passed over, as editors on the kernel's home
// platform write one; offsets still count the file's bytes. Anywhere else, and in a wide text,
// it is a stray character.
TEST(PellowFileReadingTest, AByteOrderMarkAtTheStartOfAFileIsPassedOver)
{
    const ScratchDirectory directory;
    const std::string path = directory.File("bom.json");
    struct Case {
        std::string bytes;
        std::string read;
    } cases[] = {
        {"\xEF\xBB\xBF{\"name\": [1, \"\xC3\xA4\"]}", "{\"name\":[1,\"\xC3\xA4\"]}"},
        {"\xEF\xBB\xBF", "pellow: " + path + ": invalid JSON at offset 3: The document is empty."},
        {"\xEF\xBB\xBF \xEF\xBB\xBF[]", "pellow: " + path + ": invalid JSON at offset 4: Invalid value."},
        {"\xEF\xBB[]", "pellow: " + path + ": invalid JSON at offset 0: Invalid value."},
        {" \xEF\xBB\xBF[]", "pellow: " + path + ": invalid JSON at offset 1: Invalid value."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        WriteWholeFile(path, c.bytes);
        EXPECT_EQ(ReadOf(path), c.read);
    }
    EXPECT_EQ(ThrownBy([] { ParsedWide(L"\xFEFF[]"); }),
              Thrown::AsText("pellow: invalid JSON at offset 0: Invalid value."));
}

// A file is read as far as the reader gets: three gigabytes of nothing (a sparse file of null
// bytes) are refused at their first byte, having read a block of them.
TEST(PellowFileReadingTest, AHugeFileThatFailsEarlyIsNotReadWhole)
{
    const ScratchDirectory directory;
    const std::string path = directory.File("sparse.json");
    WriteWholeFile(path, "");
    std::filesystem::resize_file(path, std::uintmax_t{3} << 30);
    const std::size_t before = BytesReadSoFar();
    EXPECT_EQ(ThrownBy([&] { pellow::JFile().read(path, nullptr); }),
              Thrown::AsText("pellow: " + path + ": invalid JSON at offset 0: The document is empty."));
    EXPECT_LT(BytesReadSoFar() - before, std::size_t{16} << 20);
}

// A file larger than the block that is parsed alone first reads as a whole, whatever stands at the
// block's end (here a text across it); an error anywhere is the same as in a small file.
TEST(PellowFileReadingTest, AFileLargerThanItsFirstBlockReadsAsAWhole)
{
    const ScratchDirectory directory;
    const std::string path = directory.File("large.json");
    // 6,000 elements of 11 bytes: about 66 KB, just past the first block of 64 KB.
    std::string elements;
    for (int index = 0; index < 6000; ++index) {
        elements += index % 2 == 0 ? "\"abcdefgh\"," : "1234567.89,";
    }
    const std::string text = "[" + elements + "0]";
    struct Case {
        std::string bytes;
        std::string read;
    } cases[] = {
        {text, text},
        {"\xEF\xBB\xBF" + text, text},
        {text + " x", "pellow: " + path + ": invalid JSON at offset " + std::to_string(text.size() + 1) +
                          ": The document root must not be followed by other values."},
        {"[" + elements + "x]",
         "pellow: " + path + ": invalid JSON at offset " + std::to_string(elements.size() + 1) + ": Invalid value."},
        {"[1 " + elements + "0]",
         "pellow: " + path + ": invalid JSON at offset 3: Missing a comma or ']' after an array element."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read.substr(0, 80));
        WriteWholeFile(path, c.bytes);
        EXPECT_EQ(ReadOf(path), c.read);
    }
}

// Out of memory, for the file's bytes (a file larger than the memory left) or for its tree (a
// text of millions of numbers), the error names the file. A child process gets little memory
// for it.
TEST(PellowFileReadingTest, RunningOutOfMemoryNamesTheFile)
{
    if (kAddressSanitized) {
        GTEST_SKIP() << "AddressSanitizer takes more address space than the limit would leave";
    }
    const ScratchDirectory directory;
    const std::string large = directory.File("large.json");
    WriteWholeFile(large, "");
    std::filesystem::resize_file(large, std::uintmax_t{1} << 30);
    const std::string numbers = directory.File("numbers.json");
    {
        std::ofstream file(numbers, std::ios::binary);
        file << '[';
        for (int index = 0; index < 6'000'000; ++index) {
            file << "0,";
        }
        file << "0]";
    }
    for (const std::string& path : {large, numbers}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ThrownInChild([&] { pellow::JFile().read(path, nullptr); }, std::size_t{64} << 20),
                  Thrown::AsText("pellow: cannot read " + path + ": out of memory"));
    }
}

} // namespace
} // namespace Tarvel
