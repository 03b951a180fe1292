#pragma once
// A text owned by a kernel object, kept as the kernel keeps it: a heap copy made with strdup
// and given back with free. A null text reads as "".
#include <cstdlib>
#include <cstring>
#include <string>

namespace Tarvel {

class KernelText {
public:
    KernelText() = default;
    KernelText(const char* text) { Set(text); }
    KernelText(const KernelText& other) { Set(other.text_); }
    KernelText& operator=(const KernelText& other)
    {
        if (this != &other) {
            Set(other.text_);
        }
        return *this;
    }
    ~KernelText() { std::free(text_); }

    // An empty text is kept as none, which reads as "" too.
    void Set(const char* text)
    {
        char* copy = text != nullptr && *text != '\0' ? strdup(text) : nullptr;
        std::free(text_);
        text_ = copy;
    }
    void Set(const std::string& text) { Set(text.c_str()); }
    const char* CStr() const { return text_ != nullptr ? text_ : ""; }
    std::string Get() const { return CStr(); }
    bool Empty() const { return text_ == nullptr || *text_ == '\0'; }
    // The raw pointer, null when never set.
    char* Raw() const { return text_; }
    // The owned pointer itself, for readers that fill a `char*&`: whoever assigns it frees the
    // text it held and gives a text of its own from malloc (strdup), which this one frees.
    char*& Raw() { return text_; }

private:
    char* text_ = nullptr;
};

}  // namespace Tarvel
