#include "filer/json_helper.h"

namespace Tarvel::JSON {

JSONHelper::~JSONHelper()
{
    for (Record& record : wrappers) {
        std::visit([](auto& wrapper) { wrapper.reset(); }, record);
    }
}

void JSONHelper::ReleaseUnheldValues()
{
    for (Record& record : wrappers) {
        std::visit(
            [](auto& wrapper) {
                if (!wrapper->held) {
                    delete wrapper->value;
                    wrapper->held = true;
                }
            },
            record);
    }
}

ObjectWrapper* JSONHelper::NewObjectWrapper()
{
    auto wrapper = std::make_unique<ObjectWrapper>();
    ObjectWrapper* made = wrapper.get();
    wrappers.emplace_back(std::move(wrapper));
    return made;
}

ArrayWrapper* JSONHelper::NewArrayWrapper()
{
    auto wrapper = std::make_unique<ArrayWrapper>();
    ArrayWrapper* made = wrapper.get();
    wrappers.emplace_back(std::move(wrapper));
    return made;
}

} // namespace Tarvel::JSON
