// The safe API: a batch of kernel API commands given as JSON, run through the kernel's command
// agent, answered with one JSON entry per command.
#include <memory>
#include <stdexcept>
#include <string>

#include "host/commands.h"
#include "service/execute_tarvel_command_error_handler.h"
#include "service/quillet.h"
#include "json/json_limits.h"
#include "json/json_utilities.h"

namespace Tarvel {

namespace {

constexpr char kIndexKey[] = "i";
constexpr char kResultKey[] = "result";
constexpr char kErrorsKey[] = "errors";
constexpr char kErrorTypeKey[] = "type";
constexpr char kErrorStateKey[] = "state";
constexpr char kErrorCodeKey[] = "code";
constexpr char kErrorMessageKey[] = "message";

constexpr char kExpectsArrayText[] = "API expects JSON array such as [{\"Math.Add\":[5,5]}]";
constexpr char kLooksLikeText[] = " . Your JSON looks like: ";

// A command: an object whose first member holds an array, the command's parameters.
bool IsCommand(const Value& element)
{
    return element.IsObject() && element.MemberCount() > 0 && element.MemberBegin()->value.IsArray();
}

// A kernel text ends at its first null character: a command name that holds one would be cut there,
// as a parameter text would (kNullTextRefusal).
constexpr char kNullCommandText[] =
    "API command name can not hold a null character, at which a Tarvel text ends. The command at ";
constexpr char kLooksLike[] = " looks like: ";

// The first text that holds a null character in `value` (the value itself, or an element of its
// arrays at any depth, in order), with its place appended to `place`; null when there is none.
// The texts in objects become no kernel texts. Nested at most JsonUtilities::kMaxNestingDepth deep
// (checked before), which bounds the recursion.
const Value* TextWithNull(const Value& value, std::string& place)
{
    if (value.IsString()) {
        return HoldsNullCharacter(value) ? &value : nullptr;
    }
    if (!value.IsArray()) {
        return nullptr;
    }
    const std::size_t length = place.size();
    for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
        place += "[" + std::to_string(i) + "]";
        if (const Value* text = TextWithNull(value[i], place)) {
            return text;
        }
        place.resize(length);
    }
    return nullptr;
}

// Refuses, before any command runs, a request that the kernel could not take as it stands, as a
// parser refuses what is no JSON: nesting deeper than JsonUtilities::kMaxNestingDepth counted
// from the request's root (the request array, the command object and the parameter array are
// three levels), and a command name or parameter text that holds a null character. Places are
// written as [1]["Object.SetName"][0].
void CheckRequest(const Value& request)
{
    CheckNesting(request);
    for (rapidjson::SizeType i = 0; i < request.Size(); ++i) {
        if (!IsCommand(request[i])) {
            continue;
        }
        const auto& command = *request[i].MemberBegin();
        std::string place = "[" + std::to_string(i) + "]";
        if (HoldsNullCharacter(command.name)) {
            throw std::runtime_error(kNullCommandText + place + kLooksLike + JsonUtilities::Serialize(command.name));
        }
        place += "[" + JsonUtilities::Serialize(command.name) + "]";
        if (const Value* text = TextWithNull(command.value, place)) {
            throw std::runtime_error(std::string(kNullTextRefusal) + " The text at " + place + kLooksLike +
                                     JsonUtilities::Serialize(*text));
        }
    }
}

// The kernel's arguments of a command: its name and the array of its parameters as members.
MemberPTR<ArrayMem> CommandArguments(const std::string& command, const Value& parameters)
{
    MemberPTR<ArrayMem> args(AllMemb(new ArrayMem("")));
    args->InsertMember(new String("", command.c_str()));
    MemberPTR<ArrayMem> params(AllMemb(new ArrayMem("")));
    for (const Value& parameter : parameters.GetArray()) {
        JsonUtilities::TranspileJsonToMembers(parameter, params);
    }
    args->InsertMember(params.GetMember());
    return args;
}

Value ErrorsJson(const std::vector<ErrorRecord>& records, Allocator& allocator)
{
    Value errors(rapidjson::kArrayType);
    for (const ErrorRecord& record : records) {
        Value error(rapidjson::kObjectType);
        JsonUtilities::AddMember(error, kErrorTypeKey, ErrorLevelName(record.level), allocator);
        JsonUtilities::AddMember(error, kErrorStateKey, record.level, allocator);
        JsonUtilities::AddMember(error, kErrorCodeKey, record.code, allocator);
        JsonUtilities::AddMember(error, kErrorMessageKey, record.message, allocator);
        errors.PushBack(error, allocator);
    }
    return errors;
}

// Runs the command of the element at `index` and gives its entry of the response.
Value RunCommand(const Value& element, unsigned int index, Allocator& allocator)
{
    const auto& first = *element.MemberBegin();
    const std::string command = first.name.GetString();
    const MemberPTR<ArrayMem> args = CommandArguments(command, first.value);
    AllMemb result;

    // Registered for the command and the building of its entry only, so that reports from
    // other work do not reach it.
    ExecuteTarvelCommandErrorHandler collector;
    if (TRCommandAgent::ExecuteTarvelCommand("SafeAPI", "Execute", false, true, args, result) != 1) {
        throw std::runtime_error(command + " was not executed successfully!");
    }
    Value entry(rapidjson::kObjectType);
    JsonUtilities::AddMember(entry, kIndexKey, index, allocator);
    if (!result.IsNull()) {
        Value json;
        JsonUtilities::TranspileMembersToJson(result, json, allocator);
        JsonUtilities::AddMember(entry, kResultKey, json, allocator);
    }
    if (!collector.GetRecords().empty()) {
        Value errors = ErrorsJson(collector.GetRecords(), allocator);
        JsonUtilities::AddMember(entry, kErrorsKey, errors, allocator);
    }
    return entry;
}

// The response array of every command of the request, built in the document.
Value RunCommands(const Value& request, Document& document)
{
    CheckRequest(request);
    Value entries(rapidjson::kArrayType);
    bool foundCommand = false;
    for (rapidjson::SizeType i = 0; i < request.Size(); ++i) {
        if (!IsCommand(request[i])) {
            continue;
        }
        foundCommand = true;
        entries.PushBack(RunCommand(request[i], i, document.GetAllocator()), document.GetAllocator());
    }
    if (!foundCommand) {
        throw std::runtime_error(kExpectsArrayText);
    }
    return entries;
}

} // namespace

void Quillet::ExecuteSafeApiCommands(const Value& request, Value& response, Allocator& allocator)
{
    if (!request.IsArray()) {
        throw std::runtime_error(std::string(kExpectsArrayText) + kLooksLikeText + JsonUtilities::Serialize(request));
    }
    Document local;
    Value entries;
    // Every failure leaves as a std::runtime_error with the text of the first one.
    try {
        entries = RunCommands(request, local);
    } catch (TRException* error) {
        const std::unique_ptr<TRException> owned(error);
        throw std::runtime_error(owned != nullptr ? owned->GetText() : "Unknown exception!");
    } catch (const std::exception& error) {
        throw std::runtime_error(error.what());
    } catch (const std::string& text) {
        throw std::runtime_error(text);
    } catch (...) {
        throw std::runtime_error("Unknown exception!");
    }
    // Written only now, so that a failure leaves the caller's response as it was.
    response.CopyFrom(entries, allocator);
}

} // namespace Tarvel
