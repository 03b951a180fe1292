// Arbitrary bytes as a file read with JFile::read; what parses must survive printing and reading
// again (pellow_round_trip.h).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "pellow.h"
#include "pellow_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/pellow_read_file_fuzz_" + std::to_string(getpid()) + ".json";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        __builtin_trap(); // the scratch file is the harness's own
    }
    PellowFuzz::CheckRead([&](pellow::JValue** root) { pellow::JFile().read(path, root); }, size % 2 == 1);
    return 0;
}
