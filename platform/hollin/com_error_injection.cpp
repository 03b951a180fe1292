/*
 * Keeps a list of object and accessor pairs, each of which makes one later access raise a
 * _com_error. Arming adds an entry, and the matching access removes it and throws. armedComErrors
 * has to follow the list's length after each change, because accessors skip the search while it is
 * 0.
 */
#include "com_error_injection.h"

#include <comdef.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Tarvel {

int armedComErrors = 0;

namespace {

struct Armed {
    // Only the address is compared; the entry does not keep the object alive.
    const Unknown* object;
    StandIn::Access accessor;
    std::optional<std::string> description;
};

std::vector<Armed>& ArmedAccessors()
{
    static std::vector<Armed> armed;
    return armed;
}

} // namespace

void RaiseArmedComError(const Unknown* object, StandIn::Access accessor)
{
    auto& armed = ArmedAccessors();
    const auto found = std::find_if(armed.begin(), armed.end(), [&](const Armed& entry) {
        return entry.object == object && entry.accessor == accessor;
    });
    if (found == armed.end()) {
        return;
    }
    // Copied out because the erase destroys the entry.
    const std::optional<std::string> description = found->description;
    armed.erase(found);
    // Updated before the throw, so an accessor armed twice fails on two accesses and then works
    // again.
    armedComErrors = static_cast<int>(armed.size());
    throw _com_error(E_FAIL, description ? _bstr_t(description->c_str()) : _bstr_t());
}

void DisarmComErrors()
{
    ArmedAccessors().clear();
    armedComErrors = 0;
}

void StandIn::RaiseComErrorOnNextAccess(const Unknown& object, Access accessor, const char* description)
{
    auto& armed = ArmedAccessors();
    armed.push_back(
        {&object, accessor, description != nullptr ? std::optional<std::string>(description) : std::nullopt});
    armedComErrors = static_cast<int>(armed.size());
}

} // namespace Tarvel
