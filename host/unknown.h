#pragma once
// Root of the kernel's object model: every kernel object is an Unknown with an intrusive
// reference count; AllUnknown is the untyped handle that shares it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Tarvel {

class Unknown {
public:
    Unknown() = default;
    Unknown(const Unknown&) : refs_(0) {}
    Unknown& operator=(const Unknown&) { return *this; }
    virtual ~Unknown() = default;

    // Kernel objects take their memory from the kernel's heap; handles give it back.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    void AddRef() { ++refs_; }
    // Gives up one reference; the last one deletes the object.
    void Release();

private:
    // The kernel's own code reads the count; it is no part of what modules see.
    friend class UnknownInternals;

    int refs_ = 0;
};

// Untyped handle: holds one reference to the object it names (null for an empty handle).
class AllUnknown {
public:
    AllUnknown() = default;
    explicit AllUnknown(Unknown* object, void* reserved = nullptr);
    AllUnknown(const AllUnknown& other);
    AllUnknown(AllUnknown&& other) noexcept;
    AllUnknown& operator=(const AllUnknown& other);
    AllUnknown& operator=(AllUnknown&& other) noexcept;
    virtual ~AllUnknown();

    bool IsNull() const { return object_ == nullptr; }
    Unknown* GetUnknown() const { return object_; }
    void Reset(Unknown* object = nullptr);

protected:
    Unknown* object_ = nullptr;
};

// The kernel's registry of types by number.
class UnknownRegistry {
public:
    using Factory = Unknown* (*)();

    // A new instance of a registered type, or null when the number is unknown.
    static Unknown* Generate(long number, bool initialise);
    // Registers the factory under the number and returns the number. A number that is already
    // registered, or no factory, is refused by the result 0 and a warning in the kernel's message
    // log, never by an exception: modules register from their static initialisers.
    static long Item(long number, Factory factory, std::string description, std::string name, bool visible);
    // The registered class name of a number, "" when unknown.
    static std::string TypName(long number);
    static std::string Description(long number);
};

// The kernel's error, thrown by pointer and deleted by whoever catches it.
class TRException {
public:
    explicit TRException(std::string text) : text_(std::move(text)) {}
    const std::string& GetText() const { return text_; }

private:
    std::string text_;
};

// The kernel's text function for built-in messages; this kernel speaks one language.
std::string _Tr(const std::string& text);

} // namespace Tarvel
