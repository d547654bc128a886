#include "game/theme/ColorSettingsType.h"

namespace Quillon::GameConstructor {

// The game's applier, compiled once here.
template class BasicColorSettingsType<Glidepuck::GameConstructor>;

}  // namespace Quillon::GameConstructor
