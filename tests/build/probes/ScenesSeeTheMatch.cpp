// The control: a downward include through declared dependencies compiles.
#include "game/match/Gamefield.h"
#include "engine/ui/Button.h"
