#include "game/theme/SpriteArrayUpdater.h"

namespace Quillon::GameConstructor {

// The game's applier, compiled once here.
template class BasicSpriteArrayUpdater<Glidepuck::GameConstructor>;

}  // namespace Quillon::GameConstructor
