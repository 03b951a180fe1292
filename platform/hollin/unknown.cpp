#include "host/unknown.h"

#include <cstdlib>
#include <new>
#include <utility>

#include "stand_in_hooks.h"

namespace Tarvel {

namespace {
long liveObjects = 0;
long allocatedObjects = 0;
} // namespace

void* Unknown::operator new(std::size_t size)
{
    void* memory = std::malloc(size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    ++liveObjects;
    ++allocatedObjects;
    return memory;
}

void Unknown::operator delete(void* memory)
{
    if (memory != nullptr) {
        --liveObjects;
        std::free(memory);
    }
}

long StandIn::LiveObjects()
{
    return liveObjects;
}
long StandIn::AllocatedObjects()
{
    return allocatedObjects;
}

// The kernel's reading of an object's intrusive count.
class UnknownInternals {
public:
    static int ReferenceCount(const Unknown& object) { return object.refs_; }
};

int StandIn::ReferenceCount(const Unknown& object)
{
    return UnknownInternals::ReferenceCount(object);
}

void Unknown::Release()
{
    if (--refs_ <= 0) {
        delete this;
    }
}

AllUnknown::AllUnknown(Unknown* object, void*) : object_(object)
{
    if (object_ != nullptr) {
        object_->AddRef();
    }
}

AllUnknown::AllUnknown(const AllUnknown& other) : AllUnknown(other.object_) {}

AllUnknown::AllUnknown(AllUnknown&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}

AllUnknown& AllUnknown::operator=(const AllUnknown& other)
{
    Reset(other.object_);
    return *this;
}

AllUnknown& AllUnknown::operator=(AllUnknown&& other) noexcept
{
    if (this != &other) {
        Unknown* old = std::exchange(object_, std::exchange(other.object_, nullptr));
        if (old != nullptr) {
            old->Release();
        }
    }
    return *this;
}

AllUnknown::~AllUnknown()
{
    if (object_ != nullptr) {
        object_->Release();
    }
}

void AllUnknown::Reset(Unknown* object)
{
    // The new object is referenced before the old one is released: resetting to the same object
    // with a count of 1 goes 1, 2, 1 instead of deleting it.
    if (object != nullptr) {
        object->AddRef();
    }
    Unknown* old = std::exchange(object_, object);
    if (old != nullptr) {
        old->Release();
    }
}

std::string _Tr(const std::string& text)
{
    return text;
}

} // namespace Tarvel
