// UiNavigation: the interface by keys and controllers - a visible focus that
// arrows, WASD, the d-pad and the left stick move between buttons, Enter /
// Space / A to press, Esc / B / Back to go back.
//
// Contract:
// - The stops are the active Buttons and Toggles that a tap at their centre
//   would reach (on the screen, topmost there, raycasts not blocked,
//   interactable), except
//   those whose KeyNavigation is not focusable. So the focus stays on the
//   screen in front, the way a finger would.
// - The focus is drawn only while the keys or a controller are in use: the
//   first direction shows it on the screen's first stop, later ones move it
//   to the nearest stop that way (a button scrolled out of the window of
//   a scroll view in front counts, and the move scrolls its item - the
//   content's child that holds it - wholly into view; so does a move onto
//   one the window cuts); any use of a pointer (a press, a move of
//   the mouse, a wheel turn) hides it until the next direction. It is drawn
//   only where a tap would reach its button, so never over a window that
//   covers the button's screen (an advert's card). When the focused
//   button stops being a stop (its screen closed) the focus moves to the
//   first stop of what is now in front: the one marked firstFocus, else the
//   top-left one.
// - Press: the focused stop, or the first stop when none is focused; a
//   Button clicks and a Toggle flips as a tap would.
// - Back presses the back button in front: the last (topmost) stop-or-not
//   whose KeyNavigation isBack that a tap would reach. Nothing happens when
//   the screen in front has none.
// Runs at the start of each frame, after the pointer events.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class RenderContext;
class UiRect;

class UiNavigation : public EngineSystem {
 public:
  enum class Action { None, Up, Down, Left, Right, Press, Back };

  void BeginFrame() override;
  // Draws the focus frame (the renderer's interface pass).
  void Draw(RenderContext& context) const;

  // The focused Button or Toggle while the focus shows, else nullptr.
  Component* focused() const;
  bool focusShown() const { return shown_; }

  // Carries out one action now, as its key would (tests, the frame's keys).
  void Perform(Action action);

 private:
  struct Stop {
    Component* control;
    UiRect* rect;
    bool focusable, isBack, firstFocus;
    // Out of a scroll view's window: only a move reaches it, scrolling it into view.
    bool scrolledAway;
  };
  std::vector<Stop> Stops() const;
  static Component* FirstStop(const std::vector<Stop>& stops);
  void Move(Vec2 direction, const std::vector<Stop>& stops);
  std::vector<Action> FrameActions();

  Ref<Component> focus_;
  bool shown_ = false;
  // The focus was put on a screen's first stop, not moved there by the player.
  bool placedByScreen_ = false;
  // LastInput's pointer uses as of the last frame.
  uint64_t pointerUses_ = 0;
  // Per controller slot: the stick's direction held last frame and when it repeats.
  struct StickHold {
    Action held = Action::None;
    double repeatAt = 0;
  };
  std::vector<StickHold> sticks_;
};

}  // namespace engine
