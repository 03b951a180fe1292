// The JSON converters' document text: what rapidjson writes, container by container across the
// pieces it passes through, a container that fails dropped wherever it stopped, and the string
// that emission hands over.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "graphic/container_text.h"
#include "json/json_utilities.h"

namespace Tarvel {
namespace {

// Integers of every length, numbers that 6 decimal places hold exactly and a text longer than several
// pieces: one container, written through either writer.
template <class Writer> void WriteSample(Writer& writer, int count, const std::string& longText)
{
    writer.StartArray();
    for (int i = 0; i < count; ++i) {
        writer.Int(i % 250000 * 7919 - 40000);
        writer.Double(i * 0.125 - 1000.0);
    }
    writer.String(longText.c_str(), static_cast<rapidjson::SizeType>(longText.size()));
    writer.Int(-2147483647 - 1);
    writer.EndArray();
}

// The same through the converters' writer.
struct SampleWriter {
    GraphicJsonWriter& writer;
    void StartArray() { writer.StartArray(); }
    void EndArray() { writer.EndArray(); }
    void Int(int32_t value) { writer.Int(value); }
    void Double(double value) { writer.Number(value); }
    void String(const char* text, rapidjson::SizeType) { writer.Text(text); }
};

std::string Reference(int count, const std::string& longText)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    WriteSample(writer, count, longText);
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string Document(const std::string& containers)
{
    return R"({"containers":[)" + containers + R"(],"properties":{"version":11}})";
}

std::string Emitted(ContainerText& text)
{
    std::ostringstream out;
    text.Emit(out, 11);
    return std::move(out).str();
}

class ContainerTextTest : public ::testing::Test {
protected:
    void SetUp() override { JsonUtilities::SetRoundFactor(6.0); }

    void AppendSample(int count, const std::string& sampleText)
    {
        text.Append([&](GraphicJsonWriter& writer) {
            SampleWriter sample{writer};
            WriteSample(sample, count, sampleText);
        });
    }

    const std::string longText = std::string(200000, 'x') + "\"\n";
    ContainerText text;
};

TEST_F(ContainerTextTest, HoldsTheTextRapidjsonWrites)
{
    AppendSample(30000, longText);
    AppendSample(3, "short");
    EXPECT_EQ(Emitted(text), Document(Reference(30000, longText) + "," + Reference(3, "short")));
    EXPECT_TRUE(text.Empty());
    EXPECT_EQ(Emitted(text), R"({"properties":{"version":11}})");
}

TEST_F(ContainerTextTest, AContainerThatFailsIsDroppedWhereverItStopped)
{
    for (const std::size_t charactersBeforeFailing : {0, 10, 100000, 1000000}) {
        SCOPED_TRACE(charactersBeforeFailing);
        for (const bool first : {true, false}) {
            SCOPED_TRACE(first ? "the first container" : "a later container");
            if (!first) {
                AppendSample(100, longText);
            }
            EXPECT_THROW(text.Append([&](GraphicJsonWriter& writer) {
                writer.StartArray();
                for (std::size_t i = 0; i < charactersBeforeFailing / 2; ++i) {
                    writer.Int(static_cast<int32_t>(i % 10));
                }
                throw std::runtime_error("failed half-way");
            }),
                         std::runtime_error);
            EXPECT_EQ(text.Empty(), first);
            AppendSample(30000, "after");
            EXPECT_EQ(Emitted(text),
                      Document((first ? "" : Reference(100, longText) + ",") + Reference(30000, "after")));
        }
    }
}

// The room that a document takes for as long a text as the one before does not leave with a
// shorter text.
TEST_F(ContainerTextTest, ADocumentAfterALongerOneIsHandedOverInAboutItsLength)
{
    AppendSample(300000, longText);
    const std::string longDocument = Emitted(text);
    ASSERT_GT(longDocument.size(), 3000000u);
    AppendSample(3, "short");
    std::ostringstream out;
    text.Emit(out, 11);
    const std::string shortDocument = std::move(out).str();
    EXPECT_EQ(shortDocument, Document(Reference(3, "short")));
    EXPECT_LE(shortDocument.capacity(), 2 * shortDocument.size());
}

} // namespace
} // namespace Tarvel
