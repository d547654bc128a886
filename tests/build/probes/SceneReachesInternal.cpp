// Built against the scenes, which see the match's public headers only; the
// match's internal helper must stay out of reach.
#include "game/match/MoveTowards.h"
