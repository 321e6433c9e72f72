#pragma once
// Counts the node words a walk reads, for the benchmarks only: the counting
// build defines TESSARO_COUNT_NODES; every other build compiles this away.
#include <cstdint>

namespace tessaro {

#ifdef TESSARO_COUNT_NODES
inline std::uint64_t nodesVisited = 0;
inline void countNodeVisit() { ++nodesVisited; }
inline void countNodeVisits(std::uint64_t count) { nodesVisited += count; }
#else
inline void countNodeVisit() {}
inline void countNodeVisits(std::uint64_t) {}
#endif

} // namespace tessaro
