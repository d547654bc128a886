// The desktop store: the purchase dialog over a suspended game, taken by its
// Buy and Cancel buttons; each failure by name; a ledger in the preference
// store that delivers an unconfirmed purchase again to the next instance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/UiRect.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopPurchaseService.h"
#include "engine/platform/FakePurchaseService.h"
#include "engine/platform/PurchasePump.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

// Notifications as lines: "complete:coin_pack1:<id>", "failed:coin_pack1:UserCancelled".
struct Recorder : PurchaseListener {
  std::vector<std::string> heard;
  std::vector<StorePurchase> completed;
  void OnPurchaseComplete(const StorePurchase& p) override {
    // The whole purchase is kept because the text line holds the product id alone; tests that need
    // a transaction id read it from `completed`.
    completed.push_back(p);
    heard.push_back("complete:" + p.productId);
  }
  void OnPurchaseFailed(const std::string& product, PurchaseFailureReason reason) override {
    heard.push_back("failed:" + product + ":" + PurchaseFailureReasonName(reason));
  }
};

const std::vector<StoreProduct> kCatalog = {
    {"coin_pack1", "100 Coins", "$0.99"}, {"coin_pack2", "550 Coins", "$4.99"}, {"coin_pack3", "1400 Coins", "$9.99"}};

class DesktopPurchaseServiceTest : public ::testing::Test {
 protected:
  DesktopPurchaseServiceTest() {
    Input::Reset();
    InstallPrefs(nullptr);
    engine.AddSystem(&events);
    engine.AddSystem(&pump);
  }
  ~DesktopPurchaseServiceTest() override {
    PurchaseService::DropInstance();
    PurchaseService::SetFactory(nullptr);
    InstallPrefs(nullptr);
    Input::Reset();
  }
  // A fresh shared instance, initialised at once, listened to by `heard`.
  DesktopPurchaseService& Open(DesktopPurchaseService::Options options = {}) {
    PurchaseService::DropInstance();
    options.initSeconds = 0;
    options.products = kCatalog;
    PurchaseService::SetFactory([options] { return std::make_unique<DesktopPurchaseService>(options); });
    auto& service = static_cast<DesktopPurchaseService&>(PurchaseService::Instance());
    service.SetListener(&heard);
    return service;
  }
  void Tap(const std::string& path) {
    SceneObject* object = engine.FindObjectByPath(path);
    ASSERT_NE(object, nullptr) << path;
    const Vec2 at = object->GetComponent<UiRect>()->center();
    Input::Queue({PointerEvent::Kind::Down, 0, at});
    engine.RunFrame();
    Input::Queue({PointerEvent::Kind::Up, 0, at});
    engine.RunFrame();
  }
  std::string TextAt(const std::string& path) {
    SceneObject* object = engine.FindObjectByPath(path);
    return object ? object->GetComponent<TextLabel>()->text : "<missing " + path + ">";
  }
  bool DialogShown() { return engine.FindObjectByPath("PurchaseDialog") != nullptr; }
  // Where an object's rect lands in a 540 x 960 output (half the canvas).
  SDL_Rect PixelsOf(const std::string& path) {
    SceneObject* object = engine.FindObjectByPath(path);
    if (!object) return {};
    const Rect r = object->GetComponent<UiRect>()->canvasRect();
    return {static_cast<int>(r.x / 2), static_cast<int>(r.y / 2), static_cast<int>(r.width / 2), static_cast<int>(r.height / 2)};
  }

  Engine engine;
  EventSystem events;
  PurchasePump pump;
  Recorder heard;
};

TEST_F(DesktopPurchaseServiceTest, BuyInTheDialogCompletesOnceWithAUniqueTransactionWhileTheGameWaits) {
  DesktopPurchaseService& store = Open();
  engine.RunFrame();
  ASSERT_EQ(store.Catalog().size(), 3u);
  store.Purchase("coin_pack2");
  engine.RunFrame();
  ASSERT_TRUE(DialogShown());
  EXPECT_EQ(TextAt("PurchaseDialog/Card/Title"), "550 Coins");
  EXPECT_EQ(TextAt("PurchaseDialog/Card/Price"), "$4.99");
  const double gameTime = Time::time();
  engine.RunFrames(30);
  EXPECT_EQ(Time::time(), gameTime) << "the game is paused under the dialog";
  EXPECT_TRUE(heard.heard.empty());

  Tap("PurchaseDialog/Button_Buy");
  engine.RunFrames(2);
  EXPECT_FALSE(DialogShown());
  EXPECT_GT(Time::time(), gameTime);
  ASSERT_EQ(heard.heard, (std::vector<std::string>{"complete:coin_pack2"}));
  EXPECT_EQ(store.PendingCount(), 1u);

  // Bought again once confirmed: a new transaction id.
  const std::string first = heard.completed[0].transactionId;
  store.Confirm(first);
  EXPECT_EQ(store.PendingCount(), 0u);
  store.Purchase("coin_pack2");
  engine.RunFrame();
  Tap("PurchaseDialog/Button_Buy");
  engine.RunFrames(2);
  ASSERT_EQ(heard.completed.size(), 2u);
  EXPECT_NE(heard.completed[1].transactionId, first);
}

TEST_F(DesktopPurchaseServiceTest, TheDialogsCardIsOneWholeGlassPanel) {
  Renderer renderer(540, 960);
  engine.AddSystem(&renderer);
  DesktopPurchaseService& store = Open();
  engine.RunFrame();
  store.Purchase("coin_pack1");
  engine.RunFrames(30);
  ASSERT_TRUE(DialogShown());
  const SDL_Rect card = PixelsOf("PurchaseDialog/Card");
  ASSERT_GT(card.w, 200);
  auto differ = [](Color32 a, Color32 b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); };
  // Left and right alike, rounded ends and glow included, where nothing is written on it.
  const int middle = card.x + card.w / 2;
  for (int y : {card.y - 8, card.y + 2, card.y + 20, card.y + 40, card.y + card.h - 20, card.y + card.h + 4}) {
    for (int dx = 0; dx < card.w / 2 + 12; ++dx) {
      ASSERT_LE(differ(renderer.PixelAt(middle - 1 - dx, y), renderer.PixelAt(middle + dx, y)), 1) << dx << "," << y;
    }
  }
  // And across its inside, between its small print and the buttons, its light is one colour: no seam between parts.
  const SDL_Rect note = PixelsOf("PurchaseDialog/Card/Note"), cancel = PixelsOf("PurchaseDialog/Button_Cancel");
  const int y = (note.y + note.h + cancel.y) / 2;
  for (int x = card.x + 24; x < card.x + card.w - 24; ++x) {
    ASSERT_LE(differ(renderer.PixelAt(x, y), renderer.PixelAt(middle, y)), 1) << x << "," << y;
  }
}

// A store whose writes are kept a while after they return, as a browser's
// storage takes its copies: the test says how far they are kept.
struct LaterKeptStore : MemoryPreferenceStore {
  bool CommitOrDiscard(const WriteBatch& batch) override {
    if (!MemoryPreferenceStore::CommitOrDiscard(batch)) return false;
    ++commits;
    return true;
  }
  uint64_t LastCommit() const override { return commits; }
  bool Kept(uint64_t commit) const override { return commit <= keptUpTo; }
  uint64_t commits = 0, keptUpTo = 0;
};

TEST_F(DesktopPurchaseServiceTest, APurchaseIsReportedDoneOnlyOnceTheStoreKeepsItsRecord) {
  auto owned = std::make_unique<LaterKeptStore>();
  LaterKeptStore& store = *owned;
  InstallPrefs(std::move(owned));
  DesktopPurchaseService& service = Open();
  engine.RunFrame();
  service.Purchase("coin_pack1");
  engine.RunFrame();
  Tap("PurchaseDialog/Button_Buy");
  engine.RunFrames(10);
  EXPECT_EQ(service.PendingCount(), 1u) << "recorded";
  EXPECT_TRUE(heard.heard.empty()) << "not reported before the record is kept";
  store.keptUpTo = store.commits;
  engine.RunFrame();
  EXPECT_EQ(heard.heard, (std::vector<std::string>{"complete:coin_pack1"}));
}

TEST_F(DesktopPurchaseServiceTest, EachWayAPurchaseFailsIsHeardByItsReasonAndLeavesNothingPending) {
  {
    SCOPED_TRACE("cancel");
    DesktopPurchaseService& store = Open();
    store.Purchase("coin_pack1");
    engine.RunFrame();
    Tap("PurchaseDialog/Button_Cancel");
    engine.RunFrame();
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(heard.heard.back(), "failed:coin_pack1:UserCancelled");
    EXPECT_EQ(store.PendingCount(), 0u);
  }
  {
    SCOPED_TRACE("declined");
    DesktopPurchaseService::Options options;
    options.declinePayments = true;
    DesktopPurchaseService& store = Open(options);
    store.Purchase("coin_pack1");
    engine.RunFrame();
    Tap("PurchaseDialog/Button_Buy");
    engine.RunFrame();
    EXPECT_EQ(heard.heard.back(), "failed:coin_pack1:PaymentDeclined");
    EXPECT_EQ(store.PendingCount(), 0u);
  }
  {
    SCOPED_TRACE("not for sale, duplicate, not initialised");
    DesktopPurchaseService& store = Open();
    store.Purchase("coin_pack9");
    engine.RunFrame();
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(heard.heard.back(), "failed:coin_pack9:ProductUnavailable");
    store.Purchase("coin_pack1");
    engine.RunFrame();
    Tap("PurchaseDialog/Button_Buy");
    engine.RunFrame();
    store.Purchase("coin_pack1");  // the first is not confirmed yet
    engine.RunFrame();
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(heard.heard.back(), "failed:coin_pack1:DuplicateTransaction");
    DesktopPurchaseService::Options never;
    never.initializes = false;
    PurchaseService::DropInstance();
    PurchaseService::SetFactory([never] { return std::make_unique<DesktopPurchaseService>(never); });
    PurchaseService::Instance().SetListener(&heard);
    EXPECT_TRUE(PurchaseService::Instance().Catalog().empty());
    PurchaseService::Instance().Purchase("coin_pack2");
    engine.RunFrame();
    EXPECT_EQ(heard.heard.back(), "failed:coin_pack2:Unknown");
  }
}

TEST_F(DesktopPurchaseServiceTest, AnUnconfirmedPurchaseIsDeliveredAgainByTheNextInstanceUntilConfirmed) {
  DesktopPurchaseService& store = Open();
  store.Purchase("coin_pack3");
  engine.RunFrame();
  Tap("PurchaseDialog/Button_Buy");
  engine.RunFrames(3);
  ASSERT_EQ(heard.completed.size(), 1u) << "delivered once per instance";
  const StorePurchase bought = heard.completed[0];

  Open();  // the next launch, on the same preference store
  engine.RunFrame();
  ASSERT_EQ(heard.completed.size(), 2u);
  EXPECT_EQ(heard.completed[1].transactionId, bought.transactionId);
  EXPECT_EQ(heard.completed[1].productId, "coin_pack3");
  PurchaseService::Instance().Confirm(bought.transactionId);

  Open();
  engine.RunFrames(3);
  EXPECT_EQ(heard.completed.size(), 2u) << "a confirmed purchase is not delivered again";
  EXPECT_EQ(PurchaseService::Instance().PendingCount(), 0u);
}

TEST(FakePurchaseServiceTest, CompletionsStayPendingAndComeAgainUntilConfirmed) {
  FakePurchaseService fake;
  Recorder heard;
  fake.SetListener(&heard);
  fake.Purchase("coin_pack1");
  fake.Complete("coin_pack1", "t1");
  fake.Fail("coin_pack2", PurchaseFailureReason::PaymentDeclined);
  fake.Reinitialise();
  fake.Confirm("t1");
  fake.Reinitialise();
  EXPECT_EQ(heard.heard, (std::vector<std::string>{"complete:coin_pack1", "failed:coin_pack2:PaymentDeclined",
                                                   "complete:coin_pack1"}));
  EXPECT_EQ(fake.PendingCount(), 0u);
  EXPECT_EQ(fake.purchases, std::vector<std::string>{"coin_pack1"});
}

}  // namespace
}  // namespace engine
