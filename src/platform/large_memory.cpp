#include "platform/large_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace platform {

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
// Below this a block comes from the heap.
constexpr std::size_t kFromTheSystem = std::size_t{256} << 10;

std::size_t whole_pages(std::size_t bytes) {
    constexpr std::size_t page = 4096;
    return (bytes + page - 1) / page * page;
}

}  // namespace

void* large_block(std::size_t bytes) {
    if (bytes < kFromTheSystem) {
        void* block = std::calloc(bytes != 0 ? bytes : 1, 1);
        if (block == nullptr) throw std::bad_alloc();
        return block;
    }
    const std::size_t size = whole_pages(bytes);
    if (size < kLargePage) {
        void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) throw std::bad_alloc();
        return block;
    }
    // A 2 MB boundary for the block to start on: map 2 MB more and give back
    // what lies before the boundary and after the block.
    const std::size_t mapped = size + kLargePage;
    void* area = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(area);
    const std::uintptr_t aligned = (start + kLargePage - 1) / kLargePage * kLargePage;
    if (aligned > start) munmap(area, aligned - start);
    const std::uintptr_t end = aligned + size;
    if (start + mapped > end) munmap(reinterpret_cast<void*>(end), start + mapped - end);
    void* block = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    // Only advice: without large pages the block works the same. The part
    // of the last 2 MB that the block does not fill keeps small pages, so a
    // large page never holds memory nobody uses.
    madvise(block, bytes / kLargePage * kLargePage, MADV_HUGEPAGE);
#endif
    return block;
}

void free_large_block(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (bytes < kFromTheSystem)
        std::free(block);
    else
        munmap(block, whole_pages(bytes));
}

}  // namespace platform
