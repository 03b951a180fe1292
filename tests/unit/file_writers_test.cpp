// How the module's two file writers, the object-file export and the filter file, write each kind
// of target: nothing yet, a file replaced or refused, a file of several links, symbolic links, a
// character device, FIFOs, a directory, a socket.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "drawing_builder.h"
#include "files/output_file.h"
#include "files/output_file_stream.h"
#include "object_file_test_support.h"
#include "service/quillet.h"
#include "structure/filter_config_file.h"
#include "tests/fifo_reader.h"
#include "tests/unit/structure_test_support.h"
#include "tests/unit/thrown.h"

namespace Tarvel {
namespace {

using namespace TarvelApp;

// Gives a writer that waits for a reader of the FIFO one after ten seconds, so that a writer that
// waits fails the test instead of hanging it.
class FifoWatchdog {
public:
    explicit FifoWatchdog(const std::string& path)
    {
        thread_ = std::thread([this, path] {
            std::unique_lock lock(mutex_);
            if (!stopped_.wait_for(lock, std::chrono::seconds(10), [this] { return stop_; })) {
                fired_ = true;
                reader_ = open(path.c_str(), O_RDONLY | O_NONBLOCK);
            }
        });
    }
    ~FifoWatchdog() { Stop(); }

    // Whether a writer had to be given a reader.
    bool Stop()
    {
        if (thread_.joinable()) {
            {
                const std::lock_guard lock(mutex_);
                stop_ = true;
            }
            stopped_.notify_one();
            thread_.join();
            if (reader_ >= 0) {
                close(reader_);
            }
        }
        return fired_;
    }

private:
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stop_ = false;
    bool fired_ = false;
    int reader_ = -1;
    std::thread thread_;
};

enum class WriterKind { ObjectFile, FilterFile };

std::string WriterName(const ::testing::TestParamInfo<WriterKind>& info)
{
    return info.param == WriterKind::ObjectFile ? "ObjectFile" : "FilterFile";
}

constexpr char kFilterText[] = R"({
    "TR_Part": {
        "$name": "name",
        "$class": "class",
        "$id": "id",
        "$flags": "flags",
        "$coordinateSystem": "coordinateSystem",
        "$geometryIdList": "geometryIdList"
    }
})";

// Each test runs for both writers: `Write` writes the writer's text (`text_`) to a path, and a
// path it cannot write is refused with the writer's own text (`Refusal`).
class FileWritersTest : public ::testing::TestWithParam<WriterKind> {
protected:
    void SetUp() override
    {
        if (GetParam() == WriterKind::ObjectFile) {
            part_ = drawing_.Object("TR_Part", "Grundplatte").IdNumber();
            text_ = Exported({part_}, {.pretty = true});
        } else {
            list_.AddClass(FilterConfigClass::MakeDefault("TR_Part"));
            text_ = kFilterText;
        }
    }

    void Write(const std::string& path) const
    {
        if (GetParam() == WriterKind::ObjectFile) {
            Quillet::ExportJSON(path, ObjectList({part_}), -1, false);
        } else {
            WriteFilterConfig(path, list_);
        }
    }
    Thrown Refusal(const std::string& path, const std::string& reason) const
    {
        if (GetParam() == WriterKind::ObjectFile) {
            return Thrown::AsText(path + " could not be opened");
        }
        return Thrown::AsRuntimeError("The filter file \"" + path + "\" cannot be written: " + reason + ".");
    }

    std::vector<std::string> Listing() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory_.Path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string File(const std::string& name) const { return directory_.File(name); }
    // The kind (S_IFREG, S_IFLNK, ...) and permission bits of what stands at the name, unfollowed.
    mode_t Kind(const std::string& name) const
    {
        struct stat status {};
        return lstat(File(name).c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
    }
    mode_t Permissions(const std::string& name) const
    {
        struct stat status {};
        return stat(File(name).c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
    }
    void Old(const std::string& name, mode_t permissions = 0644) const
    {
        WriteWholeFile(File(name), "old");
        chmod(File(name).c_str(), permissions);
    }

    DrawingBuilder drawing_;
    int32_t part_ = 0;
    FilterConfigList list_;
    std::string text_;
    ScratchDirectory directory_;
};

// Every target but the FIFOs and the device, written through "target.json": what then stands
// there, what each name reads and what the directory holds. A refused path is left as it was.
TEST_P(FileWritersTest, EachKindOfTargetIsWrittenOrRefusedAsItMustBe)
{
    struct Case {
        const char* what;
        std::function<void()> make;
        // The reason of the refusal; null for a target that is written.
        const char* refusal;
        // What stands at the path afterwards.
        mode_t kind;
        // The names that read the new text afterwards, or for a refused path the old one.
        std::vector<std::string> reading;
        // The permission bits the first of them keeps; 0 for nothing to check.
        mode_t permissions;
        std::vector<std::string> listing;
        // Names that keep the old text whatever happens.
        std::vector<std::string> untouched = {};
    } cases[] = {
        {"nothing yet", [] {}, nullptr, S_IFREG, {"target.json"}, 0, {"target.json"}},
        {"a file", [&] { Old("target.json", 0640); }, nullptr, S_IFREG, {"target.json"}, 0640, {"target.json"}},
        {"a read-only file",
         [&] { Old("target.json", 0444); },
         "Permission denied",
         S_IFREG,
         {"target.json"},
         0444,
         {"target.json"}},
        {"a file of two links",
         [&] {
             Old("target.json");
             link(File("target.json").c_str(), File("other.json").c_str());
         },
         nullptr,
         S_IFREG,
         {"target.json", "other.json"},
         0644,
         {"other.json", "target.json"}},
        {"a link to a file",
         [&] {
             Old("real.json", 0600);
             symlink("real.json", File("target.json").c_str());
         },
         nullptr,
         S_IFLNK,
         {"real.json", "target.json"},
         0600,
         {"real.json", "target.json"}},
        {"a link to a read-only file",
         [&] {
             Old("real.json", 0444);
             symlink(File("real.json").c_str(), File("target.json").c_str());
         },
         "Permission denied",
         S_IFLNK,
         {"real.json"},
         0444,
         {"real.json", "target.json"}},
        {"a link to a link to nothing",
         [&] {
             symlink("second.json", File("target.json").c_str());
             symlink("new.json", File("second.json").c_str());
         },
         nullptr,
         S_IFLNK,
         {"new.json"},
         0,
         {"new.json", "second.json", "target.json"}},
        {"a file with a link planted where the new file goes",
         [&] {
             Old("target.json");
             Old("victim.json");
             symlink("victim.json", File("target.json.part").c_str());
             symlink("nothing.json", File("target.json.part1").c_str());
         },
         nullptr,
         S_IFREG,
         {"target.json"},
         0644,
         {"target.json", "target.json.part", "target.json.part1", "victim.json"},
         {"victim.json"}},
        {"a directory",
         [&] { std::filesystem::create_directory(File("target.json")); },
         "Is a directory",
         S_IFDIR,
         {},
         0,
         {"target.json"}},
        {"a socket",
         [&] {
             const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strncpy(address.sun_path, File("target.json").c_str(), sizeof address.sun_path - 1);
             bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
             close(socket);
         },
         "No such device or address",
         S_IFSOCK,
         {},
         0,
         {"target.json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : Listing()) {
            std::filesystem::remove_all(File(name));
        }
        c.make();
        const std::string path = File("target.json");
        if (c.refusal == nullptr) {
            EXPECT_EQ(ThrownBy([&] { Write(path); }), Thrown());
        } else {
            EXPECT_EQ(ThrownBy([&] { Write(path); }), Refusal(path, c.refusal));
        }
        EXPECT_EQ(Kind("target.json"), c.kind);
        for (const std::string& name : c.reading) {
            EXPECT_EQ(ReadWholeFile(File(name)), c.refusal == nullptr ? text_ : "old") << name;
        }
        if (c.permissions != 0) {
            EXPECT_EQ(Permissions(c.reading.front()), c.permissions);
        }
        for (const std::string& name : c.untouched) {
            EXPECT_EQ(ReadWholeFile(File(name)), "old") << name;
        }
        EXPECT_EQ(Listing(), c.listing);
    }
}

// A device is written where it is: replacing it would take the device away (as root, /dev/null
// itself). The device is made here, where the system allows it, as a null device of its own.
TEST_P(FileWritersTest, ACharacterDeviceIsWrittenInPlaceAndStaysADevice)
{
    const std::string path = File("device.json");
    if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "no device can be made here: " << std::strerror(errno);
    }
    EXPECT_EQ(ThrownBy([&] { Write(path); }), Thrown());
    EXPECT_EQ(Kind("device.json"), S_IFCHR);
    EXPECT_EQ(Listing(), std::vector<std::string>{"device.json"});
}

// A FIFO is opened without waiting: with a reader, the reader gets the whole text and the FIFO
// stays; without one, the write is refused at once.
TEST_P(FileWritersTest, AFifoIsWrittenForItsReaderAndRefusedAtOnceWithoutOne)
{
    const std::string path = File("fifo.json");
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    {
        FifoWatchdog watchdog(path);
        EXPECT_EQ(ThrownBy([&] { Write(path); }), Refusal(path, "No such device or address"));
        EXPECT_FALSE(watchdog.Stop()) << "the writer waited for a reader";
    }
    EXPECT_EQ(Kind("fifo.json"), S_IFIFO);
    {
        FifoReader reader(path);
        EXPECT_EQ(ThrownBy([&] { Write(path); }), Thrown());
        EXPECT_EQ(reader.Finish(), text_);
    }
    EXPECT_EQ(Kind("fifo.json"), S_IFIFO);
    EXPECT_EQ(Listing(), std::vector<std::string>{"fifo.json"});
}

INSTANTIATE_TEST_SUITE_P(BothWriters, FileWritersTest,
                         ::testing::Values(WriterKind::ObjectFile, WriterKind::FilterFile), WriterName);

// A reader of a FIFO that goes away fails the write with the system's reason; the process goes on.
TEST(OutputFileTest, AWriteToAFifoWhoseReaderWentAwayFails)
{
    const ScratchDirectory directory;
    const std::string path = directory.File("fifo");
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    std::error_code error;
    OutputFile file(path, error);
    ASSERT_FALSE(error);
    close(reader);
    const std::string text(100000, 'x');
    EXPECT_FALSE(file.Write(text.data(), text.size(), error));
    EXPECT_EQ(error, std::error_code(EPIPE, std::generic_category()));
}

// Nothing changes at the path before the text is written: an out-filer opened on a file and
// given up (an export that failed) leaves a file of one link or of two as it was.
TEST(OutputFileTest, OpeningChangesNothingUntilTheTextIsWritten)
{
    const ScratchDirectory directory;
    const std::string single = directory.File("single.json");
    const std::string linked = directory.File("linked.json");
    WriteWholeFile(single, "old single");
    WriteWholeFile(linked, "old linked");
    ASSERT_EQ(link(linked.c_str(), directory.File("other.json").c_str()), 0);
    for (const std::string& path : {single, linked}) {
        SCOPED_TRACE(path);
        JSONOutFilerVisitor filer;
        filer.OpenFile(path, true);
    }
    EXPECT_EQ(ReadWholeFile(single), "old single");
    EXPECT_EQ(ReadWholeFile(linked), "old linked");
    EXPECT_EQ(ReadWholeFile(directory.File("other.json")), "old linked");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path()), {}), 3);
}

// The wide stream writes each character as the byte of its value, across its buffer's end too; a
// character without a byte fails the text, and the path keeps what it held.
TEST(OutputFileTest, AWideStreamWritesEachCharacterAsItsByte)
{
    const ScratchDirectory directory;
    const std::string path = directory.File("wide.txt");
    std::wstring text;
    std::string bytes;
    for (int index = 0; index < 70000; ++index) {
        text += static_cast<wchar_t>(index % 256);
        bytes += static_cast<char>(index % 256);
    }
    {
        std::error_code error;
        WideOutputFileStream stream(path, error);
        ASSERT_FALSE(error);
        stream << text;
        EXPECT_FALSE(stream.Commit());
    }
    EXPECT_EQ(ReadWholeFile(path), bytes);
    {
        std::error_code error;
        WideOutputFileStream stream(path, error);
        stream << L"\u00e4\u2013";
        EXPECT_EQ(stream.Commit(), std::error_code(EILSEQ, std::generic_category()));
    }
    EXPECT_EQ(ReadWholeFile(path), bytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path()), {}), 1);
}

// A file of several links written in place is cut to the new text, however long the old one was.
TEST(OutputFileTest, AFileOfSeveralLinksIsCutToWhatWasWritten)
{
    const ScratchDirectory directory;
    const std::string path = directory.File("linked");
    WriteWholeFile(path, std::string(1000, 'o'));
    ASSERT_EQ(link(path.c_str(), directory.File("other").c_str()), 0);
    std::error_code error;
    OutputFile file(path, error);
    ASSERT_FALSE(error);
    EXPECT_TRUE(file.Write("new", 3, error));
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(ReadWholeFile(directory.File("other")), "new");
}

} // namespace
} // namespace Tarvel
