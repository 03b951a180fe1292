#pragma once
// rapidjson writes numbers straight into its own string buffer; into any other stream it writes
// them into a buffer of its own first and copies them over character by character. The module's
// output streams offer the same direct room (Room(count) gives the place for up to `count`
// characters, Commit(end) keeps what was written up to `end`), and the number functions of
// their writers (and so of their pretty writers) are specialised with these, as rapidjson's are
// for its buffer: the same text, without the copy.
#include <cstddef>

#include "json/rapidjson.h"

namespace Tarvel {

// The room rapidjson's buffer takes for the longest number of the kind.
constexpr std::size_t kIntRoom = 11;
constexpr std::size_t kDoubleRoom = 25;

template <class Stream> bool WriteIntDirectly(Stream& stream, int value)
{
    char* place = stream.Room(kIntRoom);
    stream.Commit(rapidjson::internal::i32toa(value, place));
    return true;
}

// rapidjson's writers, with their default flags, refuse a number that is not finite and write
// nothing for it; so does this.
static_assert((rapidjson::kWriteDefaultFlags & rapidjson::kWriteNanAndInfFlag) == 0);
template <class Stream> bool WriteDoubleDirectly(Stream& stream, double value, int maxDecimalPlaces)
{
    if (rapidjson::internal::Double(value).IsNanOrInf()) {
        return false;
    }
    char* place = stream.Room(kDoubleRoom);
    stream.Commit(rapidjson::internal::dtoa(value, place, maxDecimalPlaces));
    return true;
}

} // namespace Tarvel
