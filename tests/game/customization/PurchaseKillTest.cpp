// A purchase is never half kept: a child process runs the real game on a real
// preferences file, buys skins and is killed - right after a purchase returns,
// or at a moment that falls anywhere in the buying - and the game started
// again on that file has spent diamonds exactly for the items it shows bought.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Host.h"
#include "game/customization/CustomizableView.h"
#include "game/customization/CustomizationWindow.h"
#include "game/economy/DiamondManager.h"
#include "game/flow/GameplayManager.h"
#include "game/scenes/GameScenes.h"

namespace Quillon::Glidepuck {
namespace {

using CT = CustomizationType;

constexpr int kBudget = 100000;
constexpr CT kPages[] = {CT::Stick, CT::Puck, CT::Background};

// The game scene on the preferences file at `path`, started (managers up, main menu).
class Game {
 public:
  explicit Game(const std::string& path) {
    engine::HostOptions options;
    options.prefsPath = path;
    options.render = false;
    host_ = std::make_unique<engine::Host>(options);
    RegisterGameScenes(host_->engine());
    host_->engine().LoadSceneNow(kGameSceneIndex);
    host_->RunFrame();
    // The store on show, so its cells are there to press.
    Store().OpenWindow(CustomizationType::Stick);
    host_->RunFrame();
  }
  CustomizationWindow& Store() { return *GameplayManager::Instance()->gameWindows.customizationWindow; }
  DiamondManager& Wallet() { return *DiamondManager::Instance(); }

  // Every item the configuration starts locked, as (page, index), in page order.
  std::vector<std::pair<CT, int>> LockedByDesign() {
    std::vector<std::pair<CT, int>> items;
    for (CT type : kPages) {
      const PageView& page = Store().Page(type);
      for (int i = 0; i < page.CountItems(); ++i) {
        if (page.pageViewStores[static_cast<size_t>(i)].lockedDefault) items.emplace_back(type, i);
      }
    }
    return items;
  }
  void Buy(CT type, int index) { Store().Page(type).Cell(index)->Button_Buy(); }
  bool Unlocked(CT type, int index) { return !Store().Page(type).Model(index)->isLocked; }
  int Price(CT type, int index) { return Store().Page(type).pageViewStores[static_cast<size_t>(index)].price; }

 private:
  std::unique_ptr<engine::Host> host_;
};

class PurchaseKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (std::filesystem::temp_directory_path() /
             ("glidepuck-purchase-" + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite"))
                .string();
    Remove();
  }
  void TearDown() override { Remove(); }
  void Remove() {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_ + suffix);
  }

  // In the parent: the game on the file again; the diamonds spent must be
  // exactly the prices of the items it shows bought. Returns how many are bought.
  int CheckSpentOnlyForWhatIsUnlocked() {
    Game game(path_);
    int spent = 0, bought = 0;
    for (auto [type, index] : game.LockedByDesign()) {
      if (!game.Unlocked(type, index)) continue;
      spent += game.Price(type, index);
      ++bought;
    }
    EXPECT_EQ(game.Wallet().Diamonds(), kBudget - spent) << bought << " items bought";
    return bought;
  }

  std::string path_;
};

// Kills the calling (child) process at once: no destructor, no save moment runs.
[[noreturn]] void Die() {
  raise(SIGKILL);
  _exit(99);
}

void ExpectKilled(pid_t child) {
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child exited with status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST_F(PurchaseKillTest, KilledRightAfterAPurchaseReturnsKeepsItAndTheDebit) {
  // Killed after the 1st, the 3rd and the 6th purchase of a run.
  for (int purchases : {1, 3, 6}) {
    SCOPED_TRACE(std::to_string(purchases) + " purchases");
    Remove();
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      Game game(path_);
      game.Wallet().SetDiamonds(kBudget);
      std::vector<std::pair<CT, int>> items = game.LockedByDesign();
      // Across the pages: a stick, a puck, a background, a stick, ...
      for (int n = 0; n < purchases; ++n) {
        auto [type, index] = items[static_cast<size_t>((n % 3) * 7 + n / 3) % items.size()];
        game.Buy(type, index);
        if (!game.Unlocked(type, index)) _exit(10);
      }
      Die();
    }
    ExpectKilled(child);
    EXPECT_EQ(CheckSpentOnlyForWhatIsUnlocked(), purchases);
  }
}

TEST_F(PurchaseKillTest, KilledAtAnyMomentWhileBuyingSpendsOnlyForWhatIsKept) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    SCOPED_TRACE("kill " + std::to_string(attempt));
    Remove();
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      close(pipeFds[0]);
      Game game(path_);
      game.Wallet().SetDiamonds(kBudget);
      int bought = 0;
      if (write(pipeFds[1], &bought, sizeof bought) != sizeof bought) _exit(11);
      for (auto [type, index] : game.LockedByDesign()) {
        game.Buy(type, index);
        ++bought;
        if (write(pipeFds[1], &bought, sizeof bought) != sizeof bought) _exit(12);
      }
      pause();  // everything bought: wait for the kill
      _exit(13);
    }
    close(pipeFds[1]);
    int reported = -1;
    ASSERT_EQ(read(pipeFds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported)) << "child ready";
    // From the first purchase on, a later moment each time, mostly inside a commit.
    usleep(static_cast<useconds_t>(attempt * attempt * 700 + 90));
    kill(child, SIGKILL);
    ExpectKilled(child);
    int more = 0;
    while (read(pipeFds[0], &more, sizeof more) == static_cast<ssize_t>(sizeof more)) reported = more;
    close(pipeFds[0]);

    int kept = CheckSpentOnlyForWhatIsUnlocked();
    EXPECT_GE(kept, reported) << "a purchase that returned is kept";
    EXPECT_LE(kept, reported + 1) << "at most the purchase under way when killed";
  }
}

}  // namespace
}  // namespace Quillon::Glidepuck
