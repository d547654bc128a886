// Event: a list of calls invoked in the order they were added. It stands for
// both the designer-bound events of scene components (wired up when a scene
// is built) and the game's class-level announcements. Listeners added or
// removed while the event runs take effect from the next Invoke.
//
// The list is shared and copied on write: Invoke holds the list it started
// with (so a listener may change the event, or destroy its owner, safely)
// without copying it, and only adding or removing a listener allocates.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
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
    auto next = listeners_ ? std::make_shared<List>(*listeners_) : std::make_shared<List>();
    next->push_back({token, std::move(listener)});
    listeners_ = std::move(next);
    return token;
  }
  void RemoveListener(Token token) {
    if (!listeners_) return;
    auto has = [&](const Entry& e) { return e.token == token; };
    if (std::none_of(listeners_->begin(), listeners_->end(), has)) return;
    auto next = std::make_shared<List>(*listeners_);
    std::erase_if(*next, has);
    listeners_ = std::move(next);
  }
  void RemoveAllListeners() { listeners_.reset(); }
  size_t listenerCount() const { return listeners_ ? listeners_->size() : 0; }
  bool empty() const { return listenerCount() == 0; }

  void Invoke(Args... args) const {
    if (!listeners_) return;
    const std::shared_ptr<const List> calls = listeners_;
    for (const Entry& e : *calls) e.call(args...);
  }

 private:
  struct Entry {
    Token token;
    Listener call;
  };
  using List = std::vector<Entry>;
  std::shared_ptr<const List> listeners_;
  Token nextToken_ = 0;
};

}  // namespace engine
