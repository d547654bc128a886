// Utils: stateless helpers of the game — geometry, input, text, arrays, time
// formatting and scene clean-up. Called on the main thread only.
//
// Contract: nothing is kept between calls. Slice refuses a reversed range with
// std::out_of_range("indexFrom is bigger than indexTo!"); an index outside the
// array and a missing touch raise std::out_of_range, a ragged grid
// std::invalid_argument, each naming what was wrong. No input is modified.
//
// Note for callers inside Quillon::Glidepuck: this class hides the namespace
// Quillon::Utils there, so spell that one out in full (Quillon::Utils::PrefsX).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
class UiRect;
}  // namespace engine

namespace Quillon::Glidepuck {

class Utils {
 public:
  Utils() = delete;

  // The lazy countdown of ReverseRange: start, start - 1, ..., start - count + 1.
  // Values are computed while iterating; every begin() starts from `start` again.
  class ReverseSequence {
   public:
    class iterator {
     public:
      using value_type = int32_t;
      using difference_type = std::ptrdiff_t;
      using iterator_category = std::forward_iterator_tag;
      using reference = int32_t;
      using pointer = void;

      iterator() = default;
      iterator(int32_t start, int64_t step) : start_(start), step_(step) {}
      // Wraps like 32-bit integer arithmetic below the smallest int.
      int32_t operator*() const {
        return static_cast<int32_t>(static_cast<uint32_t>(start_) - static_cast<uint32_t>(step_));
      }
      iterator& operator++() {
        ++step_;
        return *this;
      }
      iterator operator++(int) {
        iterator before = *this;
        ++step_;
        return before;
      }
      bool operator==(const iterator& other) const { return step_ == other.step_; }

     private:
      int32_t start_ = 0;
      int64_t step_ = 0;
    };

    ReverseSequence(int32_t start, int32_t count) : start_(start), count_(count > 0 ? count : 0) {}
    iterator begin() const { return {start_, 0}; }
    iterator end() const { return {start_, count_}; }

   private:
    int32_t start_;
    int32_t count_;
  };

  // Unit direction (z = 0) at least `offset` degrees (e.g. 10) away from the
  // four axis directions; a direction already far enough comes back normalised.
  static engine::Vec3 GetReflectVectorOffset(engine::Vec3 reflectVector, float offset);

  // True when the first current touch is not over an interface element that
  // takes presses. Throws std::out_of_range when no touch is down, and
  // std::logic_error when no event system is running.
  static bool IsNotUIClick();

  // The first run of decimal digits in `text` as a 32-bit integer ("level12b34"
  // gives 12); 0 when there are no digits or they do not fit.
  static int32_t ExtractNumber(const std::string& text);

  // Canvas-space rectangle: position = the rect's bottom-left world corner,
  // size = the unscaled rect size multiplied by `scale` per axis.
  static engine::Rect GetWorldRect(engine::UiRect& rt, engine::Vec2 scale);

  // Destroys every direct child of `parentTransform` at once (not at the end of
  // the frame), in child order.
  static void ClearTransform(engine::Transform& parentTransform);

  // Elements [indexFrom, indexTo) of `arr`, in order.
  template <class T>
  static std::vector<T> Slice(const std::vector<T>& arr, int32_t indexFrom, int32_t indexTo);

  // Logs the grid as one info text: line i holds grid[j][i] followed by "," for
  // every j, and ends with "\n". Rows must all have the same length.
  template <class T>
  static void DebugOutputGrid(const std::vector<std::vector<T>>& grid);

  // Copy of `arr` without element `idx` (length n - 1).
  template <class T>
  static std::vector<T> ExceptElement(const std::vector<T>& arr, int32_t idx);

  // Copy of `arr` with element `idx` set to `elem`.
  template <class T>
  static std::vector<T> ReplaceElement(const std::vector<T>& arr, int32_t idx, const T& elem);

  // start, start - 1, ..., start - count + 1 (nothing when count <= 0), lazily.
  static ReverseSequence ReverseRange(int32_t start, int32_t count) { return {start, count}; }

  // Minutes and seconds of `time` seconds, minutes unpadded: 65.2 gives "1:05".
  static std::string FormatTime(float time);
  // "mm:ss" when `isShort`, else "mm:ss:fff" with milliseconds: 65.25 gives "01:05:250".
  static std::string FormatTime(float time, bool isShort);

 private:
  // Throws std::out_of_range naming `operation` unless 0 <= idx < size.
  static void CheckIndex(const char* operation, int64_t idx, size_t size);
};

template <class T>
std::vector<T> Utils::Slice(const std::vector<T>& arr, int32_t indexFrom, int32_t indexTo) {
  if (indexTo < indexFrom) throw std::out_of_range("indexFrom is bigger than indexTo!");
  if (indexFrom < 0 || static_cast<size_t>(indexTo) > arr.size()) {
    throw std::out_of_range("Slice: range [" + std::to_string(indexFrom) + ", " + std::to_string(indexTo) +
                            ") is outside an array of " + std::to_string(arr.size()) + " elements");
  }
  return std::vector<T>(arr.begin() + indexFrom, arr.begin() + indexTo);
}

template <class T>
void Utils::DebugOutputGrid(const std::vector<std::vector<T>>& grid) {
  const size_t lines = grid.empty() ? 0 : grid.front().size();
  for (size_t j = 0; j < grid.size(); ++j) {
    if (grid[j].size() != lines) {
      throw std::invalid_argument("DebugOutputGrid: row " + std::to_string(j) + " has " +
                                  std::to_string(grid[j].size()) + " elements, row 0 has " + std::to_string(lines));
    }
  }
  std::ostringstream text;
  for (size_t i = 0; i < lines; ++i) {
    for (size_t j = 0; j < grid.size(); ++j) text << grid[j][i] << ",";
    text << "\n";
  }
  engine::Log::Info(text.str());
}

template <class T>
std::vector<T> Utils::ExceptElement(const std::vector<T>& arr, int32_t idx) {
  CheckIndex("ExceptElement", idx, arr.size());
  std::vector<T> result;
  result.reserve(arr.size() - 1);
  result.insert(result.end(), arr.begin(), arr.begin() + idx);
  result.insert(result.end(), arr.begin() + idx + 1, arr.end());
  return result;
}

template <class T>
std::vector<T> Utils::ReplaceElement(const std::vector<T>& arr, int32_t idx, const T& elem) {
  CheckIndex("ReplaceElement", idx, arr.size());
  std::vector<T> result(arr);
  result[static_cast<size_t>(idx)] = elem;
  return result;
}

}  // namespace Quillon::Glidepuck
