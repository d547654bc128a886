// The designer's enable hook: its event runs each time the object comes on,
// never while it is off.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/designer/DesignerTools.h"

namespace {

using engine::SceneObject;

TEST(OnEnableCallbackTest, RaisesItsEventEachTimeTheObjectIsEnabled) {
  engine::Engine engine;
  SceneObject& panel = SceneObject::Create("Panel");
  panel.SetActive(false);
  // Both of the game's namespaces name the one class.
  Quillon::Utils::OnEnableCallback& hook = panel.AddComponent<Quillon::Glidepuck::OnEnableCallback>();
  int raised = 0;
  hook.onEnable.AddListener([&] { ++raised; });

  EXPECT_EQ(raised, 0) << "an inactive object's hook stays quiet";
  panel.SetActive(true);
  EXPECT_EQ(raised, 1);
  panel.SetActive(false);
  EXPECT_EQ(raised, 1);
  panel.SetActive(true);
  EXPECT_EQ(raised, 2);
}

}  // namespace
