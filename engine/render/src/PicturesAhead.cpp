#include "PicturesAhead.h"

#include <utility>

namespace engine {

PicturesAhead::~PicturesAhead() {
  // The jobs read from a picture store that goes with their owner.
  for (auto& [name, entry] : entries_) pool_->Cancel(entry.job);
  for (auto& [name, entry] : entries_) pool_->Wait(entry.job);
}

void PicturesAhead::Start(const std::string& name, Make make, std::vector<JobPool::Step> before) {
  if (entries_.count(name)) return;
  auto result = std::make_shared<Result>();
  before.push_back([result, make = std::move(make)] {
    try {
      *result = make();
    } catch (...) {
      result->failure = std::current_exception();
    }
  });
  JobPool::Handle job = pool_->Submit(std::move(before));
  entries_[name] = {std::move(job), std::move(result)};
}

PicturesAhead::State PicturesAhead::StateOf(const std::string& name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) return State::None;
  return it->second.job->pending() ? State::Running : State::Ready;
}

const PicturesAhead::Result* PicturesAhead::Peek(const std::string& name) const {
  auto it = entries_.find(name);
  if (it == entries_.end() || it->second.job->pending() || it->second.job->dropped()) return nullptr;
  return it->second.result.get();
}

std::optional<PicturesAhead::Result> PicturesAhead::Take(const std::string& name) {
  auto it = entries_.find(name);
  if (it == entries_.end()) return std::nullopt;
  Entry entry = std::move(it->second);
  entries_.erase(it);
  pool_->Wait(entry.job);
  // A job the pool dropped (it is going) made nothing: the taker paints it.
  if (entry.job->dropped()) return std::nullopt;
  if (!entry.result->failure) entry.result->failure = entry.job->failure();  // a part that threw
  return std::move(*entry.result);
}

}  // namespace engine
