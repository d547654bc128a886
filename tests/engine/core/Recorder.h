// Recorder: a test component that writes "<label>.<Hook>" into a shared list
// each time the engine calls one of its hooks, and can run a one-shot action
// right after a given hook (to add, destroy or deactivate things mid-pass).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace coretest {

using HookLog = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  Recorder(HookLog* log, std::string label) : log_(log), label_(std::move(label)) {}

  // Runs `action` once, the next time `hook` ("OnFrame", "OnDisable", ...) is called.
  void Once(const std::string& hook, std::function<void()> action) { once_[hook] = std::move(action); }
  const std::string& label() const { return label_; }

  void OnCreate() override { Hit("OnCreate"); }
  void OnEnable() override { Hit("OnEnable"); }
  void OnStart() override { Hit("OnStart"); }
  void OnPhysicsStep() override { Hit("OnPhysicsStep"); }
  void OnFrame() override { Hit("OnFrame"); }
  void OnDisable() override { Hit("OnDisable"); }
  void OnDestroy() override { Hit("OnDestroy"); }

 private:
  void Hit(const std::string& hook) {
    log_->push_back(label_ + "." + hook);
    auto it = once_.find(hook);
    if (it == once_.end()) return;
    std::function<void()> action = std::move(it->second);
    once_.erase(it);
    action();  // may destroy this component: nothing of it is touched afterwards
  }

  HookLog* log_;
  std::string label_;
  std::map<std::string, std::function<void()>> once_;
};

}  // namespace coretest
