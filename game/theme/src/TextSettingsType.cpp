#include "game/theme/TextSettingsType.h"

namespace Quillon::GameConstructor {

// The game's applier, compiled once here.
template class BasicTextSettingsType<Glidepuck::GameConstructor>;

}  // namespace Quillon::GameConstructor
