// The desktop game service: answers in a later frame, progress kept in the
// preference store across a reopened file, refusals, and the list overlays
// driven through the real event system.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopGameServices.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/GameServicesPump.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/core/UiRect.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRookie = "ach_rookie";
constexpr const char* kCombo = "ach_combo";
constexpr const char* kBigGame = "ach_big_game";
constexpr const char* kGoals = "lb_goals";

// The order matters: the overlay test expects Rookie, Combo and Big Game in Row0, Row1 and Row2.
DesktopGameServices::Catalog TestCatalog() {
  DesktopGameServices::Catalog catalog;
  catalog.achievements = {{kRookie, "Rookie", "Win on Easy"},
                          {kCombo, "Combo", "Three wins in a row"},
                          {kBigGame, "Big Game", "Win to 30 goals"}};
  catalog.leaderboards = {{kGoals, "Goals"}};
  return catalog;
}

// Answers as they arrive.
struct Answers {
  std::vector<bool> got;
  // The callback holds a pointer to this object, which must stay in place until the answer has
  // arrived or been dropped. Several callbacks may be taken from one object; their values are then
  // listed in order of arrival.
  GameServicesClient::Answer Take() {
    return [this](bool value) { got.push_back(value); };
  }
};

class GameServicesTest : public ::testing::Test {
 protected:
  GameServicesTest() {
    Input::Reset();
    InstallPrefs(nullptr);
    engine.AddSystem(&events);
    engine.AddSystem(&pump);
  }
  // The client is removed first, while the preference store and the engine it works with are still
  // there.
  ~GameServicesTest() override {
    InstallGameServices(nullptr);
    InstallPrefs(nullptr);
    Input::Reset();
  }

  // Installs a desktop client and returns it.
  DesktopGameServices& Install(DesktopGameServices::Options options = {}) {
    // An empty achievement list counts as no catalog at all: the test catalog then replaces the
    // whole of it, including any leaderboards the caller had set.
    if (options.catalog.achievements.empty()) options.catalog = TestCatalog();
    auto client = std::make_unique<DesktopGameServices>(std::move(options));
    // Taken before the pointer is moved away. The installed services own the client, so the
    // reference should not be used after another client is installed.
    DesktopGameServices& ref = *client;
    InstallGameServices(std::move(client));
    return ref;
  }
  // Stops short of signing in, so tests can look at the state in between. Without this set-up a
  // sign-in is answered with false.
  static void Prepare(GameServicesClient& client) {
    client.Initialize({});
    client.SetDebugLogging(true);
    client.Activate();
  }
  // Set up and signed in, one frame later.
  DesktopGameServices& SignedIn(DesktopGameServices::Options options = {}) {
    DesktopGameServices& client = Install(std::move(options));
    Prepare(client);
    // A null callback is accepted; the outcome is read from IsSignedIn once a frame has delivered
    // it.
    client.SignIn(nullptr);
    engine.RunFrame();
    EXPECT_TRUE(client.IsSignedIn());
    return client;
  }
  // Takes a point and not a path, so a test can press the backdrop or the place where a button
  // used to be.
  void Tap(Vec2 at) {
    Input::Queue({PointerEvent::Kind::Down, 0, at});
    engine.RunFrame();
    Input::Queue({PointerEvent::Kind::Up, 0, at});
    engine.RunFrame();
  }
  // The two markers keep a missing object apart from one that has no label when a comparison
  // fails.
  std::string TextAt(const std::string& path) {
    SceneObject* object = engine.FindObjectByPath(path);
    if (!object) return "<missing " + path + ">";
    TextLabel* label = object->GetComponent<TextLabel>();
    return label ? label->text : "<no label at " + path + ">";
  }

  EventSystem events;      // outlive the engine's last frame
  GameServicesPump pump;
  Engine engine;
};

TEST_F(GameServicesTest, SignInIsAnsweredInALaterFrameWithTheChosenResult) {
  for (bool succeeds : {true, false}) {
    SCOPED_TRACE(succeeds ? "sign-in succeeds" : "sign-in refused");
    DesktopGameServices::Options options;
    options.signInSucceeds = succeeds;
    DesktopGameServices& client = Install(options);
    Prepare(client);

    Answers answers;
    client.SignIn(answers.Take());
    EXPECT_TRUE(answers.got.empty()) << "answered inside the call";
    EXPECT_FALSE(client.IsSignedIn());

    engine.RunFrame();
    EXPECT_EQ(answers.got, std::vector<bool>{succeeds});
    EXPECT_EQ(client.IsSignedIn(), succeeds);
    EXPECT_EQ(client.UserName(), succeeds ? "Player" : "");
    // Extra frames would expose an answer that was left in the queue and given again.
    engine.RunFrames(3);
    EXPECT_EQ(answers.got.size(), 1u) << "answered more than once";
  }
}

TEST_F(GameServicesTest, ARequestMadeWhileAnsweringWaitsForTheNextFrame) {
  DesktopGameServices& client = Install();
  Prepare(client);
  Answers second;
  // The inner request is made while the first frame is handing out answers. It must not join that
  // round: `second` is empty after frame one and holds true after frame two. Otherwise a callback
  // that keeps asking could hold a frame forever.
  client.SignIn([&](bool) { client.SignIn(second.Take()); });
  engine.RunFrame();
  EXPECT_TRUE(second.got.empty());
  engine.RunFrame();
  EXPECT_EQ(second.got, std::vector<bool>{true});
}

TEST_F(GameServicesTest, SignInBeforeSetUpIsRefused) {
  DesktopGameServices& client = Install();
  LogCapture log;
  Answers answers;
  client.SignIn(answers.Take());
  // Even a refusal waits for a frame, so callers meet the same timing whether a request succeeds
  // or not.
  engine.RunFrame();
  EXPECT_EQ(answers.got, std::vector<bool>{false});
  EXPECT_FALSE(client.IsSignedIn());
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "not initialised"), 1);
}

// Does without the fixture because the client has to outlive one engine and meet another, while
// the fixture's engine lasts for the whole test.
TEST(GameServicesShutdownTest, AnswersOwedWhenTheEngineShutsDownAreDropped) {
  InstallPrefs(nullptr);
  DesktopGameServices client;
  Answers answers;
  {
    Engine first;
    client.Initialize({});
    client.Activate();
    client.SignIn(answers.Take());
    EXPECT_EQ(client.pendingAnswers(), 1u);
  }
  // Ending the engine emptied the queue. A callback kept beyond this point could touch objects
  // that went away with the first engine.
  EXPECT_EQ(client.pendingAnswers(), 0u);
  Engine second;
  second.RunFrame();
  // No pump is registered with this engine, so the client is polled by hand to show that nothing
  // is left to deliver.
  client.Poll();
  EXPECT_TRUE(answers.got.empty());
}

// A fresh folder under the system's temp folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six X characters in place, hence the modifiable string. If it fails,
    // `path_` stays empty and the destructor removes nothing.
    std::string pattern = (fs::temp_directory_path() / "glidepuck-services-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    // The overload with an error code is used so that a failed removal does not throw out of a
    // destructor.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

TEST_F(GameServicesTest, ProgressAndScoresSurviveReopeningTheStore) {
  TempDir dir;
  const std::string path = dir.File("prefs.sqlite");
  ASSERT_TRUE(OpenPrefsFile(path));
  {
    DesktopGameServices& client = SignedIn();
    Answers answers;
    client.Unlock(kRookie, answers.Take());
    client.ReportProgress(kCombo, 40, answers.Take());
    client.ReportScore(17, kGoals, answers.Take());
    // One frame answers all three requests.
    engine.RunFrame();
    EXPECT_EQ(answers.got, (std::vector<bool>{true, true, true}));
  }

  // Close the file, open it again, and ask a client that has never seen it.
  InstallPrefs(nullptr);
  ASSERT_TRUE(OpenPrefsFile(path));
  // This client is neither set up nor signed in: kept progress and scores can be read without
  // either.
  DesktopGameServices& reopened = Install();
  EXPECT_TRUE(reopened.IsUnlocked(kRookie));
  EXPECT_DOUBLE_EQ(reopened.AchievementPercent(kCombo), 40.0);
  EXPECT_FALSE(reopened.IsUnlocked(kCombo));
  EXPECT_DOUBLE_EQ(reopened.AchievementPercent(kBigGame), 0.0);
  // The result is optional, so a board without a score can be told from a best score of 0.
  EXPECT_EQ(reopened.BestScore(kGoals), std::optional<int64_t>(17));
}

TEST_F(GameServicesTest, ProgressNeverGoesDownAndALeaderboardKeepsItsBest) {
  DesktopGameServices& client = SignedIn();
  struct Step {
    double reported;
    double kept;
  };
  // One client takes the steps in order, each building on the last: 20 and 0 leave 40 standing,
  // 250 is held to 100, and -5 leaves that 100. A report that changes nothing is still answered
  // with true.
  for (Step step : {Step{40, 40}, Step{20, 40}, Step{0, 40}, Step{250, 100}, Step{-5, 100}}) {
    Answers answers;
    client.ReportProgress(kCombo, step.reported, answers.Take());
    engine.RunFrame();
    EXPECT_EQ(answers.got, std::vector<bool>{true}) << "reported " << step.reported;
    EXPECT_DOUBLE_EQ(client.AchievementPercent(kCombo), step.kept) << "reported " << step.reported;
  }
  for (int64_t score : {12, 30, 5}) client.ReportScore(score, kGoals, nullptr);
  // Read with no frame in between: the score is kept within the call, and only its answer would
  // have waited.
  EXPECT_EQ(client.BestScore(kGoals), std::optional<int64_t>(30));
}

TEST_F(GameServicesTest, ReportsTheServiceCannotTakeAreRefused) {
  struct Case {
    const char* name;
    bool signedIn;
    std::string id;
    double percent;
    const char* warning;
  };
  // Each warning fragment is specific to its case, so a report refused for another reason fails
  // the count. NaN deserves a case of its own because its ordered comparisons are all false, so a
  // plain range check can let it through.
  const Case cases[] = {
      {"signed out", false, kRookie, 100, "nobody is signed in"},
      {"empty identifier", true, "", 100, "identifier is empty"},
      {"not in the catalog", true, "ach_unknown", 100, "no such achievement"},
      {"not a number", true, kRookie, std::nan(""), "not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with an empty store; otherwise the check for the progress key could find
    // what an earlier case had left.
    InstallPrefs(nullptr);
    DesktopGameServices& client = c.signedIn ? SignedIn() : Install();
    // Starts after the client is ready, so only warnings from the report itself are counted.
    LogCapture log;
    Answers answers;
    client.ReportProgress(c.id, c.percent, answers.Take());
    EXPECT_TRUE(answers.got.empty());
    engine.RunFrame();
    EXPECT_EQ(answers.got, std::vector<bool>{false});
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, c.warning), 1);
    EXPECT_FALSE(Prefs().HasKey("DesktopGameServices.Progress"));
  }
  DesktopGameServices& client = SignedIn();
  Answers score;
  client.ReportScore(3, "lb_unknown", score.Take());
  engine.RunFrame();
  EXPECT_EQ(score.got, std::vector<bool>{false});
}

// A store whose text writes fail, as a full disk would.
class RefusingStore : public MemoryPreferenceStore {
 public:
  // Refusing texts is enough, because progress is kept as one JSON text; the other kinds of value
  // still go to the memory store.
  bool SetString(const std::string&, const std::string&) override { return false; }
};

TEST_F(GameServicesTest, AFailedWriteAnswersFalse) {
  InstallPrefs(std::make_unique<RefusingStore>());
  DesktopGameServices& client = SignedIn();
  LogCapture log;
  Answers answers;
  client.Unlock(kRookie, answers.Take());
  engine.RunFrame();
  EXPECT_EQ(answers.got, std::vector<bool>{false});
  // The unlock does not linger in memory after the failed write, so what the client says agrees
  // with the answer it gave.
  EXPECT_FALSE(client.IsUnlocked(kRookie));
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "could not store"), 1);
}

TEST_F(GameServicesTest, UnreadableKeptProgressIsSetAsideNotOverwritten) {
  const std::string key = "DesktopGameServices.Progress";
  // The text breaks off inside a number, so the 10 cannot be relied on; the client reads it as no
  // progress instead of salvaging a part.
  Prefs().SetString(key, "{\"achievements\": {\"ach_rookie\": 10");  // cut short
  // The first name for set-aside text is already taken, which forces the numbered one.
  Prefs().SetString(key + ".Unreadable", "older damage");
  DesktopGameServices& client = SignedIn();
  LogCapture log;
  EXPECT_DOUBLE_EQ(client.AchievementPercent(kRookie), 0.0);
  EXPECT_DOUBLE_EQ(client.AchievementPercent(kCombo), 0.0);
  // Two reads of the same damaged text give one log line.
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "cannot be read"), 1) << "logged once per damaged text";

  Answers answers;
  client.ReportProgress(kCombo, 50, answers.Take());
  engine.RunFrame();
  EXPECT_EQ(answers.got, std::vector<bool>{true});
  EXPECT_EQ(Prefs().GetString(key + ".Unreadable"), "older damage");
  // The older text keeps its place and the new one goes under the suffix -2, so neither is lost
  // when the fresh progress with Combo at 50 is stored under the main key.
  EXPECT_EQ(Prefs().GetString(key + ".Unreadable-2"), "{\"achievements\": {\"ach_rookie\": 10");
  EXPECT_DOUBLE_EQ(client.AchievementPercent(kCombo), 50.0);
}

TEST_F(GameServicesTest, ALongListScrollsItsLastRowsIntoViewUnderTheWheel) {
  DesktopGameServices::Options options;
  for (int i = 0; i < 12; ++i) {
    options.catalog.achievements.push_back(
        {"ach_" + std::to_string(i), "Feat " + std::to_string(i), "Score a great many goals in matches won on Hard"});
  }
  DesktopGameServices& client = SignedIn(std::move(options));
  client.ShowAchievements();
  engine.RunFrame();
  SceneObject* window = engine.FindObjectByPath("GameServicesOverlay/Panel/Rows");
  SceneObject* last = engine.FindObjectByPath("Panel/Rows/Content/Row11");
  ASSERT_TRUE(window && last);
  const Rect view = window->GetComponent<UiRect>()->canvasRect();
  auto inView = [&] {
    const Rect row = last->GetComponent<UiRect>()->canvasRect();
    return row.y >= view.y && row.y + row.height <= view.y + view.height;
  };
  EXPECT_FALSE(inView()) << "twelve rows do not fit at once";
  for (int turn = 0; turn < 40 && !inView(); ++turn) {
    PointerEvent wheel{PointerEvent::Kind::Scroll, 0, view.Center()};
    wheel.scroll = {0, -1};
    Input::Queue(wheel);
    engine.RunFrame();
  }
  EXPECT_TRUE(inView());
  EXPECT_NE(TextAt("Panel/Rows/Content/Row11/Detail").find('\n'), std::string::npos)
      << "a long detail takes a second line rather than a smaller size";
}

TEST_F(GameServicesTest, TheAchievementListShowsEachStateAndClosesWithItsButton) {
  DesktopGameServices& client = SignedIn();
  client.Unlock(kRookie, nullptr);
  client.ReportProgress(kCombo, 40, nullptr);
  client.Unlock("ach_from_elsewhere", nullptr);  // refused: the catalog has no such entry

  // A game button under the overlay's close button.
  int gameClicks = 0;
  SceneObject& gameButton = SceneObject::Create("GameButton");
  auto& rect = gameButton.AddComponent<UiRect>();
  rect.Stretch();
  rect.raycastTarget = true;
  gameButton.AddComponent<Button>().onClick.AddListener([&] { ++gameClicks; });

  client.ShowAchievements();
  EXPECT_EQ(client.overlay(), DesktopGameServices::Overlay::Achievements);
  EXPECT_EQ(TextAt("GameServicesOverlay/Panel/Heading"), "ACHIEVEMENTS");
  EXPECT_EQ(TextAt("GameServicesOverlay/Panel/Summary"), "1 of 3 unlocked");
  EXPECT_EQ(TextAt("Panel/Rows/Content/Row0/Title"), "Rookie");
  EXPECT_EQ(TextAt("Panel/Rows/Content/Row0/Detail"), "Win on Easy");
  EXPECT_EQ(TextAt("Panel/Rows/Content/Row0/State"), "UNLOCKED");
  EXPECT_EQ(TextAt("Panel/Rows/Content/Row1/State"), "40%");
  EXPECT_EQ(TextAt("Panel/Rows/Content/Row2/State"), "LOCKED");
  EXPECT_EQ(engine.FindObjectByPath("Panel/Rows/Content/Row3"), nullptr);

  SceneObject* close = engine.FindObjectByPath("GameServicesOverlay/Panel/Button_Close");
  ASSERT_NE(close, nullptr);
  Vec2 closeAt = close->GetComponent<UiRect>()->center();
  Tap({100, 100});  // the dimmed backdrop: nothing reacts, the list stays
  EXPECT_EQ(client.overlay(), DesktopGameServices::Overlay::Achievements);
  Tap(closeAt);
  EXPECT_EQ(client.overlay(), DesktopGameServices::Overlay::None);
  EXPECT_EQ(engine.FindObjectByPath("GameServicesOverlay"), nullptr);
  EXPECT_EQ(gameClicks, 0) << "a press on the overlay reached the game";

  Tap(closeAt);
  EXPECT_EQ(gameClicks, 1) << "the game takes presses again once the list is closed";
}

TEST_F(GameServicesTest, OneListAtATimeAndNoneWhileSignedOut) {
  DesktopGameServices& signedOut = Install();
  Prepare(signedOut);
  LogCapture log;
  signedOut.ShowAchievements();
  EXPECT_EQ(signedOut.overlay(), DesktopGameServices::Overlay::None);
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "needs a signed-in player"), 1);

  DesktopGameServices& client = SignedIn();
  client.ReportScore(42, kGoals, nullptr);
  client.ShowAchievements();
  client.ShowLeaderboards();
  engine.RunFrame();
  EXPECT_EQ(client.overlay(), DesktopGameServices::Overlay::Leaderboards);
  int overlays = 0;
  engine.ForEachActiveObject([&](SceneObject& o) { overlays += o.name == "GameServicesOverlay"; });
  EXPECT_EQ(overlays, 1);
  EXPECT_EQ(TextAt("GameServicesOverlay/Panel/Heading"), "LEADERBOARDS");
  EXPECT_EQ(TextAt("Panel/Rows/Content/Row0/Title"), "Goals");
  EXPECT_EQ(TextAt("Panel/Rows/Content/Row0/State"), "BEST 42");
  client.CloseOverlay();
  engine.RunFrame();
  EXPECT_EQ(client.overlay(), DesktopGameServices::Overlay::None);
  EXPECT_EQ(engine.FindObjectByPath("GameServicesOverlay"), nullptr);
}

}  // namespace
}  // namespace engine
