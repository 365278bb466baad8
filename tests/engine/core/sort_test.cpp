// The one stable sort gives std::stable_sort's order: ties keep their places,
// elements that own memory are moved, not lost, and a sorted list stays as it is.
#include "engine/core/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

using namespace eng;

namespace {

TEST(StableSort, GivesTheStandardStableOrder) {
  std::mt19937 rng(7);
  for (size_t n : {0, 1, 2, 3, 7, 16, 33, 100, 257}) {
    std::vector<std::pair<int, std::string>> v;
    for (size_t i = 0; i < n; ++i) v.emplace_back(int(rng() % 5), "element number " + std::to_string(i));
    auto expected = v;
    auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(expected.begin(), expected.end(), byKey);
    StableSort(v, byKey);
    EXPECT_EQ(v, expected) << n << " elements";
    StableSort(v, byKey);  // already in order
    EXPECT_EQ(v, expected) << n << " elements, sorted again";
  }
}

}  // namespace
