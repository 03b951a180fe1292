// Arbitrary bytes, each widened to the character of the same value, read as a wide text; what
// parses must survive printing and reading again (pellow_round_trip.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "byte_text.h"
#include "pellow.h"
#include "pellow_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring text = WidenBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    PellowFuzz::CheckRead([&](pellow::JValue** root) { pellow::JFile().readStream(text.c_str(), root); },
                          size % 2 == 1);
    return 0;
}
