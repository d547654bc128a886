// ModalDialog: marks the root of a dialog laid over the game that takes
// every press until the player answers it (the store's purchase, an advert,
// the game services' lists). Automation scripts' `state` lines name the ones
// showing, so a test can wait for a dialog instead of for time.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class ModalDialog : public Component {};

}  // namespace engine
