// The achievement rules, the identifier look-ups and the game-service wrapper,
// against a fake client, with the designer tables of assets/achievements.json.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/host/Host.h"
#include "engine/platform/FakeGameServices.h"
#include "engine/platform/GameServices.h"
#include "game/flow/GameplayManager.h"
#include "game/scenes/GameScenes.h"
#include "game/services/AchievementTables.h"
#include "game/services/AchievmentManager.h"
#include "game/services/GPGSIds.h"
#include "game/services/GpGames.h"

namespace Quillon::Glidepuck {
namespace {

using engine::FakeGameServices;
using engine::LogCapture;
using engine::LogLevel;
using Kind = FakeGameServices::Call::Kind;
using Quillon::Utils::GpGames;

// Each test runs against a fresh fake client, installed where the game code looks for its game
// services, and steers it through plain fields: whether somebody is signed in, how a sign-in is
// answered, whether reports succeed. The manager and the GpGames wrapper then act, and the test
// reads the fake's recorded calls to see what reached the service. Tests that need achievement or
// leaderboard identifiers add a manager first; the others do without one.
class AchievmentManagerTest : public ::testing::Test {
 protected:
  AchievmentManagerTest() {
    auto fake = std::make_unique<FakeGameServices>();
    // The raw pointer is taken before the move, which hands the fake over and leaves the
    // unique_ptr empty. It serves the test until the destructor installs null in the fake's place.
    services = fake.get();
    engine::InstallGameServices(std::move(fake));
  }
  ~AchievmentManagerTest() override { engine::InstallGameServices(nullptr); }

  // The scene's manager with the designer tables; created (OnCreate) at once.
  AchievmentManager& AddManager() {
    auto& manager = engine::SceneObject::Create("AchievmentManager").AddComponent<AchievmentManager>();
    // OnCreate has already run here, so whatever the manager does at creation, signing in
    // included, happens before it has its tables.
    AchievementTables::Load(AchievementTables::DefaultPath()).ApplyTo(manager);
    return manager;
  }
  // Picks the progress reports out of the full record, so sign-in traffic never disturbs the
  // counts the tests make.
  std::vector<FakeGameServices::Call> Reports() const { return services->CallsOf(Kind::ReportProgress); }

  FakeGameServices* services = nullptr;
  // As a member, the engine is built before the constructor body installs the fake and destroyed
  // after the destructor body has taken it out.
  engine::Engine engine;
};

TEST_F(AchievmentManagerTest, CreationSignsInOnlyWhenNobodyIsSignedIn) {
  for (bool signedIn : {false, true}) {
    SCOPED_TRACE(signedIn ? "signed in" : "signed out");
    // The second round adds another manager to the same engine, so the first round's calls must go
    // before the new ones are compared.
    services->calls.clear();
    services->signedIn = signedIn;
    // With the answer held back, the sign-in is still pending while the calls are compared, so
    // nothing that follows an answer can get into the list.
    services->signInAnswer = FakeGameServices::SignInAnswer::Later;
    AddManager();
    std::vector<Kind> kinds;
    for (const auto& call : services->calls) kinds.push_back(call.kind);
    if (signedIn) {
      EXPECT_EQ(kinds, std::vector<Kind>{Kind::IsSignedIn});
    } else {
      // The whole list is compared, so the order counts as well: the client is initialised and
      // activated before it is asked to sign in.
      EXPECT_EQ(kinds, (std::vector<Kind>{Kind::IsSignedIn, Kind::Initialize, Kind::SetDebugLogging, Kind::Activate,
                                          Kind::SignIn}));
    }
    services->AnswerHeldSignIns();  // no callbacks were passed: nothing else happens
  }
}

TEST_F(AchievmentManagerTest, EachRuleUnlocksTheAchievementAtItsIndex) {
  // Set before the manager is created, which then finds somebody signed in and starts no sign-in
  // of its own.
  services->signedIn = true;
  AchievmentManager& manager = AddManager();
  struct Rule {
    const char* name;
    std::function<void(AchievmentManager&)> report;
    const char* id;
  };
  // Each row pairs one event method with the identifier it must report. The methods take no
  // identifier, so a shifted entry in the designer tables shows up here as a wrong id.
  const Rule rules[] = {
      {"win on Easy", [](AchievmentManager& m) { m.OnFinishGame_VersusAi(DifficultyAI::Easy); },
       GPGSIds::achievement_rookie},
      {"win on Normal", [](AchievmentManager& m) { m.OnFinishGame_VersusAi(DifficultyAI::Normal); },
       GPGSIds::achievement_experienced_player},
      {"win on Hard", [](AchievmentManager& m) { m.OnFinishGame_VersusAi(DifficultyAI::Hard); },
       GPGSIds::achievement_champion},
      {"win without conceding", [](AchievmentManager& m) { m.OnFinisGame_WithoutGoalsVsAi(); },
       GPGSIds::achievement_goalkeeper},
      {"third win in a row", [](AchievmentManager& m) { m.OnFinishGame_3TimesWithoutLose(); },
       GPGSIds::achievement_combo},
      {"two-player match", [](AchievmentManager& m) { m.OnFinishGame_PlayerVsPlayerComplete(); },
       GPGSIds::achievement_friendly_game},
      {"win to 30 goals", [](AchievmentManager& m) { m.OnFinishGame_30Goals(); }, GPGSIds::achievement_big_game},
      {"100 goals", [](AchievmentManager& m) { m.OnFinishGame_100_GoalsToAi(); }, GPGSIds::achievement_one_hundred},
      {"1000 goals", [](AchievmentManager& m) { m.OnFinishGame_1000_GoalsToAi(); },
       GPGSIds::achievement_one_thousand},
  };
  for (const Rule& rule : rules) {
    SCOPED_TRACE(rule.name);
    services->calls.clear();
    rule.report(manager);
    auto reports = Reports();
    // Exactly one report: an event that also unlocked a neighbouring achievement would fail here.
    // The check is fatal because the next lines read element 0.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].id, rule.id);
    // 100.0 is full progress, which unlocks; revealing an achievement reports 0.0 instead.
    EXPECT_EQ(reports[0].value, 100.0);
  }
}

TEST_F(AchievmentManagerTest, ReportsRepeatAtEveryEventAndOtherDifficultiesReportNothing) {
  services->signedIn = true;
  AchievmentManager& manager = AddManager();
  manager.OnFinishGame_PlayerVsPlayerComplete();
  // The same event twice gives two reports, since the manager keeps no memory of what it has
  // already sent.
  manager.OnFinishGame_PlayerVsPlayerComplete();
  manager.OnFinishGame_VersusAi(DifficultyAI::None);
  // A number that matches none of the difficulties with a win rule. Like None, it must fall
  // through without a report, which the total of two below confirms.
  manager.OnFinishGame_VersusAi(static_cast<DifficultyAI>(7));
  auto reports = Reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].id, GPGSIds::achievement_friendly_game);
  EXPECT_EQ(reports[1].id, GPGSIds::achievement_friendly_game);
}

TEST_F(AchievmentManagerTest, LookUpsOutsideTheTablesGiveEmptyIdentifiers) {
  AchievmentManager& manager = AddManager();
  ASSERT_EQ(manager.leaderboards.size(), 3u);
  // Capturing starts after the manager is set up, so the counts below cover the look-ups alone.
  LogCapture log;
  // The table has nine achievements, so 8 is the last valid index and 9 the first one past the
  // end.
  EXPECT_EQ(manager.GetAchievmentId(8), GPGSIds::achievement_one_thousand);
  EXPECT_EQ(manager.GetAchievmentId(9), "");
  EXPECT_EQ(manager.GetAchievmentId(-1), "");
  // Achievement look-ups fail silently while leaderboard look-ups log an error. The count adds up
  // over the test, so this check has to come before the leaderboard calls.
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);

  EXPECT_EQ(manager.GetLeaderBoardId(2), manager.leaderboards[2].googleId);
  EXPECT_EQ(manager.GetLeaderBoardId(5), "");
  EXPECT_EQ(log.Count(LogLevel::Error, "Can not find leaderboard with id = 5"), 1);
  EXPECT_EQ(manager.GetLeaderBoardId(-2), "");
  EXPECT_EQ(log.Count(LogLevel::Error, "Can not find leaderboard with id = -2"), 1);
}

// Which of a report's two callbacks ran.
struct Outcome {
  // Counters rather than flags, so that a callback run twice is noticed too.
  int success = 0;
  int error = 0;
  GpGames::MyCallback Success() {
    // The callback holds a pointer to this Outcome, which must therefore stay in place and outlive
    // any call that may still run it.
    return [this] { ++success; };
  }
  GpGames::MyCallback Error() {
    return [this] { ++error; };
  }
};

TEST_F(AchievmentManagerTest, TheClientsAnswerPicksTheCallback) {
  services->signedIn = true;
  AddManager();
  for (bool answer : {true, false}) {
    SCOPED_TRACE(answer ? "answered true" : "answered false");
    // Reports and sign-ins are answered from separate fields, so both are set for the round to
    // have one answer throughout.
    services->reportsSucceed = answer;
    services->signInSucceeds = answer;
    services->calls.clear();

    Outcome unlock, reveal, score, auth;
    GpGames::UnlockAchievement(1, unlock.Success(), unlock.Error());
    GpGames::RevealAchievement(2, reveal.Success(), reveal.Error());
    // Nine billion does not fit in 32 bits, so the score arrives intact only if it stays 64 bits
    // wide all the way to the client.
    GpGames::ReportLeaderboardScore(1, 9000000000LL, score.Success(), score.Error());
    GpGames::Auth(auth.Success(), auth.Error());
    GpGames::UnlockAchievement(3, nullptr, nullptr);  // absent callbacks are fine
    // No frame is run before this check, so the callbacks must have run inside the calls
    // themselves.
    for (const Outcome* o : {&unlock, &reveal, &score, &auth}) {
      EXPECT_EQ(o->success, answer ? 1 : 0);
      EXPECT_EQ(o->error, answer ? 0 : 1);
    }

    auto reports = Reports();
    // Two unlocks and one reveal; the score is recorded under its own kind. The count is the same
    // in both rounds, because a refused report has still reached the client.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].id, GPGSIds::achievement_experienced_player);
    EXPECT_EQ(reports[0].value, 100.0);
    EXPECT_EQ(reports[1].id, GPGSIds::achievement_champion);
    EXPECT_EQ(reports[1].value, 0.0);
    auto scores = services->CallsOf(Kind::ReportScore);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].score, 9000000000LL);
    EXPECT_EQ(scores[0].id, AchievmentManager::Instance()->leaderboards[1].googleId);
  }
}

TEST_F(AchievmentManagerTest, EveryLeaderboardCallShowsTheFullList) {
  // The argument has no effect on what is shown: this call and the next are recorded as the same
  // kind, hence the count of 2.
  GpGames::ShowLeaderboardUI(2);
  GpGames::ShowAllLeaderboardsUI();
  GpGames::ShowAchievementsUI();
  EXPECT_EQ(services->Count(Kind::ShowLeaderboards), 2);
  EXPECT_EQ(services->Count(Kind::ShowAchievements), 1);
}

TEST_F(AchievmentManagerTest, APlayerQueryReadsTheClient) {
  EXPECT_FALSE(GpGames::IsAvailable());
  EXPECT_EQ(GpGames::GetUserName(), "");
  // The field is flipped directly, with no sign-in call or event, so the wrapper has to ask the
  // client anew at every query.
  services->signedIn = true;
  EXPECT_TRUE(GpGames::IsAvailable());
  EXPECT_EQ(GpGames::GetUserName(), "Fake Player");
  EXPECT_EQ(GpGames::GetUserAvatar(), nullptr);
}

TEST_F(AchievmentManagerTest, AReportWithoutAManagerInTheSceneRunsTheErrorCallback) {
  LogCapture log;
  Outcome outcome;
  GpGames::UnlockAchievement(0, outcome.Success(), outcome.Error());
  // The failure comes back through the error callback, so a caller waiting for an outcome still
  // gets one although nothing was sent.
  EXPECT_EQ(outcome.error, 1);
  EXPECT_EQ(outcome.success, 0);
  EXPECT_EQ(services->Count(Kind::ReportProgress), 0);
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "no AchievmentManager"), 1);
}

// A launch as a player makes it: the boot scene signs in, the game scene follows.
class LaunchSignInTest : public ::testing::TestWithParam<FakeGameServices::SignInAnswer> {
 protected:
  LaunchSignInTest() {
    engine::HostOptions options;
    options.memoryPrefs = true;
    options.render = false;
    host = std::make_unique<engine::Host>(options);
    auto fake = std::make_unique<FakeGameServices>();
    services = fake.get();
    // The answer mode must be in place before the boot scene loads below, since that scene is the
    // one that signs in.
    services->signInAnswer = GetParam();
    engine::InstallGameServices(std::move(fake));
    RegisterGameScenes(host->engine());
    host->engine().LoadSceneNow(kBootSceneIndex);
  }
  ~LaunchSignInTest() override { host.reset(); }

  bool InMainMenu() {
    // Looked up afresh at every call, because the scene changes during the launch. Until a
    // GameplayManager exists the result is null and counts as not being in the menu.
    GameplayManager* gm = host->engine().FindFirst<GameplayManager>();
    return gm && gm->hudState == HudState::MainMenu;
  }

  FakeGameServices* services = nullptr;
  std::unique_ptr<engine::Host> host;
};

TEST_P(LaunchSignInTest, SignsInOncePerLaunch) {
  for (int frame = 0; frame < 600 && !InMainMenu(); ++frame) {
    host->RunFrame();
    // A sign-in answered later is answered a few frames after it was asked.
    if (frame % 5 == 4) services->AnswerHeldSignIns();
  }
  // The loop also ends when its 600 frames run out, so this tells a finished launch from a stuck
  // one.
  ASSERT_TRUE(InMainMenu());
  // Two more seconds' worth at 60 frames a second, in which a second sign-in asked for by the game
  // scene would still be counted.
  for (int frame = 0; frame < 120; ++frame) host->RunFrame();
  services->AnswerHeldSignIns();
  EXPECT_EQ(services->Count(Kind::SignIn), 1);
  EXPECT_TRUE(services->signedIn);
}

INSTANTIATE_TEST_SUITE_P(Answers, LaunchSignInTest,
                         ::testing::Values(FakeGameServices::SignInAnswer::Now, FakeGameServices::SignInAnswer::Later),
                         [](const ::testing::TestParamInfo<FakeGameServices::SignInAnswer>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so the enum values are spelled out.
                           return std::string(info.param == FakeGameServices::SignInAnswer::Now ? "AtOnce" : "Later");
                         });

TEST(MyCallbackTest, RunsEveryTargetInOrder) {
  std::vector<int> order;
  GpGames::MyCallback callback = [&] { order.push_back(1); };
  callback += GpGames::MyCallback([&] { order.push_back(2); });
  // Appending a callback to itself must double its targets, 1, 2 becoming 1, 2, 1, 2, without
  // tripping over a list that grows while it is read.
  callback += callback;
  GpGames::MyCallback absent;
  EXPECT_FALSE(absent);
  // Wrapping an empty std::function must give an absent callback as well; calling such a target
  // would throw std::bad_function_call.
  EXPECT_FALSE(GpGames::MyCallback(std::function<void()>()));
  ASSERT_TRUE(callback);
  callback();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2}));
}

TEST(AchievementTablesTest, TheDesignerFileMatchesTheServiceIdentifiers) {
  AchievementTables tables = AchievementTables::Load(AchievementTables::DefaultPath());
  ASSERT_EQ(tables.achievements.size(), 9u);
  auto catalog = tables.ServiceCatalog();
  // The catalogue is compared with the tables index by index below, so both sizes are settled
  // first.
  ASSERT_EQ(catalog.achievements.size(), 9u);
  ASSERT_EQ(catalog.leaderboards.size(), tables.leaderboards.size());
  for (size_t i = 0; i < tables.achievements.size(); ++i) {
    EXPECT_FALSE(tables.achievements[i].googleId.empty()) << i;
    EXPECT_EQ(catalog.achievements[i].id, tables.achievements[i].googleId) << i;
    EXPECT_FALSE(catalog.achievements[i].title.empty()) << i;
  }
}

TEST(AchievementTablesTest, AMalformedFileNamesWhatIsWrong) {
  std::string dir = (std::filesystem::temp_directory_path() / "glidepuck-tables-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string path = dir + "/achievements.json";
  using K = engine::DataErrorKind;
  struct Case {
    const char* text;
    K kind;
    const char* message;
  };
  const Case cases[] = {
      {"[1, 2]", K::WrongType, ": expected an object at the top"},
      {R"({"leaderboards": []})", K::Missing, ": achievements: missing, expected a list"},
      {R"({"achievements": [{"description": "d", "iosId": "i", "steps": 1}], "leaderboards": []})",
       K::Missing, ": achievements[0].googleId: missing, expected a text"},
      {R"({"achievements": [{"description": "d", "googleId": "g", "iosId": "i", "steps": "one"}],
           "leaderboards": []})",
       K::WrongType, ": achievements[0].steps: expected a whole number of at least 1"},
      {R"({"achievements": [{"description": "d", "googleId": "g", "iosId": "i", "steps": 0}],
           "leaderboards": [{"description": "d", "googleId": "g", "iosId": "i"}]})",
       K::OutOfRange, ": achievements[0].steps: expected a whole number of at least 1, got 0"},
      {R"({"achievements": [{"description": "d", "googleId": "g", "iosId": "i", "steps": 1}],
           "leaderboards": [{"description": "d", "googleId": 5, "iosId": "i"}]})",
       K::WrongType, ": leaderboards[0].googleId: expected a non-empty text"},
      {R"({"achievements": [{"description": "d", "googleId": "g", "iosId": "i", "steps": 1}],
           "leaderboards": []})",
       K::OutOfRange, ": leaderboards: expected at least 1 entry, got none"},
      {R"({"achievements": [{"description": "d", "googleId": "g", "iosId": "i", "steps": 1, "titel": "t"}],
           "leaderboards": [{"description": "d", "googleId": "g", "iosId": "i"}]})",
       K::UnknownMember, ": achievements[0].titel: unknown member"},
  };
  for (const Case& c : cases) {
    std::ofstream(path) << c.text;
    try {
      AchievementTables::Load(path);
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const engine::DataError& e) {
      EXPECT_EQ(e.kind(), c.kind) << e.what();
      EXPECT_EQ(std::string(e.what()).rfind(path + c.message, 0), 0u) << e.what();
    }
  }
  EXPECT_THROW(AchievementTables::Load(dir + "/missing.json"), std::runtime_error);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Quillon::Glidepuck
