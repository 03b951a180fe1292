// The output of the structure exports and the converters' document text: rapidjson's text passed
// on in pieces of at most a fixed size, a text longer than that whole, and what is not flushed, or
// dropped, not passed on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json/chunked_output.h"

namespace Tarvel {
namespace {

TEST(ChunkedOutputTest, PassesTheTextOnInPiecesOfFixedSize)
{
    const std::string longText(100000, 'x');
    const auto write = [&longText](auto& writer) {
        writer.StartArray();
        for (int i = 0; i < 20000; ++i) {
            writer.Int(i);
            writer.Double(i + 0.5);
        }
        writer.String(longText.c_str(), static_cast<rapidjson::SizeType>(longText.size()));
        writer.EndArray();
    };
    rapidjson::StringBuffer whole;
    rapidjson::Writer<rapidjson::StringBuffer> reference(whole);
    write(reference);
    for (const std::size_t size : {ChunkedOutput::kSize, std::size_t{16384}}) {
        SCOPED_TRACE(size);
        std::vector<std::string> pieces;
        ChunkedOutput output([&pieces](std::string_view piece) { pieces.emplace_back(piece); }, size);
        rapidjson::Writer<ChunkedOutput> writer(output);
        write(writer);
        output.Flush();

        std::string joined;
        for (const std::string& piece : pieces) {
            joined += piece;
        }
        EXPECT_EQ(joined, std::string(whole.GetString(), whole.GetSize()));
        // Each piece as full as the next value allowed; the long text needs one of its own.
        std::size_t longPieces = 0;
        for (const std::string& piece : pieces) {
            if (piece.size() > size) {
                ++longPieces;
                EXPECT_NE(piece.find(longText), std::string::npos);
            }
        }
        EXPECT_EQ(longPieces, 1u);
        ASSERT_GE(pieces.size(), 4u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_GT(pieces[i].size(), size - 64) << "piece " << i;
            EXPECT_LE(pieces[i].size(), size) << "piece " << i;
        }
    }
}

TEST(ChunkedOutputTest, WhatIsNotFlushedIsDropped)
{
    std::string received;
    {
        ChunkedOutput output([&received](std::string_view piece) { received += piece; });
        for (std::size_t i = 0; i < ChunkedOutput::kSize + 10; ++i) {
            output.Put('a');
        }
    }
    EXPECT_EQ(received, std::string(ChunkedOutput::kSize, 'a'));

    // Dropped, what was gathered is not passed on; what follows is.
    received.clear();
    ChunkedOutput output([&received](std::string_view piece) { received += piece; });
    output.Put('a');
    output.Drop();
    output.Put('b');
    output.Flush();
    EXPECT_EQ(received, "b");
}

} // namespace
} // namespace Tarvel
