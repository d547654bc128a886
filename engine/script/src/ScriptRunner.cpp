#include "engine/script/ScriptRunner.h"

#include "engine/core/Time.h"
#include "engine/host/Host.h"
#include "engine/render/Camera.h"
#include "engine/core/UiRect.h"

namespace engine {

ScriptRunner::ScriptRunner(Host& host, std::ostream& out, std::string source)
    : host_(host), out_(out), source_(std::move(source)) {}

void ScriptRunner::AddStateMember(const std::string& name, std::function<nlohmann::ordered_json()> value) {
  members_.emplace_back(name, std::move(value));
}

nlohmann::ordered_json ScriptRunner::State() const {
  nlohmann::ordered_json state;
  state["frame"] = Time::frameCount();
  state["time"] = Time::time();
  state["timeScale"] = Time::timeScale();
  state["scene"] = host_.engine().activeScene().name();
  for (const auto& [name, value] : members_) {
    nlohmann::ordered_json v = value();
    if (!v.is_discarded()) state[name] = v;
  }
  return state;
}

void ScriptRunner::RunFrames(int count) {
  for (int i = 0; i < count && !host_.engine().quitRequested(); ++i) host_.RunFrame();
}

Vec2 ScriptRunner::TapPoint(const ScriptCommand& c) {
  SceneObject* target = host_.engine().FindObjectByPath(c.argument);
  if (!target) throw ScriptError(source_, c.line, "no active object's path ends with \"" + c.argument + "\"");
  if (UiRect* rect = target->GetComponent<UiRect>()) return rect->center();
  Camera* camera = Camera::main();
  if (!camera) throw ScriptError(source_, c.line, "\"" + c.argument + "\" is a world object and there is no camera");
  return camera->WorldToScreenPoint(target->transform().position());
}

void ScriptRunner::Execute(const ScriptCommand& c) {
  switch (c.kind) {
    case ScriptCommand::Kind::Wait: {
      double passed = 0;
      // Frame time, not game time: a paused game still lets a script wait.
      while (passed + 1e-9 < c.seconds && !host_.engine().quitRequested()) {
        host_.RunFrame();
        passed += Time::unscaledDeltaTime();
      }
      break;
    }
    case ScriptCommand::Kind::Frames: RunFrames(c.frames); break;
    case ScriptCommand::Kind::Tap: {
      Vec2 p = TapPoint(c);
      Input::Queue({PointerEvent::Kind::Down, kTapPointerId, p});
      RunFrames(1);
      Input::Queue({PointerEvent::Kind::Up, kTapPointerId, p});
      RunFrames(1);
      break;
    }
    case ScriptCommand::Kind::Pointer: Input::Queue(c.pointer); break;
    case ScriptCommand::Kind::Screenshot:
      if (!host_.renderer().SaveScreenshot(c.argument)) {
        throw ScriptError(source_, c.line, "cannot write the screenshot \"" + c.argument + "\"");
      }
      break;
    case ScriptCommand::Kind::State: out_ << State().dump() << std::endl; break;
    case ScriptCommand::Kind::Quit: host_.Quit(); break;
  }
}

void ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
  for (const ScriptCommand& c : commands) {
    if (host_.engine().quitRequested()) break;
    Execute(c);
  }
}

}  // namespace engine
