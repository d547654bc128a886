// Diamond packs bought in the store reach the wallet exactly once: by pack,
// with the gift; redeliveries confirmed and not paid again; unknown products
// and failures changing nothing; and a process killed at any moment of a
// purchase ending, after the next launch, with the pack paid exactly once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "engine/core/SceneObject.h"
#include "engine/host/Host.h"
#include "engine/platform/DesktopPurchaseService.h"
#include "tests/game/support/GameStore.h"
#include "engine/platform/FakePurchaseService.h"
#include "engine/prefs/Prefs.h"
#include "game/economy/DiamondManager.h"
#include "game/economy/ShopCredit.h"
#include "game/economy/ShopStoreAsset.h"

namespace Quillon::Glidepuck {
namespace {

using engine::FakePurchaseService;

std::shared_ptr<const ShopStoreAsset> Packs() { return std::make_shared<ShopStoreAsset>(); }

// The wallet in a headless host on memory preferences, the fake store listened to by the credit.
class ShopCreditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::HostOptions options;
    options.memoryPrefs = true;
    options.render = false;
    host = std::make_unique<engine::Host>(options);
    wallet = &engine::SceneObject::Create("Managers").AddComponent<DiamondManager>();
    auto owned = std::make_unique<FakePurchaseService>();
    store = owned.get();
    engine::PurchaseService::SetFactory([&owned] { return std::move(owned); });
    engine::PurchaseService::Instance().SetListener(&credit);
  }
  void TearDown() override {
    engine::PurchaseService::DropInstance();
    engine::PurchaseService::SetFactory(nullptr);
    host.reset();
  }

  std::unique_ptr<engine::Host> host;
  DiamondManager* wallet = nullptr;
  FakePurchaseService* store = nullptr;
  ShopCredit credit{Packs()};
};

TEST_F(ShopCreditTest, EachPackPaysItsTotalOnceAndIsConfirmed) {
  struct Case {
    const char* product;
    int32_t paid;
  };
  const Case cases[] = {{"crystal_pack1", 100}, {"crystal_pack2", 550}, {"crystal_pack3", 1400}, {"gold_pack", 0}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    const int32_t before = wallet->Diamonds();
    const std::string transaction = "t" + std::to_string(++n);
    store->Complete(c.product, transaction);
    EXPECT_EQ(wallet->Diamonds(), before + c.paid);
    EXPECT_EQ(store->pending.count(transaction), c.paid ? 0u : 1u) << "paid packs are confirmed, unknown ones left";
  }
}

TEST_F(ShopCreditTest, ARedeliveredTransactionIsConfirmedAgainAndNotPaidAgain) {
  store->Complete("crystal_pack2", "t1");
  store->pending["t1"] = "crystal_pack2";  // as if the confirmation had been lost
  store->Reinitialise();
  EXPECT_EQ(wallet->Diamonds(), 550);
  EXPECT_EQ(store->confirmations, (std::vector<std::string>{"t1", "t1"}));
  EXPECT_EQ(store->PendingCount(), 0u);
}

TEST_F(ShopCreditTest, AFailedPurchaseChangesNothing) {
  wallet->SetDiamonds(30);
  store->Fail("crystal_pack1", engine::PurchaseFailureReason::PaymentDeclined);
  EXPECT_EQ(wallet->Diamonds(), 30);
  EXPECT_TRUE(store->confirmations.empty());
}

// A child process buys "crystal_pack2" in the desktop store on a real
// preferences file and dies at a chosen moment; the parent then launches on
// the same file and counts the diamonds.
class ShopCrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("glidepuck-shop-crash-" + std::to_string(getpid()) + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  enum class Moment { BeforeCredit, BetweenCreditAndConfirm, AfterConfirm, Never };

  // One launch on the file: the wallet, the credit and the desktop store, at once initialised.
  struct Launch {
    std::unique_ptr<engine::Host> host;
    DiamondManager* wallet = nullptr;
    ShopCredit credit{Packs()};
    explicit Launch(const std::string& prefs) {
      engine::HostOptions options;
      options.prefsPath = prefs;
      options.render = false;
      host = std::make_unique<engine::Host>(options);
      wallet = &engine::SceneObject::Create("Managers").AddComponent<DiamondManager>();
      testing::UseGameStore();
      engine::PurchaseService::Instance().SetListener(&credit);
    }
    ~Launch() {
      engine::PurchaseService::DropInstance();
      engine::PurchaseService::SetFactory(nullptr);
    }
  };

  // Runs the child; `killAfterMicros` >= 0 kills it from outside after that long instead.
  // Returns whether the child reported the payment recorded by the store before it died.
  bool RunChild(Moment moment, int killAfterMicros) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      Launch launch(prefs());
      launch.host->RunFrame();
      auto& store = static_cast<engine::DesktopPurchaseService&>(engine::PurchaseService::Instance());
      store.Purchase("crystal_pack2");
      if (!store.Buy()) _exit(20);
      const char paid = 'p';
      if (write(fds[1], &paid, 1) != 1) _exit(21);
      if (moment == Moment::BeforeCredit) raise(SIGKILL);
      if (moment == Moment::BetweenCreditAndConfirm) {
        DiamondManager::ChangeDiamondCount.AddListener([] { raise(SIGKILL); });
      }
      launch.host->RunFrame();  // delivers the purchase: credit, then confirmation
      if (moment == Moment::AfterConfirm) raise(SIGKILL);
      _exit(0);
    }
    close(fds[1]);
    if (killAfterMicros >= 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros));
      kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    char got = 0;
    const bool paid = read(fds[0], &got, 1) == 1;
    close(fds[0]);
    return paid;
  }

  // The balance after the next launch has taken its redeliveries.
  int32_t BalanceAfterRelaunch() {
    Launch launch(prefs());
    launch.host->RunFrame();
    launch.host->RunFrame();
    return launch.wallet->Diamonds();
  }
  std::string prefs() const { return (dir_ / "prefs.sqlite").string(); }

  std::filesystem::path dir_;
};

TEST_F(ShopCrashTest, KilledAtEachMomentOfAPurchaseThePackIsPaidExactlyOnce) {
  const Moment moments[] = {Moment::BeforeCredit, Moment::BetweenCreditAndConfirm, Moment::AfterConfirm,
                            Moment::Never};
  int32_t expected = 0;
  for (Moment moment : moments) {
    SCOPED_TRACE(static_cast<int>(moment));
    ASSERT_TRUE(RunChild(moment, -1));
    expected += 550;
    EXPECT_EQ(BalanceAfterRelaunch(), expected);
    EXPECT_EQ(BalanceAfterRelaunch(), expected) << "a further launch pays nothing more";
  }
}

TEST_F(ShopCrashTest, KilledAtRandomMomentsThePackIsPaidOnceOrNeverPaidFor) {
  std::mt19937 random(7);
  int32_t expected = 0;
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE(run);
    const bool paid = RunChild(Moment::Never, std::uniform_int_distribution<int>(0, 20000)(random));
    const int32_t balance = BalanceAfterRelaunch();
    if (paid) expected += 550;
    // Killed between the store's record and the report of it, the pack may be paid unreported.
    if (!paid && balance == expected + 550) expected += 550;
    EXPECT_EQ(balance, expected);
  }
}

}  // namespace
}  // namespace Quillon::Glidepuck
