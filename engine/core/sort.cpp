/*
 * Merges runs of indices back and forth between two scratch lists and hands back the one holding
 * the final order; the elements themselves are never moved here.
 */
#include "engine/core/sort.h"

#include <algorithm>

namespace eng {

bool StableOrder(size_t n, bool (*less)(const void* ctx, size_t a, size_t b), const void* ctx,
                 std::vector<uint32_t>*& order) {
  static std::vector<uint32_t> from, to;
  from.resize(n);
  to.resize(n);
  for (size_t i = 0; i < n; ++i) from[i] = uint32_t(i);
  // Bottom-up merges of runs 1, 2, 4, ... wide; on a tie the left run's element comes first.
  for (size_t w = 1; w < n; w *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * w) {
      // With n = 5 and w = 2, the block at lo = 4 has mid and hi both cut to 5, so its lone index
      // is copied across.
      size_t mid = std::min(lo + w, n), hi = std::min(lo + 2 * w, n), i = lo, j = mid, k = lo;
      while (i < mid && j < hi) to[k++] = less(ctx, from[j], from[i]) ? from[j++] : from[i++];
      while (i < mid) to[k++] = from[i++];
      while (j < hi) to[k++] = from[j++];
    }
    from.swap(to);
  }
  order = &from;
  for (size_t i = 0; i < n; ++i)
    if (from[i] != i) return true;
  return false;
}

}  // namespace eng
