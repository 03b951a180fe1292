// The output of the structure exports: rapidjson's text passed on in pieces of at most a fixed
// size, a text longer than that whole, and what is not flushed dropped.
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
    std::vector<std::string> pieces;
    ChunkedOutput output([&pieces](std::string_view piece) { pieces.emplace_back(piece); });
    rapidjson::Writer<ChunkedOutput> writer(output);
    write(writer);
    output.Flush();

    rapidjson::StringBuffer whole;
    rapidjson::Writer<rapidjson::StringBuffer> reference(whole);
    write(reference);
    std::string joined;
    for (const std::string& piece : pieces) {
        joined += piece;
    }
    EXPECT_EQ(joined, std::string(whole.GetString(), whole.GetSize()));
    // Each piece as full as the next value allowed; the long text needs one of its own.
    std::size_t longPieces = 0;
    for (const std::string& piece : pieces) {
        if (piece.size() > ChunkedOutput::kSize) {
            ++longPieces;
            EXPECT_NE(piece.find(longText), std::string::npos);
        }
    }
    EXPECT_EQ(longPieces, 1u);
    ASSERT_GE(pieces.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_GT(pieces[i].size(), ChunkedOutput::kSize - 64) << "piece " << i;
        EXPECT_LE(pieces[i].size(), ChunkedOutput::kSize) << "piece " << i;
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
}

} // namespace
} // namespace Tarvel
