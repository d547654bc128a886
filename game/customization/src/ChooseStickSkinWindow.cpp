#include "game/customization/ChooseStickSkinWindow.h"

#include <algorithm>

#include "SkinSource.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/audio/SoundManager.h"

namespace Quillon::Glidepuck {

CustomizationWindow* ChooseStickSkinWindow::Store() { return TheCustomizationWindow(); }

int32_t ChooseStickSkinWindow::CountSticks() const {
  CustomizationWindow* store = Store();
  return store ? store->Page(CustomizationType::Stick).CountItems() : 0;
}

int32_t ChooseStickSkinWindow::PlayerStick(Player player) const {
  CustomizationWindow* store = Store();
  if (!store) return 0;
  return player == Player::One ? store->Player1Stick : store->Player2Stick;
}

void ChooseStickSkinWindow::SetPlayerStick(Player player, int32_t value) {
  CustomizationWindow* store = Store();
  if (!store) return;
  // With 5 sticks a value of 7 becomes 4. The inner max keeps the upper bound at 0 for an empty
  // page, because std::clamp needs a low bound no greater than the high one.
  value = std::clamp(value, 0, std::max(CountSticks() - 1, 0));
  (player == Player::One ? store->Player1Stick : store->Player2Stick) = value;
}

// `from` itself is not tested. With unlocked flags {1, 0, 1, 1} and from = 2, index 1 is passed
// over and 0 is returned; from 0 the loop does not run and the result is -1.
int32_t ChooseStickSkinWindow::SearchPrevious(int32_t from) const {
  for (int32_t i = from - 1; i >= 0; --i) {
    if (static_cast<size_t>(i) < unlockedIndexSkins.size() && unlockedIndexSkins[static_cast<size_t>(i)]) return i;
  }
  return -1;
}

int32_t ChooseStickSkinWindow::SearchNext(int32_t from) const {
  for (int32_t i = std::max(from + 1, 0); i < CountSticks(); ++i) {
    // A stick beyond the end of the unlocked list counts as locked.
    if (static_cast<size_t>(i) < unlockedIndexSkins.size() && unlockedIndexSkins[static_cast<size_t>(i)]) return i;
  }
  return -1;
}

void ChooseStickSkinWindow::OpenWindow() {
  CustomizationWindow* store = Store();
  unlockedIndexSkins = store ? store->GetUnlockedSticks() : std::vector<bool>{};
  if (engine::SceneObject* note = ownedNote.Get()) {
    note->SetActive(std::count(unlockedIndexSkins.begin(), unlockedIndexSkins.end(), true) < 2);
  }
  UpdateView(Player::One);
  UpdateView(Player::Two);
  WindowPopup::OpenWindow();
}

void ChooseStickSkinWindow::UpdateView(Player player) {
  CustomizationWindow* store = Store();
  const int32_t stick = PlayerStick(player);
  engine::Image* preview = (player == Player::One ? stickSkin_P1 : stickSkin_P2).Get();
  if (preview && store) {
    // Player 2 on player 1's stick sees it as the table will show it: in the top side's colour.
    const PageView& page = store->Page(CustomizationType::Stick);
    const bool rival = player == Player::Two && stick == PlayerStick(Player::One);
    const engine::Texture* picture = rival ? page.GetRivalSprite(stick) : page.GetRealObjSprite(stick);
    preview->texture = picture ? picture->sdl() : nullptr;
  }
  engine::Button* previous = (player == Player::One ? p1PrevButton : p2PrevButton).Get();
  engine::Button* next = (player == Player::One ? p1NextButton : p2NextButton).Get();
  auto enable = [](engine::Button* arrow, bool usable) {
    if (!arrow) return;
    arrow->interactable = usable;
    // The face alone dims on its own; the glyph on it too.
    if (auto* group = arrow->gameObject().GetComponent<engine::CanvasGroup>()) group->alpha = usable ? 1.0f : 0.3f;
  };
  enable(previous, SearchPrevious(stick) != -1);
  enable(next, SearchNext(stick) != -1);
}

void ChooseStickSkinWindow::Step(Player player, bool next) {
  SoundManager::Instance()->PlayMenuClickSound();
  const int32_t from = PlayerStick(player);
  int32_t found = next ? SearchNext(from) : SearchPrevious(from);
  if (found != -1) SetPlayerStick(player, found);
  UpdateView(player);
  // Player 2's preview changes colour as player 1 comes onto or leaves their stick.
  if (player == Player::One) UpdateView(Player::Two);
}

void ChooseStickSkinWindow::Button_PrevSkin_P1() { Step(Player::One, false); }
void ChooseStickSkinWindow::Button_NextSkin_P1() { Step(Player::One, true); }
void ChooseStickSkinWindow::Button_PrevSkin_P2() { Step(Player::Two, false); }
void ChooseStickSkinWindow::Button_NextSkin_P2() { Step(Player::Two, true); }
void ChooseStickSkinWindow::Button_Back() { ClickCloseAndGo(HudState::ChooseMode); }
void ChooseStickSkinWindow::Button_Next() { ClickCloseAndGo(HudState::NumberOfGoals); }

}  // namespace Quillon::Glidepuck
