// Event: a list of calls invoked in the order they were added. It stands for
// both the designer-bound events of scene components (wired up when a scene
// is built) and the game's class-level announcements. Listeners added or
// removed while the event runs take effect from the next Invoke.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Token = uint64_t;

  // Adds `listener`; the token removes it again.
  Token AddListener(Listener listener) {
    Token token = ++nextToken_;
    listeners_.push_back({token, std::move(listener)});
    return token;
  }
  void RemoveListener(Token token) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&](const Entry& e) { return e.token == token; }),
                     listeners_.end());
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  bool empty() const { return listeners_.empty(); }

  void Invoke(Args... args) const {
    // A copy, so listeners may change the list (or destroy its owner's callers) safely.
    std::vector<Entry> calls = listeners_;
    for (const Entry& e : calls) e.call(args...);
  }

 private:
  struct Entry {
    Token token;
    Listener call;
  };
  std::vector<Entry> listeners_;
  Token nextToken_ = 0;
};

}  // namespace engine
