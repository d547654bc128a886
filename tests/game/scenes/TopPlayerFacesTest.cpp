// Two players face each other across the table, so what belongs to the top
// player is drawn turned half round for the top edge: the result's title,
// the score during the match and the goal banner when the top player scored.
// Checked on the rendered picture: the top player's words, turned half a turn
// back, cover the same pixels as the same words drawn for the bottom player.
// Each score also wears its side's colour: the computer's against the
// computer, the top player's in a two-player match. The diamond counter,
// upright and belonging to neither player, keeps out of the top player's half.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/UiRect.h"
#include "engine/render/Renderer.h"
#include "game/content/GameArt.h"
#include "game/screens/DiamondsCounterWindow.h"
#include "game/screens/InGameWindow.h"
#include "tests/game/support/MatchPlayFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

// The letters of one label on the picture: which pixels of its box are lit.
struct Ink {
  int width = 0, height = 0;
  std::vector<bool> lit;
  bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && lit[y * width + x]; }
  int Count() const { return static_cast<int>(std::count(lit.begin(), lit.end(), true)); }
};

class TopPlayerFacesTest : public MatchPlayFixture {
 protected:
  static constexpr int kSettle = 40;  // a screen's fade, with room

  // A two-player match to `goals` on a run that draws. Drawing every frame
  // of the software picture is what would make these tests slow, so the
  // frames run undrawn and the picture is drawn where the test looks at it.
  void StartDrawnMatch(int goals, GameType type = GameType::PlayerVsPlayer) {
    LoadGame(true);
    Manager().m_DebugMode = true;
    Manager().gameType = type;
    Manager().difficulty = DifficultyAI::Easy;
    Manager().countGoals = goals;
    Frames(1);
    engine().RemoveSystem(&host->renderer());
  }
  void TearDown() override {
    if (host) engine().AddSystem(&host->renderer());  // the run drops it as its own
    MatchPlayFixture::TearDown();
  }
  // Shoots into the other side's goal for `scorer`; returns at the goal.
  void Goal(PlayerSide scorer) {
    if (scorer == PlayerSide::Bottom) {
      ThrowPuck({0.6f, 4.4f}, {0, 8});
    } else {
      ThrowPuck({-0.6f, -4.4f}, {0, -8});
    }
    ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Goal; }, 60));
  }
  // The pixels inside the box of the label at `path` that pass `lit`, `inset`
  // reference pixels in from its left and right (where a box runs up to the
  // table's lit edge).
  template <class Lit>
  Ink InkOf(const std::string& path, Lit lit, float inset = 0) {
    engine::SceneObject* object = engine().FindObjectByPath(path);
    EXPECT_NE(object, nullptr) << path;
    if (!object) return {};
    engine::Rect box = object->GetComponent<engine::UiRect>()->canvasRect();
    box.x += inset;
    box.width -= 2 * inset;
    engine::Renderer& picture = host->renderer();
    picture.Render();  // the game as it stands now
    const float scale = static_cast<float>(picture.outputWidth()) / engine::UiRect::kReferenceWidth;
    const int x0 = static_cast<int>(std::lround(box.x * scale)), y0 = static_cast<int>(std::lround(box.y * scale));
    Ink ink;
    ink.width = static_cast<int>(std::lround(box.width * scale));
    ink.height = static_cast<int>(std::lround(box.height * scale));
    ink.lit.resize(static_cast<size_t>(ink.width * ink.height));
    for (int y = 0; y < ink.height; ++y) {
      for (int x = 0; x < ink.width; ++x) ink.lit[y * ink.width + x] = lit(picture.PixelAt(x0 + x, y0 + y));
    }
    return ink;
  }
  // The mean colour of the lit letters of the label at `path`.
  engine::Color LetterColour(const std::string& path) {
    engine::SceneObject* object = engine().FindObjectByPath(path);
    if (!object) return {};
    const engine::Rect box = object->GetComponent<engine::UiRect>()->canvasRect();
    engine::Renderer& picture = host->renderer();
    picture.Render();
    const float scale = static_cast<float>(picture.outputWidth()) / engine::UiRect::kReferenceWidth;
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = static_cast<int>(box.y * scale); y < static_cast<int>((box.y + box.height) * scale); ++y) {
      for (int x = static_cast<int>(box.x * scale); x < static_cast<int>((box.x + box.width) * scale); ++x) {
        const engine::Color32 c = picture.PixelAt(x, y);
        if (!Bright(c)) continue;
        r += c.r;
        g += c.g;
        b += c.b;
        ++n;
      }
    }
    EXPECT_GT(n, 100) << "no letters drawn at " << path;
    return n ? engine::Color{float(r / n / 255), float(g / n / 255), float(b / n / 255), 1} : engine::Color{};
  }
  // Which side's colour lies nearest to `c` in hue (colours compared as unit vectors).
  static engine::Color NearestSide(engine::Color c) {
    const std::vector<engine::Color> palette{SidePalette::Bottom, SidePalette::Top, SidePalette::Computer};
    auto unit = [](engine::Color k) {
      const float m = std::sqrt(k.r * k.r + k.g * k.g + k.b * k.b);
      return engine::Color{k.r / m, k.g / m, k.b / m, 1};
    };
    size_t best = 0;
    float closest = -2;
    for (size_t i = 0; i < palette.size(); ++i) {
      const engine::Color a = unit(c), p = unit(palette[i]);
      const float dot = a.r * p.r + a.g * p.g + a.b * p.b;
      if (dot > closest) closest = dot, best = i;
    }
    return palette[best];
  }

  // Letters brighter than the dark table, panel and outline behind them.
  static bool Bright(engine::Color32 c) { return std::max({c.r, c.g, c.b}) > 120; }
  // The banner's white-to-blue words, not its coloured glow.
  static bool Pale(engine::Color32 c) { return c.g > 160 && c.b > 160; }

  // How well `a` matches `b` (turned half a turn first when `turned`):
  // shared lit pixels over all lit pixels, at the best shift of up to 2 pixels.
  static double Match(const Ink& a, const Ink& b, bool turned) {
    double best = 0;
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        int both = 0, either = 0;
        for (int y = 0; y < b.height; ++y) {
          for (int x = 0; x < b.width; ++x) {
            const int ax = (turned ? b.width - 1 - x : x) + dx, ay = (turned ? b.height - 1 - y : y) + dy;
            const bool inA = a.At(ax, ay), inB = b.At(x, y);
            both += inA && inB;
            either += inA || inB;
          }
        }
        if (either > 0) best = std::max(best, static_cast<double>(both) / either);
      }
    }
    return best;
  }
  static void ExpectTurned(const Ink& top, const Ink& bottom) {
    ASSERT_GT(top.Count(), 200) << "no words drawn for the top player";
    ASSERT_GT(bottom.Count(), 200) << "no words drawn for the bottom player";
    ASSERT_EQ(top.width, bottom.width);
    ASSERT_EQ(top.height, bottom.height);
    const double turned = Match(top, bottom, true), upright = Match(top, bottom, false);
    EXPECT_GT(turned, 0.8) << "the top player's words are not the bottom player's turned half round";
    EXPECT_LT(upright, turned - 0.2) << "the top player's words read upright from the bottom edge";
  }
};

TEST_F(TopPlayerFacesTest, TheResultTitleOfTheTopPlayerIsUpsideDown) {
  StartDrawnMatch(1);
  Goal(PlayerSide::Top);
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Finish; }, kBannerFrames));
  Frames(kSettle);
  ASSERT_EQ(Manager().gameWindows.finishWindow->playerTopTitleText->text, "Win");
  const Ink topWins = InkOf("FinishWindow/PlayerTop/Title", Bright);

  TapButton(*Manager().gameWindows.finishWindow, "Button_Restart");
  ASSERT_EQ(Manager().hudState, HudState::Play);
  Frames(kSettle);
  Goal(PlayerSide::Bottom);
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Finish; }, kBannerFrames));
  Frames(kSettle);
  ASSERT_EQ(Manager().gameWindows.finishWindow->playerBottom_TitleText->text, "Win");
  ExpectTurned(topWins, InkOf("FinishWindow/PlayerBottom/Title", Bright));
}

TEST_F(TopPlayerFacesTest, TheDiamondCounterStandsBetweenTheHalvesOfTheResultAndGoesBackAfter) {
  StartDrawnMatch(1);
  const engine::UiRect& pill = *Manager().gameWindows.diamondsCounterWindow->pill;
  const engine::Rect corner = pill.canvasRect();
  Goal(PlayerSide::Bottom);
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Finish; }, kBannerFrames));
  Frames(kSettle);
  ASSERT_TRUE(Manager().gameWindows.diamondsCounterWindow->IsOpened());
  auto rectOf = [&](const std::string& path) {
    return engine().FindObjectByPath(path)->GetComponent<engine::UiRect>()->canvasRect();
  };
  const engine::Rect counter = pill.canvasRect();
  const engine::Rect top = rectOf("FinishWindow/PlayerTop"), bottom = rectOf("FinishWindow/PlayerBottom");
  EXPECT_GE(counter.y, top.y + top.height) << "the counter sits in the top player's half";
  EXPECT_LE(counter.y + counter.height, bottom.y) << "the counter sits in the bottom player's half";
  // The counter's gem and count are drawn there, not in the corner.
  EXPECT_GT(InkOf("DiamondsCounterWindow/Button_OnClick/DiamondCounter", Bright).Count(), 100);

  TapButton(*Manager().gameWindows.finishWindow, "Button_GoHome");
  Frames(kSettle);
  const engine::Rect back = pill.canvasRect();
  EXPECT_EQ(back.x, corner.x);
  EXPECT_EQ(back.y, corner.y);
}

TEST_F(TopPlayerFacesTest, TheTopPlayersScoreDuringTheMatchIsUpsideDown) {
  StartDrawnMatch(3);
  Goal(PlayerSide::Bottom);
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Play; }, kBannerFrames));
  Goal(PlayerSide::Top);
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Play; }, kBannerFrames));
  Frames(kSettle);
  ASSERT_EQ(Manager().gameWindows.inGameWindow->scorePlayerTopText->text, "1");
  ASSERT_EQ(Manager().gameWindows.inGameWindow->scorePlayerBottomText->text, "1");
  ExpectTurned(InkOf("InGameWindow/ScoreTop", Bright, 30), InkOf("InGameWindow/ScoreBottom", Bright, 30));
}

TEST_F(TopPlayerFacesTest, AgainstTheComputerItsScoreWearsItsColour) {
  StartDrawnMatch(3, GameType::PlayerVsAI);
  Frames(kSettle);
  EXPECT_EQ(NearestSide(LetterColour("InGameWindow/ScoreBottom")), SidePalette::Bottom);
  EXPECT_EQ(NearestSide(LetterColour("InGameWindow/ScoreTop")), SidePalette::Computer);
}

TEST_F(TopPlayerFacesTest, InATwoPlayerMatchEachScoreWearsItsPlayersColour) {
  StartDrawnMatch(3);
  Frames(kSettle);
  EXPECT_EQ(NearestSide(LetterColour("InGameWindow/ScoreBottom")), SidePalette::Bottom);
  EXPECT_EQ(NearestSide(LetterColour("InGameWindow/ScoreTop")), SidePalette::Top);
}

TEST_F(TopPlayerFacesTest, TheGoalBannerFacesTheTopPlayerWhenTheTopPlayerScores) {
  // The same moment of the banner for each: a second into the goal pause.
  constexpr int kIntoThePause = 60;
  StartDrawnMatch(3);
  Goal(PlayerSide::Top);
  Frames(kIntoThePause);
  const Ink topScored = InkOf("GoalPanel/Face/Title", Pale);
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Play; }, kBannerFrames));
  Goal(PlayerSide::Bottom);
  Frames(kIntoThePause);
  ExpectTurned(topScored, InkOf("GoalPanel/Face/Title", Pale));
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
