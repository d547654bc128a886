// GameConstructorValues: the candidate values the content tool offers for each
// GameConstructor field of the same name. Designer data only; the running game
// never reads it.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/theme/AssetRef.h"

namespace Quillon::GameConstructor {

class GameConstructorValues : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::AudioClip>> musicMain;
  std::vector<AssetRef> puck;
  std::vector<AssetRef> strickerPlayerOne;
  std::vector<AssetRef> strickerPlayerTwo;
};

}  // namespace Quillon::GameConstructor
