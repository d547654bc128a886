#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/host/Host.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/TextLabel.h"
#include "engine/core/UiRect.h"
#include "game/economy/DiamondManager.h"
#include "game/interface/DiamondCounter.h"

namespace {

using engine::SceneObject;

// A scene with the wallet and a counter on a label, headless, in-memory store.
class WalletTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::HostOptions options;
    options.memoryPrefs = true;
    options.render = false;
    host = std::make_unique<engine::Host>(options);
    wallet = &SceneObject::Create("Managers").AddComponent<DiamondManager>();
  }
  // Shutting the engine down also empties the shared ChangeDiamondCount event, so listeners that
  // capture a finished test's locals do not reach the next test. A test may have reset the host
  // already; a second reset does nothing.
  void TearDown() override { host.reset(); }

  // The counter on a label of its own, enabled at once.
  DiamondCounter& AddCounter() {
    SceneObject& object = SceneObject::Create("DiamondsCounter");
    object.AddComponent<engine::UiRect>();
    label = &object.AddComponent<engine::TextLabel>();
    counterObject = &object;
    // The counter goes on last, when the label is already in place, because it writes the balance
    // there as soon as it is enabled.
    return object.AddComponent<DiamondCounter>();
  }
  // Needs AddCounter first: the label pointer is null until then.
  std::string Shown() const { return label->text; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) host->RunFrame();
  }
  // Counts 60 frames to the second, so 2 seconds are 120 frames; rounding keeps a fractional
  // product from losing a frame.
  void RunSeconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
  // Runs frames until the label shows `text`, at most `maxFrames`; true if it did.
  bool RunUntilShown(const std::string& text, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && Shown() != text; ++i) host->RunFrame();
    return Shown() == text;
  }
  // Every value the label shows from now over `seconds`, with the game time it first showed.
  struct Step {
    std::string text;
    double time;
  };
  std::vector<Step> Watch(double seconds) {
    // The text already on the label is the first entry, so a count-up whose first step came before
    // this call is still recorded whole.
    std::vector<Step> steps{{Shown(), engine::Time::time()}};
    for (int i = 0; i < std::lround(seconds * 60); ++i) {
      host->RunFrame();
      if (Shown() != steps.back().text) steps.push_back({Shown(), engine::Time::time()});
    }
    return steps;
  }
  // The odd default tells a missing key from a stored balance of 0.
  static int StoredBalance() { return engine::Prefs().GetInt(DiamondManager::DiamondKey, -12345); }

  std::unique_ptr<engine::Host> host;
  // The raw pointers are borrowed from scene objects; do not use them once the host is reset.
  DiamondManager* wallet = nullptr;
  engine::TextLabel* label = nullptr;
  SceneObject* counterObject = nullptr;
};

TEST_F(WalletTest, FreshInstallReadsZeroAndStoresNothing) {
  EXPECT_EQ(wallet->Diamonds(), 0);
  EXPECT_FALSE(wallet->needUpdateValue);
  // Reading an absent balance gives 0 without creating the key.
  EXPECT_FALSE(engine::Prefs().HasKey("DiamondsCount"));
}

TEST_F(WalletTest, EveryWriteStoresFirstThenRaisesTheEventOnce) {
  struct Seen {
    int stored;
    int read;
  };
  std::vector<Seen> seen;
  // Reads both the store and the wallet from inside the event, so a listener called before the
  // write, or one that still got the old cached balance, would record the wrong number.
  DiamondManager::ChangeDiamondCount.AddListener([&] { seen.push_back({StoredBalance(), wallet->Diamonds()}); });

  struct Case {
    const char* what;
    std::function<void()> write;
    int balance;
  };
  // The cases run on one balance, so their order matters: 40, then 40 + 25 = 65, 65 - 100 = -35,
  // and -35 + 135 = 100.
  const std::vector<Case> cases = {
      {"set", [&] { wallet->SetDiamonds(40); }, 40},
      {"credit", [&] { wallet->AddDiamonds(25); }, 65},
      {"debit below zero, no floor", [&] { wallet->ClaimDiamonds(100); }, -35},
      {"credit back", [&] { wallet->AddDiamonds(135); }, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    size_t before = seen.size();
    c.write();
    ASSERT_EQ(seen.size(), before + 1);
    EXPECT_EQ(seen.back().stored, c.balance);
    EXPECT_EQ(seen.back().read, c.balance);
    EXPECT_EQ(wallet->Diamonds(), c.balance);
  }
}

TEST_F(WalletTest, ReadsComeFromTheStoreAfterEachWriteAndFromTheCacheBetween) {
  wallet->SetDiamonds(10);
  EXPECT_TRUE(wallet->needUpdateValue);
  // The write above left the flag up, so the next read goes to the store and finds 99. That read
  // fills the cache, which is why the 5 stored afterwards goes unseen.
  engine::Prefs().SetInt(DiamondManager::DiamondKey, 99);  // e.g. written by another route
  EXPECT_EQ(wallet->Diamonds(), 99);
  engine::Prefs().SetInt(DiamondManager::DiamondKey, 5);
  EXPECT_EQ(wallet->Diamonds(), 99);
}

TEST_F(WalletTest, HasDiamondsCoversThePriceIncludingEquality) {
  wallet->SetDiamonds(250);
  struct Case {
    int price;
    bool covered;
  };
  for (Case c : {Case{0, true}, Case{249, true}, Case{250, true}, Case{251, false}}) {
    EXPECT_EQ(wallet->HasDiamonds(c.price), c.covered) << "price " << c.price;
  }
}

TEST_F(WalletTest, CreditsAndDebitsStopAtTheEndsOfTheRange) {
  constexpr int kMax = std::numeric_limits<int32_t>::max();
  constexpr int kMin = std::numeric_limits<int32_t>::min();
  wallet->SetDiamonds(kMax - 10);
  // Only 10 is left below the maximum, so the sum stops there instead of wrapping to a negative
  // balance; the debit below does the same at the minimum.
  wallet->AddDiamonds(99999);
  EXPECT_EQ(wallet->Diamonds(), kMax);
  wallet->SetDiamonds(kMin + 10);
  wallet->ClaimDiamonds(500);
  EXPECT_EQ(wallet->Diamonds(), kMin);
}

// A store that refuses every write.
class RefusingStore : public engine::MemoryPreferenceStore {
 public:
  bool SetInt(const std::string&, int32_t) override { return false; }
  bool Commit(const engine::WriteBatch&) override { return false; }
};

TEST_F(WalletTest, ADecidedCreditIsStoredWithItsCauseAndPaidOnce) {
  wallet->SetDiamonds(10);
  engine::WriteBatch cause;
  cause.SetInt("COUNT_WITHOUT_LOSE", 1);
  // One call stores the amount owed and the cause's own keys, while the balance stays at 10 until
  // the credit is paid.
  ASSERT_TRUE(wallet->DecideCredit(50, cause));
  EXPECT_EQ(engine::Prefs().GetInt(DiamondManager::PendingKey), 50);
  EXPECT_EQ(engine::Prefs().GetInt("COUNT_WITHOUT_LOSE"), 1);
  EXPECT_EQ(wallet->Diamonds(), 10);

  int changes = 0;
  DiamondManager::ChangeDiamondCount.AddListener([&] { ++changes; });
  wallet->PayDecidedCredit(50);
  EXPECT_EQ(StoredBalance(), 60);
  EXPECT_EQ(engine::Prefs().GetInt(DiamondManager::PendingKey), 0);
  wallet->PayDecidedCredit(50);  // already paid (at quit, say): nothing more
  EXPECT_EQ(StoredBalance(), 60);
  EXPECT_EQ(changes, 1);

  // Several decided, all paid at once; a landing afterwards pays nothing.
  wallet->DecideCredit(30, {});
  // Decided credits add up: 30 + 20 are owed, and paying both takes the balance from 60 to 110.
  // The later payment of 30 finds nothing owed.
  wallet->DecideCredit(20, {});
  wallet->PayAllDecidedCredits();
  EXPECT_EQ(StoredBalance(), 110);
  wallet->PayDecidedCredit(30);
  EXPECT_EQ(StoredBalance(), 110);
  EXPECT_EQ(wallet->DecidedCredit(), 0);
}

TEST_F(WalletTest, ACreditDecidedOnARefusingStoreIsStillPaidThisSession) {
  wallet->SetDiamonds(100);
  auto store = std::make_unique<RefusingStore>();
  // The qualified call goes past the refusing override to seed the store. The balance must be
  // there again, since after SetDiamonds the wallet reads from whichever store is installed.
  store->engine::MemoryPreferenceStore::SetInt(DiamondManager::DiamondKey, 100);
  engine::InstallPrefs(std::move(store));
  engine::LogCapture log;
  EXPECT_FALSE(wallet->DecideCredit(40, {}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error,
                      "DiamondManager: the decided credit of 40 diamonds could not be saved under "
                      "\"PendingDiamonds\"; it is paid in this session only"),
            1);
  wallet->PayDecidedCredit(40);
  EXPECT_EQ(wallet->Diamonds(), 140);
  EXPECT_EQ(wallet->DecidedCredit(), 0);
}

TEST_F(WalletTest, ARefusedWriteKeepsTheBalanceForTheSessionAndSaysSo) {
  auto store = std::make_unique<RefusingStore>();
  store->engine::MemoryPreferenceStore::SetInt(DiamondManager::DiamondKey, 30);
  engine::InstallPrefs(std::move(store));
  engine::LogCapture log;
  wallet->AddDiamonds(70);
  // The wallet answers 100 from memory although the store still holds 30; going back to the store
  // after a refused write would lose the credit.
  EXPECT_EQ(wallet->Diamonds(), 100);
  EXPECT_EQ(StoredBalance(), 30);
  EXPECT_EQ(log.Count(engine::LogLevel::Error,
                      "DiamondManager: the balance 100 could not be saved under \"DiamondsCount\"; it is kept for "
                      "this session only"),
            1);
}

TEST_F(WalletTest, TheEventLosesItsListenersWhenTheEngineShutsDown) {
  DiamondManager::ChangeDiamondCount.AddListener([] {});
  AddCounter();
  // One listener is the lambda, the other belongs to the counter.
  ASSERT_EQ(DiamondManager::ChangeDiamondCount.listenerCount(), 2u);
  host.reset();
  EXPECT_TRUE(DiamondManager::ChangeDiamondCount.empty());
}

// ---- the counter ----

TEST_F(WalletTest, CounterShowsTheBalanceWhenEnabledAndAChangeAtOnceWhileInstant) {
  wallet->SetDiamonds(100);
  DiamondCounter& counter = AddCounter();
  EXPECT_EQ(Shown(), "100");
  ASSERT_TRUE(counter.instantUpdateValue);
  wallet->AddDiamonds(50);
  EXPECT_EQ(Shown(), "150");
  EXPECT_TRUE(counter.instantUpdateValue);  // stays on until a screen or a count-up turns it off
}

TEST_F(WalletTest, AnIncreaseCountsUpOneDiamondPerDelay) {
  wallet->SetDiamonds(100);
  DiamondCounter& counter = AddCounter();
  counter.instantUpdateValue = false;
  const double start = engine::Time::time();
  wallet->AddDiamonds(5);
  EXPECT_EQ(Shown(), "101");  // the first step at once

  std::vector<Step> steps = Watch(3);
  // The label goes from 101 to 105: the step already shown and four more.
  ASSERT_EQ(steps.size(), 5u);
  const double frame = 1.0 / 60;
  double previous = start;
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].text, std::to_string(101 + i));
    if (i == 0) continue;
    // A step can only show on a frame, so each gap is the delay or up to one frame longer; 1e-4
    // allows for rounding.
    EXPECT_GE(steps[i].time - previous, counter.delayAnimation - 1e-4) << steps[i].text;
    EXPECT_LE(steps[i].time - previous, counter.delayAnimation + frame + 1e-4) << steps[i].text;
    previous = steps[i].time;
  }
  EXPECT_FALSE(counter.instantUpdateValue);
}

TEST_F(WalletTest, TheCountUpHoldsWhileGameTimeIsFrozen) {
  wallet->SetDiamonds(100);
  DiamondCounter& counter = AddCounter();
  counter.instantUpdateValue = false;
  wallet->AddDiamonds(3);
  ASSERT_TRUE(RunUntilShown("102"));
  engine::Time::SetTimeScale(0);
  // Frames go on running here, so the count-up must follow game time and not the number of frames.
  RunSeconds(2);
  EXPECT_EQ(Shown(), "102");
  engine::Time::SetTimeScale(1);
  EXPECT_TRUE(RunUntilShown("103", 30));
}

TEST_F(WalletTest, ASecondIncreaseRestartsFromTheNumberShown) {
  wallet->SetDiamonds(100);
  DiamondCounter& counter = AddCounter();
  counter.instantUpdateValue = false;
  wallet->AddDiamonds(5);
  ASSERT_TRUE(RunUntilShown("102"));
  // The balance is already 105 while the label shows 102, so the new target is 115 and the next
  // number is 103, not 106.
  wallet->AddDiamonds(10);
  EXPECT_EQ(Shown(), "103");

  std::vector<Step> steps = Watch(6);
  ASSERT_EQ(steps.size(), 13u);  // 103 .. 115, one diamond per step, no jump back
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].text, std::to_string(103 + i));
  EXPECT_FALSE(counter.instantUpdateValue);
}

TEST_F(WalletTest, ADecreaseDuringACountUpShowsAtOnceAndEndsIt) {
  wallet->SetDiamonds(100);
  DiamondCounter& counter = AddCounter();
  counter.instantUpdateValue = false;
  wallet->AddDiamonds(5);
  ASSERT_TRUE(RunUntilShown("102"));
  wallet->ClaimDiamonds(50);
  // The drop is judged on the balance, 105 - 50 = 55, not on the 102 shown. The two seconds that
  // follow would reveal a count-up still running.
  EXPECT_EQ(Shown(), "55");
  EXPECT_FALSE(counter.instantUpdateValue);
  RunSeconds(2);
  EXPECT_EQ(Shown(), "55");
}

TEST_F(WalletTest, AChangeWhileDisabledShowsAtOnceOnEnabling) {
  wallet->SetDiamonds(100);
  DiamondCounter& counter = AddCounter();
  counterObject->SetActive(false);
  EXPECT_FALSE(counter.instantUpdateValue);
  wallet->AddDiamonds(20);
  RunSeconds(1);
  EXPECT_EQ(Shown(), "100");
  // Enabling shows the whole balance even with the instant flag off; that flag matters only for
  // changes that arrive while the counter is enabled.
  counterObject->SetActive(true);
  EXPECT_EQ(Shown(), "120");
  RunSeconds(1);
  EXPECT_EQ(Shown(), "120");
  // Disabling turned the instant flag off: the next increase counts up.
  wallet->AddDiamonds(2);
  EXPECT_EQ(Shown(), "121");
  EXPECT_TRUE(RunUntilShown("122", 30));
}

TEST_F(WalletTest, DisablingDuringACountUpStopsItAndEnablingShowsTheBalance) {
  wallet->SetDiamonds(100);
  DiamondCounter& counter = AddCounter();
  counter.instantUpdateValue = false;
  wallet->AddDiamonds(5);
  ASSERT_TRUE(RunUntilShown("102"));
  counterObject->SetActive(false);
  RunSeconds(2);
  // The label keeps the number it had reached, though the wallet holds 105; enabling jumps there
  // and does not resume the count.
  EXPECT_EQ(Shown(), "102");
  counterObject->SetActive(true);
  EXPECT_EQ(Shown(), "105");
  RunSeconds(1);
  EXPECT_EQ(Shown(), "105");
}

}  // namespace
