#include "game/effects/EffectManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/ScaleTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/TextLabel.h"

using engine::Ref;
using engine::SceneObject;
using engine::UiRect;
using engine::Vec2;
using engine::Vec3;

// What a landing needs, kept apart from the manager. The item and target are Refs because either
// object may be destroyed during the flight; Land asks them again before use.
struct EffectManager::Flight {
  Ref<SceneObject> item;
  Ref<SceneObject> target;
  bool needScalingTarget = false;
  std::function<void()> endAction;
  bool landed = false;
};

namespace {

// A uniformly random point inside the unit circle.
Vec2 RandomDiscPoint() {
  // Points are drawn from the square around the circle and redrawn when they fall outside it.
  // About 79% pass (pi / 4), so the loop seldom runs more than a few times, and the density stays
  // even across the disc.
  for (;;) {
    Vec2 p{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

// Product of the scales of the interface ancestors of `object` (what its layout passes through).
Vec2 AncestorScale(const SceneObject& object) {
  Vec2 scale{1, 1};
  for (const SceneObject* p = object.parent(); p; p = p->parent()) {
    // Parents without a UiRect add no factor, and the object's own scale is left out because the
    // walk starts at its parent.
    if (!p->GetComponent<UiRect>()) continue;
    Vec3 s = p->transform().localScale();
    scale = {scale.x * s.x, scale.y * s.y};
  }
  return scale;
}

// Moves `rect` so that its centre lies at canvas point `point`.
void PlaceCentre(UiRect& rect, Vec2 point) {
  Vec2 scale = AncestorScale(rect.gameObject());
  if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return;  // collapsed parent: nowhere to go
  Vec2 centre = rect.center();
  // The gap is measured on the canvas but anchoredPosition is in the parent's scaled units, hence
  // the division: a centre at 100, a point at 160 and a scale of 2 move it by 30.
  rect.anchoredPosition += Vec2{(point.x - centre.x) / scale.x, (point.y - centre.y) / scale.y};
}

// Canvas position of an interface object: its UiRect centre.
Vec2 CanvasPosition(SceneObject& object) {
  if (UiRect* rect = object.GetComponent<UiRect>()) return rect->center();
  return object.transform().position().xy();
}

void Pulse(SceneObject& target) {
  auto pulse = std::make_unique<engine::Sequence>();
  const float up = EffectManager::kPulseScale;
  pulse->Append(std::make_unique<engine::ScaleTween>(target.transform(), Vec3{up, up, up},
                                                     EffectManager::kPulseHalfSeconds));
  // The way back ends at scale 1, not at the scale the target had before the pulse.
  pulse->Append(std::make_unique<engine::ScaleTween>(target.transform(), Vec3{1, 1, 1},
                                                     EffectManager::kPulseHalfSeconds));
  engine::PlayTween(std::move(pulse));
}

}  // namespace

void EffectManager::Land(Flight& flight) {
  if (flight.landed) return;
  // Set before anything else runs, so a call that comes back here from the end action returns at
  // once.
  flight.landed = true;
  if (flight.needScalingTarget) {
    if (SceneObject* target = flight.target.Get()) Pulse(*target);
  }
  // Moved out first: the action may start another flight or end this one's owner.
  std::function<void()> endAction = std::move(flight.endAction);
  // A moved-from std::function may still hold something, so it is emptied explicitly.
  flight.endAction = nullptr;
  if (endAction) endAction();
  if (SceneObject* item = flight.item.Get()) engine::Destroy(*item);
}

void EffectManager::FlyItemUI(EffectParametrs parametrs) {
  std::erase_if(flights_, [](const std::shared_ptr<Flight>& f) { return f->landed; });

  auto flight = std::make_shared<Flight>();
  flight->target = parametrs.target;
  flight->needScalingTarget = parametrs.needScalingTarget;
  flight->endAction = std::move(parametrs.endAction);

  auto sequence = std::make_unique<engine::Sequence>();
  sequence->SetUpdate(true);
  std::function<void()> startAction = std::move(parametrs.startAction);
  sequence->AppendCallback([startAction] {
    if (startAction) startAction();
  });

  const float s = UiCanvas.scaleFactor;
  const float zc = UiCanvas.object ? UiCanvas.object->transform().position().z : 0.0f;
  const Vec2 d1 = RandomDiscPoint();
  const Vec3 p0{parametrs.source.x + d1.x * s, parametrs.source.y + d1.y * s, zc};

  SceneObject* parent = parentContainer ? &parentContainer->gameObject() : nullptr;
  SceneObject* item = engine::Instantiate(UIAniationItemPrefab, parent, p0, 0);
  engine::TextLabel* label = item ? item->GetComponentInChildren<engine::TextLabel>(true) : nullptr;
  UiRect* moved = label ? label->gameObject().GetComponent<UiRect>() : nullptr;
  if (!item) {
    engine::Log::Error("EffectManager: no flying item template is set; \"" + parametrs.text +
                       "\" arrives without showing");
  } else if (!label || !moved) {
    engine::Log::Error("EffectManager: the flying item \"" + item->name +
                       "\" has no text label on an interface rect; it arrives without moving");
  }
  if (item) {
    flight->item = item;
    item->transform().SetLocalScale({1, 1, 1});
  }
  if (label) label->text = parametrs.text;

  if (moved) {
    PlaceCentre(*moved, p0.xy());
    const Vec3 a{moved->center().x, moved->center().y, zc};
    Vec3 c = a;
    if (SceneObject* target = parametrs.target.Get()) {
      Vec2 t = CanvasPosition(*target);
      c = {t.x, t.y, zc};
    } else {
      engine::Log::Warning("EffectManager: the flying item \"" + parametrs.text + "\" has no target; it lands where it started");
    }
    const Vec2 d2 = RandomDiscPoint();
    const Vec2 d3 = RandomDiscPoint();
    const Vec3 b{(a.x + c.x) * 0.5f + d2.x * s, (a.y + c.y) * 0.5f + d3.y * s, zc};
    Ref<UiRect> rect(moved);
    auto path = std::make_unique<engine::PathTween>(
        moved->gameObject(),
        [rect](const Vec3& p) {
          if (UiRect* r = rect.Get()) PlaceCentre(*r, p.xy());
        },
        std::vector<Vec3>{a, b, c}, kFlightSeconds, kPathResolution);
    sequence->Insert(0, std::move(path));
    if (item && parametrs.arrivalScale != 1.0f) {
      const float a = parametrs.arrivalScale;
      sequence->Insert(0, std::make_unique<engine::ScaleTween>(item->transform(), Vec3{a, a, 1}, kFlightSeconds));
    }
  }

  // The arrival belongs to the timeline, after the path's last pose: the path
  // stops silently with its item, the arrival does not.
  sequence->InsertCallback(kFlightSeconds, [flight] { Land(*flight); });
  flights_.push_back(flight);
  engine::PlayTween(std::move(sequence));
}

size_t EffectManager::flightsInTheAir() const {
  return static_cast<size_t>(
      std::count_if(flights_.begin(), flights_.end(), [](const std::shared_ptr<Flight>& f) { return !f->landed; }));
}

void EffectManager::OnApplicationQuit() {
  // Rewards of flights still in the air are credited now, while the scene is whole.
  std::vector<std::shared_ptr<Flight>> flights = std::move(flights_);
  flights_.clear();
  // Walks a list of its own, because an end action may call FlyItemUI, which changes flights_.
  for (auto& flight : flights) Land(*flight);
}
