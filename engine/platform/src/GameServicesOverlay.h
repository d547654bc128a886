// GameServicesOverlay: the list screen a game service shows over the game -
// a dimmed backdrop that takes every press, a dark glass panel with a neon
// border, a heading, a summary line, one row per entry and a close button.
//
// The overlay is a root object of the persistent scene, so it is drawn (and
// hit) after everything the loaded scene holds, and a scene load does not
// take it away. Objects are named for scripts and tests:
//   GameServicesOverlay/Panel/{Heading, Summary, Row<i>/{Icon, Title, Detail, State}, Button_Close}
// Rows shrink to fit when there are many of them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

class GameServicesOverlay {
 public:
  struct Row {
    std::string title;
    std::string detail;  // a second, smaller line; may be empty
    std::string state;   // right-hand text, e.g. "UNLOCKED", "40%"
    bool done = false;   // drawn in the achieved (gold) look
  };
  struct Content {
    std::string heading;
    std::string summary;
    std::string emptyText;  // shown when there are no rows
    std::vector<Row> rows;
  };

  GameServicesOverlay() = delete;

  // Builds the overlay in the running engine; `onClose` runs when the close
  // button is tapped (the caller then destroys the overlay).
  static Ref<SceneObject> Build(const Content& content, std::function<void()> onClose);
};

}  // namespace engine
