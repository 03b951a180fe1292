#pragma once
#include <memory>

#include "json/rapidjson.h"

namespace Tarvel {

// A memory pool for the short-lived JSON values of a walk (one node or entry at a time),
// emptied and used again for the next one, so that a large export does not hold its whole
// document in memory and the values being built stay in the cache.
class ScratchPool {
public:
    // What does not fit into `size` bytes goes to chunks that Clear gives back.
    explicit ScratchPool(std::size_t size = 65536) : buffer_(new char[size]), allocator_(buffer_.get(), size) {}
    ScratchPool(const ScratchPool&) = delete;
    ScratchPool& operator=(const ScratchPool&) = delete;

    Allocator& Get() { return allocator_; }
    // Every value built in the pool must be out of use before.
    void Clear() { allocator_.Clear(); }

private:
    std::unique_ptr<char[]> buffer_;
    Allocator allocator_;
};

} // namespace Tarvel
