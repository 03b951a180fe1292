// Arbitrary bytes as the filter file: read, written back and read again (which must give the
// same records), then a tree and a hashmap export of the sample drawing with what was read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "host/services.h"
#include "sample_drawing.h"
#include "structure/base_modeling_writer_extension.h"
#include "structure/filter_config_file.h"
#include "structure/hashmap_writer.h"
#include "structure/tree_writer.h"

namespace {

std::string ScratchFile(const char* name)
{
    return "/tmp/filter_config_fuzz_" + std::to_string(getpid()) + "_" + name;
}

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Tarvel;
    static const TarvelApp::SampleDrawing sample = TarvelApp::SampleDrawing::Build();
    static const std::string input = ScratchFile("in.json");
    static const std::string written = ScratchFile("written.json");
    static const std::string rewritten = ScratchFile("rewritten.json");

    if (FILE* file = std::fopen(input.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    // What was read survives a round trip through the file unchanged.
    WriteFilterConfig(written, *ReadFilterConfig(input));
    WriteFilterConfig(rewritten, *ReadFilterConfig(written));
    if (Contents(written) != Contents(rewritten)) {
        __builtin_trap();
    }

    const bool pretty = size % 2 == 1;
    const UnknownPTR<TRId> root = Grundklasse::GetZeichnung()->GetRootId();
    std::wostringstream tree;
    RapidJsonTreeWriter(&tree, input, pretty).Write(root, false);
    std::ostringstream hashmap;
    RapidJsonHashmapWriter(&hashmap, input, pretty, std::make_unique<BaseModelingWriterExtension>()).Write(root);
    (void)sample;
    return 0;
}
