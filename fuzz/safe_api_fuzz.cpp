// Arbitrary JSON through the safe API over the stand-in kernel's command table: no crash, no
// leak, and every failure a std::runtime_error that leaves the response as it was.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

#include "drawing_builder.h"
#include "service/quillet.h"

namespace {

// What the object commands find: the root (1), "Bolt" (2) with the child "Thread" (3), "Nut" (4).
void BuildDrawing()
{
    const TarvelApp::DrawingBuilder drawing;
    drawing.Object("TR_Part", "Bolt").Child("TR_Feature", "Thread");
    drawing.Object("TR_Part", "Nut");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Tarvel::Document request;
    // Parsed without recursion; only the bytes that are JSON reach the safe API.
    request.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(data), size);
    if (request.HasParseError()) {
        return -1;
    }
    BuildDrawing();
    Tarvel::Document response;
    response.SetString("untouched");
    try {
        Tarvel::Quillet::ExecuteSafeApiCommands(request, response, response.GetAllocator());
    } catch (const std::runtime_error& error) {
        if (typeid(error) != typeid(std::runtime_error) || !response.IsString()) {
            std::abort();
        }
        return 0;
    }
    if (!response.IsArray()) {
        std::abort();
    }
    return 0;
}
