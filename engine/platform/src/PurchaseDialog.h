// PurchaseDialog: the store's confirmation the desktop stand-in shows over
// the game - a dark backdrop that takes every press, a card naming the
// product and its price, and Buy and Cancel (Esc and B cancel).
//
// The dialog is a root of the persistent scene, so it is drawn (and hit)
// after everything the loaded scene holds. Objects, for scripts and tests:
//   PurchaseDialog/{Backdrop, Card/{GlassLeft, GlassMiddle, GlassRight, Kicker, Title, Price, Note}, Button_Buy/Caption,
//                  Button_Cancel/Caption}
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/platform/PurchaseService.h"

namespace engine {

class SceneObject;

class PurchaseDialog {
 public:
  // Builds the dialog in the running engine; `onBuy` / `onCancel` run when
  // their button is tapped (the owner then closes the dialog).
  PurchaseDialog(const StoreProduct& product, std::function<void()> onBuy, std::function<void()> onCancel);
  ~PurchaseDialog();
  PurchaseDialog(const PurchaseDialog&) = delete;
  PurchaseDialog& operator=(const PurchaseDialog&) = delete;

  // Lets the dialog go at the end of the frame (safe inside its own button's
  // click); the destructor then leaves it alone.
  void DetachForDestroy();

 private:
  Ref<SceneObject> root_;
};

}  // namespace engine
