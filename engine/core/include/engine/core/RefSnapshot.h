// RefSnapshot: weak handles to the elements of an owning list (an object's
// components or children), taken before running code that may add to,
// remove from or destroy that list. Up to N handles live inside the snapshot
// itself, so the usual short list costs no allocation.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <class T, size_t N = 16>
class RefSnapshot {
 public:
  // `owners`: a range of owning pointers (std::unique_ptr<U>, U a T).
  template <class Range>
  explicit RefSnapshot(const Range& owners) : size_(owners.size()) {
    if (size_ > N) {
      more_.resize(size_);
      data_ = more_.data();
    }
    size_t i = 0;
    for (const auto& owner : owners) data_[i++] = owner.get();
  }
  RefSnapshot(const RefSnapshot&) = delete;
  RefSnapshot& operator=(const RefSnapshot&) = delete;

  const Ref<T>* begin() const { return data_; }
  const Ref<T>* end() const { return data_ + size_; }
  size_t size() const { return size_; }

 private:
  Ref<T> inline_[N];
  std::vector<Ref<T>> more_;
  Ref<T>* data_ = inline_;
  size_t size_;
};

}  // namespace engine
