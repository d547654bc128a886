#include "game/theme/SpriteIconUpdater.h"

namespace Quillon::GameConstructor {

// The game's applier, compiled once here.
template class BasicSpriteIconUpdater<Glidepuck::GameConstructor>;

}  // namespace Quillon::GameConstructor
