// EngineTest: a fixture that gives each test its own engine on the virtual
// clock (every frame lasts exactly 1/60 s), plus a shared hook list.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/core/Recorder.h"

namespace coretest {

class EngineTest : public ::testing::Test {
 protected:
  // A new root object of the loaded scene, optionally inactive.
  engine::SceneObject& Root(const std::string& name, bool active = true) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.SetActive(active);
    return object;
  }
  Recorder& Record(engine::SceneObject& object, const std::string& label) {
    return object.AddComponent<Recorder>(&log, label);
  }
  // The hooks recorded since the last call.
  HookLog Take() { return std::exchange(log, {}); }

  HookLog log;  // declared first: the engine's shutdown still records into it
  engine::Engine engine;
};

}  // namespace coretest
