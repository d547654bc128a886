#include "game/screens/FirstMatchHint.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/UiRect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/input/LastInput.h"
#include "engine/render/Camera.h"
#include "game/foundation/PrefsX.h"
#include "game/match/Gamefield.h"
#include "game/match/Player.h"
#include "game/screens/ScreenFlow.h"

namespace Quillon::Glidepuck {
namespace {

using Quillon::Utils::PrefsX;
using Kind = engine::LastInput::Kind;

// The ghost's round trip (seconds), how far it sways to each side and reaches forward (reference pixels).
constexpr double kGhostPeriod = 2.4;
constexpr float kGhostSway = 170, kGhostReach = 110;
// The card fades in over this long (seconds of unscaled time).
constexpr double kFadeIn = 0.35;

Player* StrikerOf(PlayerSide side) {
  Gamefield* field = Gamefield::Instance().Get();
  if (!field) return nullptr;
  BasePlayer* striker = side == PlayerSide::Bottom ? field->playerBottom.Get() : field->playerTop.Get();
  return dynamic_cast<Player*>(striker);
}

Kind InputInHand() {
  Kind kind = engine::LastInput::kind();
  if (kind != Kind::None) return kind;
  // Nothing used yet: a finger where the device has a touch screen, else the mouse.
  return SDL_GetNumTouchDevices() > 0 ? Kind::Touch : Kind::Mouse;
}

}  // namespace

void FirstMatchHint::ShowAgain() {
  PrefsX::SetInt(SeenKey, 0);
  for (FirstMatchHint* hint : engine::Engine::Current().FindAll<FirstMatchHint>()) hint->askedAgain = true;
}

std::string FirstMatchHint::Instructions(PlayerSide side, bool twoPlayers) {
  const bool bottom = side == PlayerSide::Bottom;
  switch (InputInHand()) {
    case Kind::Keys:
      if (!twoPlayers) return "Steer it with W A S D or the arrow keys";
      return bottom ? "Steer it with W A S D" : "Steer it with the arrow keys";
    case Kind::Controller:
      if (!twoPlayers) return "Steer it with the left stick";
      return bottom ? "Steer it with controller 1's left stick" : "Steer it with controller 2's left stick";
    case Kind::Mouse: return "Hold the left mouse button on it and drag";
    case Kind::Touch:
    case Kind::None: break;
  }
  return "Drag it with your finger";
}

void FirstMatchHint::Place(const Player& striker) {
  engine::UiRect* rect = root ? root->GetComponent<engine::UiRect>() : nullptr;
  const engine::Camera* camera = engine::Camera::main();
  if (!rect || !camera) return;
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->anchoredPosition = camera->WorldToScreenPoint(striker.startPosition);
  // The top player reads it from the top edge.
  const float turn = side == PlayerSide::Top ? -1.0f : 1.0f;
  root->transform().SetLocalScale({turn, turn, 1});
}

void FirstMatchHint::OnFrame() {
  ScreenFlow* flow = ScreenFlow::Instance();
  Player* striker = StrikerOf(side);
  const bool twoPlayers = flow && flow->gameType == GameType::PlayerVsPlayer;
  const bool speaksHere = striker && (side == PlayerSide::Bottom || twoPlayers);
  if (striker != shownFor.Get() || askedAgain) {
    // A new match (or the help asked for it): up until this striker is touched.
    shownFor = striker;
    shown = speaksHere && (askedAgain || PrefsX::GetInt(SeenKey, 0) == 0);
    askedAgain = false;
    if (shown) {
      shownKind = -1;
      steersAtShow = striker->steers();
      shownAt = engine::Time::unscaledTime();
      Place(*striker);
    }
  }
  if (shown && (!speaksHere || striker->steers() > steersAtShow)) {
    shown = false;
    if (speaksHere) PrefsX::SetInt(SeenKey, 1);
  }
  const bool visible = shown && flow && flow->hudState == HudState::Play;
  engine::SceneObject* card = root.Get();
  if (!card) return;
  if (card->activeSelf() != visible) card->SetActive(visible);
  if (!visible) return;

  // Written again only when the input in hand changes, not every frame.
  const int kind = static_cast<int>(engine::LastInput::kind());
  if (engine::TextLabel* text = line.Get(); text && kind != shownKind) {
    text->text = Instructions(side, twoPlayers);
    shownKind = kind;
  }
  const double since = engine::Time::unscaledTime() - shownAt;
  if (auto* group = card->GetComponent<engine::CanvasGroup>()) {
    group->alpha = static_cast<float>(std::min(1.0, since / kFadeIn));
  }
  if (engine::UiRect* g = ghost ? ghost->GetComponent<engine::UiRect>() : nullptr) {
    // Side to side and forward to the centre line and back: the ways a striker goes.
    const double phase = 2 * 3.14159265358979 * since / kGhostPeriod;
    g->anchoredPosition = {kGhostSway * static_cast<float>(std::sin(phase)),
                           -kGhostReach * static_cast<float>(0.5 - 0.5 * std::cos(2 * phase))};
  }
}

}  // namespace Quillon::Glidepuck
