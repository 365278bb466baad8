// Every heap allocation the benchmark binary makes is counted (its own operator
// new, in alloc_counter.cpp), so a benchmark can say how many a frame makes.
#pragma once

namespace scoop_bench {
long Allocations();
long AllocatedBytes();  // what those allocations asked for, in all
}  // namespace scoop_bench
