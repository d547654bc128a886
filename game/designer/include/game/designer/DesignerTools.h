// The designer library: pieces the content tool and scene designers put on
// objects that no shipped screen of this game uses, kept apart from the game
// so that a reader of game/ meets only what runs. The program does not link
// this library; the tests do.
//   GameConstructorValues  the candidate values the content tool offers per theme field
//   ReadMe_Box             a designer's note on an object
//   RandomBackground       a marker for a background picked at random (one background per skin here)
//   OnEnableCallback       a designer-bound event raised each time its object is enabled
// A scene that starts to use one of them names game_designer among its
// dependencies and includes the header it needs.
#pragma once

#include "game/designer/GameConstructorValues.h"
#include "game/designer/OnEnableCallback.h"
#include "game/designer/RandomBackground.h"
#include "game/designer/ReadMe_Box.h"
