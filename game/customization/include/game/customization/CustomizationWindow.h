// CustomizationWindow: the skin store - a stick, a puck and a background page
// behind three tabs - and the two players' stick choices for two-player
// matches (kept for the run only).
//
// Contract:
// - On creation it builds the three pages from their configured items and
//   then lays the stored states from "CustomizationStore" over them: any
//   member order, missing categories, lists shorter or longer than a page (the
//   extra elements are ignored, the cells past the list keep their configured
//   state). A stored element replaces the cell's model whole, so its stored
//   price is what the cell shows; buying still charges the configured price.
// - A stored text that is not JSON of the store's form is reported in one
//   error line naming the key, copied under "CustomizationStore.unreadable-
//   <local date and time>" so nothing bought vanishes without a trace, and
//   every page keeps its configured items; the next save replaces it.
// - The store is written (Save) when the game loses focus, is paused or quits,
//   whenever the screen's object is disabled, and with every purchase: the
//   diamonds spent and the unlocked item reach the preference store in one
//   transaction, so a process killed at any moment keeps both or neither.
// - The screen is built active so that its pages exist before any skin applier
//   reads them; once created it stays out of sight until opened.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "game/customization/CustomizationType.h"
#include "game/customization/PageView.h"
#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck {

class CustomizationWindow : public WindowPopup {
 public:
  static constexpr const char* CustomizationStoreKey = "CustomizationStore";

  // Designer values, then the stick chooser's: the sticks of players 1 and 2
  // in two-player matches.
  int32_t Player1Stick = 0;
  int32_t Player2Stick = 0;
  // Designer data: one tab per page, in the order stick, puck, background.
  std::vector<engine::Ref<engine::Toggle>> pageTabs;
  PageView stickPageView;
  PageView puckPageView;
  PageView backgroundPageView;

  // Turns on the tab of `page` (clamped to the tabs there are), then opens.
  void OpenWindow(CustomizationType page);
  void OpenWindow() override;
  void CloseWindow() override;
  // The back button: click, close, back to the main menu.
  void Button_Back();
  // Per stick cell, in order: true when that stick is not locked.
  std::vector<bool> GetUnlockedSticks() const;
  // The page of `type`.
  const PageView& Page(CustomizationType type) const;

  void OnCreate() override;
  void OnDisable() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void SetActivePage(int32_t index);
  void Load();
  // Writes the three pages under CustomizationStoreKey; false (logged) if the store refused.
  bool Save();
  // The customization store as it is once item `index` of the `type` page,
  // just unlocked, is chosen: written in one commit with the purchase's debit.
  engine::WriteBatch PurchaseRecord(CustomizationType type, int32_t index) const;
  PageView& MutablePage(CustomizationType type);
  bool created_ = false;
};

}  // namespace Quillon::Glidepuck
