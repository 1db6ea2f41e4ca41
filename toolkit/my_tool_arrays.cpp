// MyTool's integer-list utilities.
#include "toolkit/my_tool_arrays.hpp"

#include <algorithm>

// Builds new lists from integer lists by filtering, copying or cutting, leaving the inputs
// untouched and the order kept.
std::vector<int> MyToolArrays::RemoveElementFromArray(const std::vector<int>& list, int value) {
  std::vector<int> out;
  out.reserve(list.size());
  for (int v : list)
    if (v != value) out.push_back(v);
  return out;
}

std::vector<int> MyToolArrays::CopyIntArray(const std::vector<int>& list) { return list; }

std::vector<int> MyToolArrays::CutIntArray(const std::vector<int>& list, int count) {
  // The negative count is raised to 0 before the cast, which would otherwise make it a huge
  // unsigned number.
  const auto n = std::min(list.size(), static_cast<std::size_t>(std::max(count, 0)));
  return {list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n)};
}

// Repeats in the first list stay; each entry costs a linear search of the second.
std::vector<int> MyToolArrays::GetDifferenceArray(const std::vector<int>& first,
                                                  const std::vector<int>& second) {
  std::vector<int> out;
  for (int v : first)
    if (std::find(second.begin(), second.end(), v) == second.end()) out.push_back(v);
  return out;
}
