// Wide results reach the kernel in the ANSI code page.
#include <gtest/gtest.h>

#include "service/narrowing.h"

namespace Tarvel {
namespace {

TEST(NarrowingTest, WideTextBecomesTheAnsiCodePage)
{
    struct Case {
        std::wstring wide;
        std::string narrow;
    } cases[] = {
        {L"", ""},
        {L"{\"a\":1}\n", "{\"a\":1}\n"},
        {L"\u00D8 12 \u00E4", "\xD8 12 \xE4"},
        // Characters outside the code page become the default character.
        {L"\u20AC5 \u4E2D", "?5 ?"},
        // The length is passed, not a terminator: an inner NUL stays.
        {std::wstring(L"a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.narrow);
        EXPECT_EQ(NarrowToAnsiCodePage(c.wide), c.narrow);
    }
}

} // namespace
} // namespace Tarvel
