// MyTool's list helpers: random picks and shuffles, swaps, and integer-list utilities.
#pragma once
#include <algorithm>
#include <cstddef>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/format.hpp"
#include "toolkit/my_tool_numbers.hpp"

class MyToolArrays {
 public:
  // `count` distinct elements of `source` (by position) in random order; every element when `count`
  // reaches the size. Throws std::invalid_argument for a negative count.
  template <class T>
  static std::vector<T> SelectRandomElements(const std::vector<T>& source, int count) {
    if (count < 0) throw std::invalid_argument(rr::format("SelectRandomElements: negative count {}", count));
    std::vector<T> picked = CopyAndShuffleArray(source);
    if (static_cast<std::size_t>(count) < picked.size()) picked.resize(static_cast<std::size_t>(count));
    return picked;
  }

  // Shuffles in place (every order equally likely).
  template <class T>
  static void ShuffleArray(std::vector<T>& list) {
    std::shuffle(list.begin(), list.end(), MyToolNumbers::random());
  }
  template <class T>
  static std::vector<T> CopyAndShuffleArray(const std::vector<T>& list) {
    std::vector<T> copy = list;
    ShuffleArray(copy);
    return copy;
  }

  // Swaps two entries. Throws std::out_of_range naming the index and the size when either index is
  // outside the list; the list is then unchanged.
  template <class T>
  static void SwapElements(std::vector<T>& list, int indexA, int indexB) {
    checkIndex(indexA, list.size());
    checkIndex(indexB, list.size());
    std::swap(list[static_cast<std::size_t>(indexA)], list[static_cast<std::size_t>(indexB)]);
  }

  // The list without any entry equal to `value`.
  static std::vector<int> RemoveElementFromArray(const std::vector<int>& list, int value);
  static std::vector<int> CopyIntArray(const std::vector<int>& list);
  // The first `count` entries (all when the list is shorter, none for a negative count).
  static std::vector<int> CutIntArray(const std::vector<int>& list, int count);
  // The entries of `first` that `second` does not hold, in `first`'s order.
  static std::vector<int> GetDifferenceArray(const std::vector<int>& first, const std::vector<int>& second);

 private:
  static void checkIndex(int index, std::size_t size) {
    if (index < 0 || static_cast<std::size_t>(index) >= size)
      throw std::out_of_range(
          rr::format("SwapElements: index {} is outside the list of {} entries", index, size));
  }
};
