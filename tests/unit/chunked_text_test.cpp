// The converters' document text: rapidjson's text kept in chunks, cut back to a mark, cleared
// and written again into the chunks it keeps.
#include <gtest/gtest.h>

#include <string>

#include "json/chunked_text.h"

namespace Tarvel {
namespace {

// Numbers of every length, and a text longer than a chunk, as rapidjson's writer writes them.
template <class Writer> void WriteSample(Writer& writer, int count, const std::string& longText)
{
    // One array holds the whole sample, so the writer is given a single root value.
    writer.StartArray();
    for (int i = 0; i < count; ++i) {
        // The integers run from -40000 through -405 at i = 5 and 7514 at i = 6 to nine digits at i
        // = 29999, so the length of the text keeps changing where chunks end.
        writer.Int(i * 7919 - 40000);
        writer.Double(i * 1.2345678901 - 1e-7 * i);
    }
    writer.String(longText.c_str(), static_cast<rapidjson::SizeType>(longText.size()));
    writer.Double(1e21);
    // Written as a subtraction because 2147483648 does not fit an int; the result is the smallest
    // int, whose text has 11 characters.
    writer.Int(-2147483647 - 1);
    writer.EndArray();
}

std::string Reference(int count, const std::string& longText)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    WriteSample(writer, count, longText);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Besides joining, this checks on every call that no piece is empty and that Size() is the sum of
// the pieces.
std::string Joined(const ChunkedText& text)
{
    std::string joined;
    text.ForEachPiece([&joined](std::string_view piece) {
        EXPECT_FALSE(piece.empty());
        joined += piece;
    });
    EXPECT_EQ(joined.size(), text.Size());
    return joined;
}

class ChunkedTextTest : public ::testing::Test {
protected:
    // The quote and the line feed at the end are escaped by the writer, so the long text does not
    // pass through unchanged.
    const std::string longText = std::string(3 * ChunkedText::kChunkSize, 'x') + "\"\n";
    ChunkedText text;
    // Declared after text, which it refers to: members are initialised in the order of their
    // declaration.
    rapidjson::Writer<ChunkedText> writer{text};
};

TEST_F(ChunkedTextTest, HoldsTheTextRapidjsonWrites)
{
    EXPECT_EQ(Joined(text), "");
    WriteSample(writer, 30000, longText);
    EXPECT_EQ(Joined(text), Reference(30000, longText));
}

TEST_F(ChunkedTextTest, ACutDropsWhatFollowsTheMarkAcrossChunks)
{
    const std::string expected = Reference(100, longText) + Reference(30000, longText);
    for (const std::size_t chunksLater : {0, 1, 5}) {
        SCOPED_TRACE(chunksLater);
        text.Clear();
        WriteSample(writer, 100, longText);
        // A rapidjson writer accepts one root value; Reset lets the same writer begin the next
        // array behind the first.
        writer.Reset(text);
        const std::size_t mark = text.Size();
        // The filler is 10 characters, or one or five chunks more, so the cut goes back over
        // different numbers of chunk ends.
        for (std::size_t i = 0; i < chunksLater * ChunkedText::kChunkSize + 10; ++i) {
            text.Put('#');
        }
        text.CutTo(mark);
        EXPECT_EQ(text.Size(), mark);
        WriteSample(writer, 30000, longText);
        writer.Reset(text);
        EXPECT_EQ(Joined(text), expected);
    }
    // A cut to where the text already ends, or beyond, changes nothing.
    text.CutTo(text.Size() + 5);
    EXPECT_EQ(Joined(text), expected);
}

TEST_F(ChunkedTextTest, ClearedItWritesTheNextTextIntoTheChunksItKept)
{
    WriteSample(writer, 30000, longText);
    const char* first = nullptr;
    // Only the address of the first piece is kept; later pieces leave it as it is.
    text.ForEachPiece([&first](std::string_view piece) { first = first != nullptr ? first : piece.data(); });
    text.Clear();
    EXPECT_EQ(text.Size(), 0u);
    EXPECT_EQ(Joined(text), "");
    writer.Reset(text);
    WriteSample(writer, 20, "short");
    EXPECT_EQ(Joined(text), Reference(20, "short"));
    // Every piece must begin at the remembered address, which holds only if the short text is one
    // piece in the first chunk of the earlier text.
    text.ForEachPiece([first](std::string_view piece) { EXPECT_EQ(piece.data(), first); });
}

} // namespace
} // namespace Tarvel
