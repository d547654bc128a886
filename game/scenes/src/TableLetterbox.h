// TableLetterbox: the bars around the 9:16 table (on a wider or taller
// window) lit in the colours of the table in play. It follows the background
// the table shows: the game's own table keeps the camera's designed letterbox;
// any other table look fills the bars with its own blurred light and lets
// its colour glow from the view's edges.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "game/customization/BackgroundCustomizable.h"

namespace Quillon::Glidepuck::world {

class TableLetterbox : public engine::Component {
 public:
  engine::Ref<engine::Camera> camera;
  engine::Ref<BackgroundCustomizable> table;
  // The background page's looks, in the page's order.
  std::vector<std::string> looks;

  void OnStart() override;
  void OnFrame() override;

 private:
  void Apply(int32_t index);
  int32_t shown_ = -2;
  // The camera's designed letterbox, for the game's own table.
  const engine::Texture* backdrop_ = nullptr;
  engine::Color tint_{1, 1, 1, 1};
  engine::Color edgeGlow_{0, 0, 0, 0};
};

}  // namespace Quillon::Glidepuck::world
