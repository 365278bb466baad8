// One stable sort for every element type: the order is found once, in code made
// once, by a merge sort of indices that asks the caller's comparison through a
// pointer, and the elements are then moved along its cycles. std::stable_sort
// would make its merge code anew for each element type and comparison (14 copies,
// 10 KB of the web build). Sorting happens on the game's thread only; a list
// already in order is not touched, and the scratch indices are kept, so a sort in
// a steady frame allocates nothing.
// Depends on the standard library only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

// Index order of n elements, stable under less(ctx, a, b); true when it is not 0, 1, 2, ...
// The result stays valid until the next call.
bool StableOrder(size_t n, bool (*less)(const void* ctx, size_t a, size_t b), const void* ctx,
                 std::vector<uint32_t>*& order);

template <class T, class Less>
void StableSort(std::vector<T>& v, Less less) {
  if (v.size() < 2) return;
  struct Ctx {
    const std::vector<T>& v;
    Less& less;
  } ctx{v, less};
  std::vector<uint32_t>* order = nullptr;
  if (!StableOrder(
          v.size(),
          [](const void* c, size_t a, size_t b) {
            auto& x = *static_cast<const Ctx*>(c);
            return bool(x.less(x.v[a], x.v[b]));
          },
          &ctx, order))
    return;
  // (*order)[j] names the element that goes to place j; each cycle is moved round once.
  std::vector<uint32_t>& o = *order;
  for (size_t i = 0; i < o.size(); ++i) {
    if (o[i] == i) continue;
    T held = std::move(v[i]);
    size_t j = i;
    while (o[j] != i) {
      size_t k = o[j];
      v[j] = std::move(v[k]);
      o[j] = uint32_t(j);
      j = k;
    }
    v[j] = std::move(held);
    o[j] = uint32_t(j);
  }
}

}  // namespace eng
