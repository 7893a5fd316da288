#pragma once
// Memory for large tables and work areas that are written as they are used.
//
// A block comes straight from the system as fresh pages, which the system
// fills with zeros when each is first touched, and goes back to it whole when
// freed, so a run's memory does not outlive the run. Touching a fresh 4 KB
// page costs a fault, a trip through the system; where the system lets a
// program ask for 2 MB pages (Linux transparent huge pages in "madvise"
// mode), the whole 2 MB parts of a block ask for them, so that first touching
// a large table costs one fault per 2 MB. Small blocks come from the heap,
// zeroed.
#include <cstddef>
#include <new>
#include <utility>

namespace platform {

// `bytes` zero bytes, aligned for any table cell; throws std::bad_alloc.
void* large_block(std::size_t bytes);
// Frees a block of large_block(bytes).
void free_large_block(void* block, std::size_t bytes) noexcept;

struct LargeBlockFree {
    std::size_t bytes = 0;
    void operator()(void* block) const noexcept { free_large_block(block, bytes); }
};

// One object of type T in a block of its own, built in place (so that the
// thread that makes it first touches its memory) and returned to the system
// when it ends.
template <class T>
class LargeObject {
   public:
    template <class... Args>
    explicit LargeObject(Args&&... args) : block_(large_block(sizeof(T))) {
        try {
            object_ = new (block_) T(std::forward<Args>(args)...);
        } catch (...) {
            free_large_block(block_, sizeof(T));
            throw;
        }
    }
    ~LargeObject() {
        object_->~T();
        free_large_block(block_, sizeof(T));
    }
    LargeObject(const LargeObject&) = delete;
    LargeObject& operator=(const LargeObject&) = delete;
    T& operator*() const { return *object_; }
    T* operator->() const { return object_; }

   private:
    void* block_;
    T* object_ = nullptr;
};

}  // namespace platform
