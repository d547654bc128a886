// DesktopPurchaseService: the store's purchase service on a desktop, where
// there is no store - the game's own stand-in, with no money involved.
//
// Contract:
// - Initialisation completes `initSeconds` of real time after the service is
//   made, or never (`initializes` false, as with no connection).
// - Purchase of a product in the catalog opens the purchase dialog
//   (PurchaseDialog) over the game; while it shows, the game is suspended
//   (game time stands still). Buy records the purchase in the ledger, Cancel
//   (or Esc) fails it as UserCancelled. `declinePayments` makes Buy fail as
//   PaymentDeclined. A product not in the catalog fails as
//   ProductUnavailable, a product with an unconfirmed purchase as
//   DuplicateTransaction, a purchase while one is open or before
//   initialisation as Unknown.
// - The ledger of unconfirmed purchases lives in the preference store
//   (Prefs()), written all or nothing, so a purchase paid and not confirmed
//   survives the process and is delivered again once the next instance has
//   initialised. A Buy whose ledger line cannot be saved (a full disk, a file
//   locked by another program) is not a purchase: it fails as Unknown and is
//   never delivered. A confirmation that cannot be saved leaves the purchase
//   pending, delivered again at the next launch. Transaction ids are "desktop-<serial>-<salt>", the serial
//   kept in the ledger too.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/PurchaseService.h"

namespace engine {

class Engine;
class PurchaseDialog;

class DesktopPurchaseService : public PurchaseService {
 public:
  struct Options {
    // false: the store never answers (as with no connection).
    bool initializes = true;
    // Real seconds from creation to the end of initialisation. A desktop has
    // no store to reach, so it is ready at once; tests set a delay (0.2..2).
    float initSeconds = 0.0f;
    // Every Buy in the dialog fails as PaymentDeclined.
    bool declinePayments = false;
    // What the stand-in sells: the program's catalogue (from its designer data).
    std::vector<StoreProduct> products = {};
  };

  // The preference keys of the ledger: the pending purchases and the serial.
  static constexpr const char* kPendingKey = "store_ledger.pending";
  static constexpr const char* kSerialKey = "store_ledger.serial";

  DesktopPurchaseService();
  explicit DesktopPurchaseService(Options options);
  ~DesktopPurchaseService() override;
  DesktopPurchaseService(const DesktopPurchaseService&) = delete;
  DesktopPurchaseService& operator=(const DesktopPurchaseService&) = delete;

  bool IsInitialized() const override;
  std::vector<StoreProduct> Catalog() const override;
  void SetListener(PurchaseListener* listener) override {
    listener_ = listener;
    ledgerHandedOver_ = false;
  }
  void Purchase(const std::string& productId) override;
  void Confirm(const std::string& transactionId) override;
  size_t PendingCount() const override { return ReadLedger().size(); }
  void Poll() override;

  // The dialog shows now.
  bool DialogOpen() const { return dialog_ != nullptr; }
  // Answers the dialog as its buttons do; false when none shows.
  bool Buy();
  bool Cancel();

 private:
  // transaction id -> product id, as stored.
  std::map<std::string, std::string> ReadLedger() const;
  bool WriteLedger(const std::map<std::string, std::string>& ledger, int serial);
  const StoreProduct* Find(const std::string& productId) const;
  void CloseDialog();
  void Fail(const std::string& productId, PurchaseFailureReason reason);
  void WatchEngine();

  Options options_;
  double startedAt_;  // realtimeSinceStartup at creation
  std::string salt_;
  PurchaseListener* listener_ = nullptr;
  std::unique_ptr<PurchaseDialog> dialog_;
  std::string dialogProduct_;
  std::vector<std::function<void(PurchaseListener&)>> queue_;
  std::set<std::string> delivered_;  // completions handed over by this instance
  bool ledgerHandedOver_ = false;     // every ledger line was delivered and the ledger is unchanged since
  uint64_t ledgerCommit_ = 0;         // the store's mark of the latest ledger write (PreferenceStore::Kept)
  Engine* hookedEngine_ = nullptr;
  std::shared_ptr<DesktopPurchaseService*> self_;
};

}  // namespace engine
