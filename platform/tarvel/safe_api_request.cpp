#include "safe_api_request.h"

#include <iterator>
#include <stdexcept>

// The exported class's header brings rapidjson through the module's include point, which must
// come first so that both sides of the call configure rapidjson alike.
#include "service/quillet.h"

#include <rapidjson/error/en.h>

namespace TarvelApp {

namespace {

// The module's exported static, bound by its decorated name in the loaded module (as the import
// thunk of another kernel module binds it), so that it is the function of the module that
// --module chose. The type comes from the exported class's header, so a changed signature no
// longer compiles here.
using ExecuteSafeApiCommandsFunction = decltype(&Tarvel::Quillet::ExecuteSafeApiCommands);
constexpr char kExecuteSafeApiCommandsSymbol[] =
    "_ZN6Tarvel7Quillet22ExecuteSafeApiCommandsERKN9rapidjson12GenericValueINS1_4UTF8IcEENS1_"
    "19MemoryPoolAllocatorINS1_12CrtAllocatorEEEEERS8_RS7_";

std::string RequestText(const std::string& request, std::istream& in)
{
    if (request != "-") {
        return request;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string AtOffset(size_t offset)
{
    return " (at offset " + std::to_string(offset) + ")";
}

std::string CompactText(const Tarvel::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace

void RunSafeApiRequest(const LoadedModule& module, const std::string& request, std::istream& in, std::ostream& out)
{
    const std::string text = RequestText(request, in);
    Tarvel::Document document;
    // Parsed without recursion, so that no nesting can exhaust the stack here; the module refuses
    // what nests deeper than it takes.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        throw std::runtime_error("the safe-API request is not valid JSON: " +
                                 std::string(rapidjson::GetParseError_En(document.GetParseError())) +
                                 AtOffset(document.GetErrorOffset()));
    }
    const auto execute = reinterpret_cast<ExecuteSafeApiCommandsFunction>(module.Symbol(kExecuteSafeApiCommandsSymbol));
    Tarvel::Document response;
    execute(document, response, response.GetAllocator());
    out << CompactText(response) << '\n';
}

} // namespace TarvelApp
