/*
 * Builds JSON object text from an array of pairs: Pair checks one element at a time, and
 * NameValueObjectText adds its two texts to a local document that is serialized after the loop.
 */
#include "service/name_value_object.h"

#include <stdexcept>

#include "json/json_utilities.h"

namespace Tarvel {

namespace {

const ArrayMem& Pair(const ArrayMem& pairs, int index)
{
    Members* element = pairs.GetMember(index);
    // A null element takes the same path as one that is no array, so both get the first error.
    const ArrayMem* pair = element != nullptr ? element->GetAsArray(false) : nullptr;
    const std::string where = "Vesh_JSONToObjStr: element " + std::to_string(index);
    if (pair == nullptr) {
        throw std::runtime_error(where + " is no array; each element must be a [name, value] pair.");
    }
    if (pair->NofElements() < 2) {
        throw std::runtime_error(where + " has " + std::to_string(pair->NofElements()) +
                                 " element(s); a pair needs a name and a value.");
    }
    if (pair->GetMember(0) == nullptr || pair->GetMember(1) == nullptr) {
        throw std::runtime_error(where + " holds an empty name or value.");
    }
    return *pair;
}

} // namespace

std::string NameValueObjectText(const ArrayMem& pairs)
{
    Document document;
    Value& root = document.SetObject();
    for (int i = 0; i < pairs.NofElements(); ++i) {
        // A bad element throws out of the loop, so no partial text is returned: with a fault at
        // index 2, the two members already added go with the document.
        const ArrayMem& pair = Pair(pairs, i);
        JsonUtilities::AddMember(root, pair.GetMember(0)->GetAllAsString(), pair.GetMember(1)->GetAllAsString(),
                                 document.GetAllocator());
    }
    return JsonUtilities::Serialize(root);
}

} // namespace Tarvel
