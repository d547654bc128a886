// Built against the match subsystem: the screens are built on the match, so
// the match must not see them.
#include "game/screens/InGameWindow.h"
