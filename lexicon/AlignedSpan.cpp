/*
 * Gets address space aligned to its own size by mapping twice as much and unmapping both ends; the
 * work span maps one such span on the first get and unmaps it when destroyed.
 */
#include "lexicon/AlignedSpan.h"

#include <sys/mman.h>

#include <cstdint>

namespace tessaro {

// Maps twice the span and keeps its aligned middle.
void* mapAlignedSpan(std::size_t bytes, int protection)
{
    void* mapped = mmap(nullptr, 2 * bytes, protection, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    auto begin = reinterpret_cast<std::uintptr_t>(mapped);
    // Rounds up to a multiple of bytes, which needs bytes to be a power of two: begin
    // 0x7f0000100000 with 2 MiB gives 0x7f0000200000, trimming 1 MiB at each end.
    std::uintptr_t aligned = (begin + bytes - 1) & ~(std::uintptr_t(bytes) - 1);
    if (aligned > begin)
        munmap(mapped, aligned - begin);
    munmap(reinterpret_cast<void*>(aligned + bytes), begin + bytes - aligned);
    return reinterpret_cast<void*>(aligned);
}

void* mapWorkSpan(std::size_t bytes)
{
    void* span = mapAlignedSpan(bytes, PROT_READ | PROT_WRITE);
#ifdef MADV_HUGEPAGE
    if (span != nullptr)
        madvise(span, bytes, MADV_HUGEPAGE);
#endif
    return span;
}

void* WorkSpan::get()
{
    if (span_ == nullptr)
        span_ = mapWorkSpan(bytes_);
    return span_;
}

WorkSpan::~WorkSpan()
{
    if (span_ != nullptr)
        munmap(span_, bytes_);
}

} // namespace tessaro
