// DailyStreakStrip: the row of streak days on the daily bonus screen. Each
// time the screen opens it shows up to seven days around the one offered:
// days already taken in this streak dimmed with a tick, the offered day lit,
// the days to come plain, each with its reward.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Quillon::Glidepuck {

class DailyStreakStrip : public engine::Component {
 public:
  struct Tile {
    engine::Ref<engine::Image> frame;
    engine::Ref<engine::TextLabel> day;
    engine::Ref<engine::TextLabel> reward;
    engine::Ref<engine::TextLabel> tick;
  };
  std::vector<Tile> tiles;
  std::vector<int32_t> rewards;
  // Frames of the three looks: taken, offered, to come.
  SDL_Texture* takenFrame = nullptr;
  SDL_Texture* offeredFrame = nullptr;
  SDL_Texture* comingFrame = nullptr;

  void OnEnable() override;
};

}  // namespace Quillon::Glidepuck
