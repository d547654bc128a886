#include "engine/platform/DesktopPurchaseService.h"

#include <random>
#include <sstream>

#include "PurchaseDialog.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"

namespace engine {
namespace {

// Joins two random 32-bit values into one 64-bit hexadecimal number. As part of a transaction
// identifier, it keeps identifiers distinct even if the stored serial starts over.
std::string NewSalt() {
  std::random_device device;
  std::ostringstream out;
  out << std::hex << (static_cast<unsigned long long>(device()) << 32 | device());
  return out.str();
}

}  // namespace

DesktopPurchaseService::DesktopPurchaseService() : DesktopPurchaseService(Options{}) {}

DesktopPurchaseService::DesktopPurchaseService(Options options)
    : options_(std::move(options)),
      startedAt_(Time::realtimeSinceStartup()),
      salt_(NewSalt()),
      self_(std::make_shared<DesktopPurchaseService*>(this)) {}

// Time is resumed only if this service's dialog had suspended it.
DesktopPurchaseService::~DesktopPurchaseService() {
  if (dialog_) Time::SetSuspended(false);
}

// With a start at 10 s and initSeconds of 2, this turns true at 12 s, less the small tolerance. If
// options_.initializes is false, it never does.
bool DesktopPurchaseService::IsInitialized() const {
  return options_.initializes &&
         Time::realtimeSinceStartup() + Time::kDueTolerance >= startedAt_ + options_.initSeconds;
}

std::vector<StoreProduct> DesktopPurchaseService::Catalog() const {
  return IsInitialized() ? options_.products : std::vector<StoreProduct>{};
}

// The pointer refers into options_.products and is valid only while that vector stays unchanged.
const StoreProduct* DesktopPurchaseService::Find(const std::string& productId) const {
  for (const StoreProduct& p : options_.products) {
    if (p.id == productId) return &p;
  }
  return nullptr;
}

// Reports nothing directly: each refusal is queued by Fail and reaches the listener in Poll. If
// all checks pass, the outcome depends on the dialog's Buy or Cancel.
void DesktopPurchaseService::Purchase(const std::string& productId) {
  if (!IsInitialized()) {
    Log::Warning("Store: \"" + productId + "\" cannot be bought before the store has initialised.");
    return Fail(productId, PurchaseFailureReason::Unknown);
  }
  if (dialog_) {
    Log::Warning("Store: \"" + productId + "\" cannot be bought while the purchase of \"" + dialogProduct_ +
                 "\" is open.");
    return Fail(productId, PurchaseFailureReason::Unknown);
  }
  const StoreProduct* product = Find(productId);
  if (!product) return Fail(productId, PurchaseFailureReason::ProductUnavailable);
  // A product with an unconfirmed sale cannot be bought again until Confirm has removed its ledger
  // line.
  for (const auto& [transaction, pendingProduct] : ReadLedger()) {
    if (pendingProduct == productId) return Fail(productId, PurchaseFailureReason::DuplicateTransaction);
  }
  if (!Engine::HasCurrent()) return Fail(productId, PurchaseFailureReason::Unknown);
  WatchEngine();
  std::weak_ptr<DesktopPurchaseService*> weak = self_;
  dialog_ = std::make_unique<PurchaseDialog>(
      *product, [weak] { if (auto self = weak.lock()) (*self)->Buy(); },
      [weak] { if (auto self = weak.lock()) (*self)->Cancel(); });
  dialogProduct_ = productId;
  Time::SetSuspended(true);
}

bool DesktopPurchaseService::Buy() {
  if (!dialog_) return false;
  const std::string product = dialogProduct_;
  CloseDialog();
  if (options_.declinePayments) {
    Fail(product, PurchaseFailureReason::PaymentDeclined);
    return true;
  }
  std::map<std::string, std::string> ledger = ReadLedger();
  const int serial = Prefs().GetInt(kSerialKey, 0) + 1;
  const std::string transaction = "desktop-" + std::to_string(serial) + "-" + salt_;
  ledger[transaction] = product;
  if (!WriteLedger(ledger, serial)) {
    // Nothing of it is kept: this purchase did not happen and is never delivered.
    Log::Error("Store: the purchase of \"" + product + "\" could not be recorded; nothing was charged.");
    Fail(product, PurchaseFailureReason::Unknown);
    return true;
  }
  Log::Info("Store: bought \"" + product + "\" as " + transaction + ".");
  return true;
}

bool DesktopPurchaseService::Cancel() {
  if (!dialog_) return false;
  const std::string product = dialogProduct_;
  CloseDialog();
  Fail(product, PurchaseFailureReason::UserCancelled);
  return true;
}

void DesktopPurchaseService::Confirm(const std::string& transactionId) {
  std::map<std::string, std::string> ledger = ReadLedger();
  if (ledger.erase(transactionId) == 0) {
    Log::Warning("Store: confirming " + transactionId + ", which is not pending; ignored.");
    return;
  }
  if (!WriteLedger(ledger, Prefs().GetInt(kSerialKey, 0))) {
    // Still pending, and already handed over: delivered again at the next launch, not at every frame.
    Log::Error("Store: the confirmation of " + transactionId + " could not be saved; it will be delivered again.");
    return;
  }
  delivered_.erase(transactionId);
}

void DesktopPurchaseService::Poll() {
  if (!listener_) return;
  // Failures first, in order; then every pending completion not yet handed over.
  std::vector<std::function<void(PurchaseListener&)>> due;
  due.swap(queue_);
  for (auto& notify : due) {
    if (!listener_) break;
    notify(*listener_);
  }
  // Only this service writes the ledger: once every line in it was handed
  // over, nothing is read again until it writes or the listener changes.
  if (!IsInitialized() || ledgerHandedOver_) return;
  // A purchase counts as done only once the store keeps its record (a
  // browser's storage takes it a moment after the write).
  if (!Prefs().Kept(ledgerCommit_)) return;
  ledgerHandedOver_ = true;
  for (const auto& [transaction, product] : ReadLedger()) {
    if (!listener_) {
      ledgerHandedOver_ = false;
      break;
    }
    if (delivered_.count(transaction)) continue;
    delivered_.insert(transaction);
    listener_->OnPurchaseComplete({product, transaction});
  }
}

std::map<std::string, std::string> DesktopPurchaseService::ReadLedger() const {
  // One "transaction=product" a line.
  std::map<std::string, std::string> ledger;
  std::istringstream in(Prefs().GetString(kPendingKey, ""));
  std::string line;
  while (std::getline(in, line)) {
    const size_t eq = line.find('=');
    // Both sides of the first "=" must be non-empty. "t=p" is accepted; "t", "=p" and "t=" are
    // skipped.
    if (eq == std::string::npos || eq == 0 || eq + 1 == line.size()) {
      Log::Warning("Store: a damaged ledger line \"" + line + "\" was skipped.");
      continue;
    }
    ledger[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return ledger;
}

bool DesktopPurchaseService::WriteLedger(const std::map<std::string, std::string>& ledger, int serial) {
  std::string text;
  for (const auto& [transaction, product] : ledger) text += transaction + "=" + product + "\n";
  ledgerHandedOver_ = false;
  WriteBatch batch;
  batch.SetString(kPendingKey, text).SetInt(kSerialKey, serial);
  // All or nothing, in memory too: a ledger line that is not on the disk must
  // not be delivered this session and then vanish at the next.
  if (!Prefs().CommitOrDiscard(batch)) return false;
  ledgerCommit_ = Prefs().LastCommit();
  return true;
}

// Shared end of Buy and Cancel. Moving the dialog out first makes dialog_ empty, so a second click
// finds nothing to act on.
void DesktopPurchaseService::CloseDialog() {
  // The dialog may be inside its own button's click: it goes at the end of the frame.
  std::unique_ptr<PurchaseDialog> dialog = std::move(dialog_);
  if (dialog && Engine::HasCurrent()) dialog->DetachForDestroy();
  dialogProduct_.clear();
  Time::SetSuspended(false);
}

void DesktopPurchaseService::Fail(const std::string& productId, PurchaseFailureReason reason) {
  queue_.push_back([productId, reason](PurchaseListener& l) { l.OnPurchaseFailed(productId, reason); });
}

// Registers one shutdown callback per engine, which clears an open dialog and resumes time. The
// purchase then ends without a notification.
void DesktopPurchaseService::WatchEngine() {
  if (!Engine::HasCurrent() || hookedEngine_ == &Engine::Current()) return;
  hookedEngine_ = &Engine::Current();
  std::weak_ptr<DesktopPurchaseService*> weak = self_;
  hookedEngine_->AtShutdown([weak] {
    auto self = weak.lock();
    if (!self) return;
    DesktopPurchaseService& service = **self;
    service.hookedEngine_ = nullptr;
    if (service.dialog_) {
      service.dialog_.reset();  // its objects went with the engine
      service.dialogProduct_.clear();
      Time::SetSuspended(false);
    }
  });
}

}  // namespace engine
