/*
 * Wrappers are built in place at the end of one deque, which leaves earlier elements where they
 * are, so the pointers handed out stay valid until the destructor.
 */
#include "filer/json_helper.h"

namespace Tarvel::JSON {

JSONHelper::~JSONHelper()
{
    while (!wrappers.empty()) {
        wrappers.pop_front();
    }
}

void JSONHelper::ReleaseUnheldValues()
{
    for (Record& record : wrappers) {
        std::visit(
            [](auto& wrapper) {
                if (!wrapper.held) {
                    delete wrapper.value;
                    // Marked as taken, so that a second pass skips it.
                    wrapper.held = true;
                }
            },
            record);
    }
}

ObjectWrapper* JSONHelper::NewObjectWrapper()
{
    return &std::get<ObjectWrapper>(wrappers.emplace_back(std::in_place_type<ObjectWrapper>));
}

ArrayWrapper* JSONHelper::NewArrayWrapper()
{
    return &std::get<ArrayWrapper>(wrappers.emplace_back(std::in_place_type<ArrayWrapper>));
}

} // namespace Tarvel::JSON
