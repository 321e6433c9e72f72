#pragma once
// Address space aligned to its own size, so that the kernel may back a span
// of one huge page's size with a single huge page.
#include <cstddef>

namespace tessaro {

// A span of `bytes` (a power of two) at an address that is a multiple of
// `bytes`, mapped with the given protection; nullptr when there is no room.
// Release it with munmap(span, bytes).
void* mapAlignedSpan(std::size_t bytes, int protection);

// A read-write aligned span for tables worked out at run time, with the
// kernel asked to back it with huge pages where it can.
void* mapWorkSpan(std::size_t bytes);

// A work span mapped on first need and released with the program: the home
// of a table the searches work out once a lexicon.
class WorkSpan {
public:
    explicit WorkSpan(std::size_t bytes) : bytes_(bytes) {}
    ~WorkSpan();
    WorkSpan(const WorkSpan&) = delete;
    WorkSpan& operator=(const WorkSpan&) = delete;

    // The span, mapped on the first call; nullptr when there is no room.
    void* get();

private:
    std::size_t bytes_;
    void* span_ = nullptr;
};

} // namespace tessaro
