#include "engine/input/UiNavigation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/UiRect.h"
#include "engine/input/Controllers.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"
#include "engine/input/LastInput.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyNavigation.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// Stick travel that counts as a push in a direction, and the hold before it repeats.
constexpr float kStickPush = 0.6f;
constexpr double kStickFirstRepeat = 0.4, kStickRepeat = 0.16;

bool Interactable(Component* c) {
  if (auto* b = dynamic_cast<Button*>(c)) return b->IsInteractable();
  if (auto* t = dynamic_cast<Toggle*>(c)) return t->IsInteractable();
  return false;
}

bool IsWithin(const SceneObject* object, const SceneObject* ancestor) {
  for (const SceneObject* o = object; o; o = o->parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

// A point of the canvas a finger can tap: inside the reference screen (an
// object moved far off it, such as a page its tab put away, cannot be).
bool OnScreen(Vec2 point) {
  return Rect{0, 0, UiRect::kReferenceWidth, UiRect::kReferenceHeight}.Contains(point);
}

// The content of the scroll view `o` lies in, or nullptr.
const SceneObject* ContentHolding(const SceneObject& o) {
  const ScrollView* scroll = o.GetComponentInParent<ScrollView>();
  if (!scroll || !scroll->content || !IsWithin(&o, &scroll->content->gameObject())) return nullptr;
  return &scroll->content->gameObject();
}

// `o` lies in the content of a scroll view whose window a tap reaches (nothing covers it).
bool ScrolledAway(const SceneObject& o, const EventSystem& events) {
  if (!ContentHolding(o)) return false;
  const ScrollView* scroll = o.GetComponentInParent<ScrollView>();
  if (!scroll->viewport || !OnScreen(scroll->viewport->center())) return false;
  const SceneObject* hit = events.InterfaceObjectAt(scroll->viewport->center());
  return hit && IsWithin(hit, &scroll->viewport->gameObject());
}

// Scrolls the item of a scroll view's content that holds `control` (a cell) wholly into view.
void ScrollIntoView(Component& control) {
  ScrollView* scroll = control.gameObject().GetComponentInParent<ScrollView>();
  if (!scroll || !scroll->content) return;
  const SceneObject* content = &scroll->content->gameObject();
  for (const SceneObject* o = &control.gameObject(); o && o != content; o = o->parent()) {
    if (o->parent() != content) continue;
    if (const UiRect* item = o->GetComponent<UiRect>()) scroll->ScrollIntoView(*item);
    return;
  }
}

Vec2 DirectionOf(UiNavigation::Action a) {
  switch (a) {
    case UiNavigation::Action::Up: return {0, -1};
    case UiNavigation::Action::Down: return {0, 1};
    case UiNavigation::Action::Left: return {-1, 0};
    case UiNavigation::Action::Right: return {1, 0};
    default: return {};
  }
}

// The focus frame: a neon outline with a soft glow on both sides, a little
// larger than the button; drawn at half the canvas size, like the panels.
const Texture* FrameTexture(int width, int height) {
  std::string name = "focusframe:" + std::to_string(width) + "x" + std::to_string(height);
  return TextureCache::Shared().Get(name, [width, height] {
    const float glow = 8;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    ProceduralArt::Canvas canvas(width, height);
    Rect edge{glow + 2, glow + 2, w - 2 * (glow + 2), h - 2 * (glow + 2)};
    canvas.RoundedOutline(edge, std::min(26.0f, edge.height / 2), 3, {1, 1, 1, 1}, glow);
    return canvas.ToSurface();
  });
}

}  // namespace

std::vector<UiNavigation::Stop> UiNavigation::Stops() const {
  std::vector<Stop> stops;
  EventSystem* events = EventSystem::Current();
  if (!events || !Engine::HasCurrent()) return stops;
  Engine::Current().ForEachActiveObject([&](SceneObject& o) {
    Component* control = o.GetComponent<Button>();
    if (!control) control = o.GetComponent<Toggle>();
    UiRect* rect = o.GetComponent<UiRect>();
    if (!control || !rect || !control->isActiveAndEnabled() || !Interactable(control)) return;
    // Reached by a tap at its centre: on the screen, and the topmost element
    // there is it or a child of it.
    SceneObject* hit = OnScreen(rect->center()) ? events->InterfaceObjectAt(rect->center()) : nullptr;
    const bool reached = hit && IsWithin(hit, &o);
    // Or scrolled out of the window of a scroll view in front: the focus can scroll to it.
    if (!reached && !ScrolledAway(o, *events)) return;
    KeyNavigation* nav = o.GetComponent<KeyNavigation>();
    stops.push_back({control, rect, !nav || nav->focusable, nav && nav->isBack, nav && nav->firstFocus, !reached});
  });
  return stops;
}

Component* UiNavigation::FirstStop(const std::vector<Stop>& stops) {
  const Stop* best = nullptr;
  for (const Stop& s : stops) {
    if (!s.focusable || s.scrolledAway) continue;
    if (s.firstFocus) return s.control;
    if (!best) {
      best = &s;
      continue;
    }
    // Reading order: the higher row first (rows within 20 px are one row), then the left.
    Vec2 a = s.rect->center(), b = best->rect->center();
    if (a.y < b.y - 20 || (std::fabs(a.y - b.y) <= 20 && a.x < b.x)) best = &s;
  }
  return best ? best->control : nullptr;
}

Component* UiNavigation::focused() const { return shown_ ? focus_.Get() : nullptr; }

void UiNavigation::Move(Vec2 d, const std::vector<Stop>& stops) {
  auto current = std::find_if(stops.begin(), stops.end(), [&](const Stop& s) { return s.control == focus_.Get(); });
  if (!shown_ || current == stops.end() || !current->focusable || current->scrolledAway) {
    focus_ = FirstStop(stops);
    shown_ = focus_.Get() != nullptr;
    placedByScreen_ = true;
    return;
  }
  placedByScreen_ = false;
  Vec2 from = current->rect->center();
  // From a scroll view's item, the list's own stops that way come first: the
  // focus leaves the list only at its end.
  const SceneObject* list = ContentHolding(current->control->gameObject());
  const Stop* best = nullptr;
  for (bool sameList : {true, false}) {
    if (sameList && !list) continue;
    float bestScore = 0;
    for (const Stop& s : stops) {
      if (!s.focusable || s.control == current->control) continue;
      if (sameList && !IsWithin(&s.control->gameObject(), list)) continue;
      Vec2 offset = s.rect->center() - from;
      float along = offset.x * d.x + offset.y * d.y;
      if (along <= 1) continue;
      float across = std::fabs(offset.x * d.y - offset.y * d.x);
      // Straight ahead wins over nearer but far off to the side.
      float score = along + 2.5f * across;
      if (!best || score < bestScore) {
        best = &s;
        bestScore = score;
      }
    }
    if (best) break;
  }
  if (!best) return;
  focus_ = best->control;
  ScrollIntoView(*best->control);
}

void UiNavigation::Perform(Action action) {
  std::vector<Stop> stops = Stops();
  switch (action) {
    case Action::None: return;
    case Action::Up:
    case Action::Down:
    case Action::Left:
    case Action::Right: Move(DirectionOf(action), stops); return;
    case Action::Press: {
      auto current = std::find_if(stops.begin(), stops.end(),
                                  [&](const Stop& s) { return s.focusable && !s.scrolledAway && s.control == focus_.Get(); });
      Component* target = current != stops.end() ? current->control : FirstStop(stops);
      if (!target) return;
      focus_ = target;
      shown_ = true;
      if (auto* b = dynamic_cast<Button*>(target)) b->Press();
      else if (auto* t = dynamic_cast<Toggle*>(target)) t->Press();
      return;
    }
    case Action::Back: {
      auto back = std::find_if(stops.rbegin(), stops.rend(), [](const Stop& s) { return s.isBack && !s.scrolledAway; });
      if (back == stops.rend()) return;
      if (auto* b = dynamic_cast<Button*>(back->control)) b->Press();
      else if (auto* t = dynamic_cast<Toggle*>(back->control)) t->Press();
      return;
    }
  }
}

std::vector<UiNavigation::Action> UiNavigation::FrameActions() {
  std::vector<Action> actions;
  auto key = [&](std::initializer_list<SDL_Keycode> keys, Action a, bool repeat) {
    for (SDL_Keycode k : keys) {
      if (Keyboard::WentDown(k, repeat)) {
        actions.push_back(a);
        return;
      }
    }
  };
  auto pad = [&](std::initializer_list<SDL_GameControllerButton> buttons, Action a) {
    for (SDL_GameControllerButton b : buttons) {
      if (Controllers::WentDown(-1, b)) {
        actions.push_back(a);
        return;
      }
    }
  };
  key({SDLK_UP, SDLK_w}, Action::Up, true);
  key({SDLK_DOWN, SDLK_s}, Action::Down, true);
  key({SDLK_LEFT, SDLK_a}, Action::Left, true);
  key({SDLK_RIGHT, SDLK_d}, Action::Right, true);
  pad({SDL_CONTROLLER_BUTTON_DPAD_UP}, Action::Up);
  pad({SDL_CONTROLLER_BUTTON_DPAD_DOWN}, Action::Down);
  pad({SDL_CONTROLLER_BUTTON_DPAD_LEFT}, Action::Left);
  pad({SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, Action::Right);
  // Alt+Enter belongs to the window (fullscreen).
  if (!Keyboard::AltDown()) key({SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}, Action::Press, false);
  pad({SDL_CONTROLLER_BUTTON_A}, Action::Press);
  key({SDLK_ESCAPE, SDLK_AC_BACK}, Action::Back, false);
  pad({SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK}, Action::Back);

  // Left sticks: a push past kStickPush is one step, repeating while held.
  sticks_.resize(Controllers::kMaxSlots);
  double now = Time::unscaledTime();
  for (int slot = 0; slot < Controllers::kMaxSlots; ++slot) {
    StickHold& hold = sticks_[static_cast<size_t>(slot)];
    Vec2 s = Controllers::Stick(slot);
    Action held = Action::None;
    if (s.Magnitude() >= kStickPush) {
      held = std::fabs(s.x) > std::fabs(s.y) ? (s.x > 0 ? Action::Right : Action::Left)
                                             : (s.y > 0 ? Action::Up : Action::Down);
    }
    if (held != Action::None && (held != hold.held || now >= hold.repeatAt)) {
      actions.push_back(held);
      hold.repeatAt = now + (held != hold.held ? kStickFirstRepeat : kStickRepeat);
    }
    hold.held = held;
  }
  return actions;
}

void UiNavigation::BeginFrame() {
  // A finger or the mouse used (pressed, moved, its wheel turned): the player
  // is pointing, not using keys. The next navigation key shows the focus again.
  const uint64_t pointerUses = LastInput::pointerUses();
  if (pointerUses != pointerUses_) shown_ = false;
  pointerUses_ = pointerUses;
  std::vector<Action> actions = FrameActions();
  if (shown_) {
    // The focused button went away (its screen closed): on to the screen in
    // front. Until the player moves it, the focus keeps to that screen's first
    // stop, which may only take presses once the screen has faded in.
    std::vector<Stop> stops = Stops();
    bool still = std::any_of(stops.begin(), stops.end(),
                             [&](const Stop& s) { return s.focusable && !s.scrolledAway && s.control == focus_.Get(); });
    if (!still) placedByScreen_ = true;
    if (placedByScreen_) {
      if (Component* first = FirstStop(stops)) focus_ = first;
    }
  }
  for (Action a : actions) Perform(a);
}

void UiNavigation::Draw(RenderContext& context) const {
  Component* control = focused();
  if (!control || !control->isActiveAndEnabled()) return;
  UiRect* rect = control->gameObject().GetComponent<UiRect>();
  if (!rect) return;
  // Never over a window that came up over its button (an advert, a dialog)
  // since the frame began: only where a tap would reach the button.
  EventSystem* events = EventSystem::Current();
  SceneObject* hit = events ? events->InterfaceObjectAt(rect->center()) : nullptr;
  if (!hit || !IsWithin(hit, &control->gameObject())) return;
  Rect r = rect->canvasRect();
  const float pad = 18;
  Rect frame{r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad};
  const Texture* texture = FrameTexture(static_cast<int>(frame.width / 2), static_cast<int>(frame.height / 2));
  if (!texture) return;
  // A slow breath, so the eye finds it without it shouting.
  float breath = 0.5f + 0.5f * static_cast<float>(std::sin(Time::unscaledTime() * 4.0));
  context.DrawTexture(texture->sdl(), frame, {0.75f, 0.95f, 1.0f, 0.7f + 0.3f * breath});
}

}  // namespace engine
