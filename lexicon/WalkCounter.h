#pragma once
// Counts the node words the walks read, for the benchmarks only: the counting
// build defines TESSARO_COUNT_NODES; every other build compiles this away. A
// walk adds its count once, when it hands its budget back.
#include <cstdint>

namespace tessaro {

#ifdef TESSARO_COUNT_NODES
inline std::uint64_t nodesVisited = 0;
inline void countNodeVisits(std::uint64_t count) { nodesVisited += count; }
#else
inline void countNodeVisits(std::uint64_t) {}
#endif

} // namespace tessaro
