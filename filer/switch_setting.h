#pragma once
// A switch, or any other value, set for a while.
#include <type_traits>
#include <utility>

namespace Tarvel {

// Sets the target and gives it its earlier value back when it ends, by return or by exception.
template <class T> class SwitchSetting {
public:
    SwitchSetting(T& target, std::type_identity_t<T> value) : target_(target), saved_(target)
    {
        target_ = std::move(value);
    }
    ~SwitchSetting() { target_ = saved_; }
    SwitchSetting(const SwitchSetting&) = delete;
    SwitchSetting& operator=(const SwitchSetting&) = delete;

private:
    T& target_;
    T saved_;
};

} // namespace Tarvel
