#pragma once
// A switch set for a while.

namespace Tarvel {

// Sets the switch and gives it its earlier value back when it ends, by return or by exception.
class SwitchSetting {
public:
    SwitchSetting(bool& target, bool value) : target_(target), saved_(target) { target_ = value; }
    ~SwitchSetting() { target_ = saved_; }
    SwitchSetting(const SwitchSetting&) = delete;
    SwitchSetting& operator=(const SwitchSetting&) = delete;

private:
    bool& target_;
    bool saved_;
};

} // namespace Tarvel
