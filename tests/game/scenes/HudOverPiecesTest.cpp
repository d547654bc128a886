// The match's score digits and pause button lie on the field, where any piece
// may slide under them: they are drawn over the pieces and stay readable
// whatever lies beneath: their ink keeps a contrast with the pixels right
// round it that reads easily. (That the pause button still pauses with the strikers pressed at
// it is TouchAreaTest's.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/UiRect.h"
#include "engine/render/Renderer.h"
#include "tests/game/support/MatchPlayFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

// Relative luminance of a pixel (sRGB weights on its stored values).
float Luminance(engine::Color32 p) { return (0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b) / 255.0f; }

class HudOverPiecesTest : public MatchPlayFixture {
 protected:
  // A fresh two-player match, drawn.
  void StartDrawnMatch() {
    host.reset();
    LoadGame(true);
    GameplayManager& gm = Manager();
    gm.m_DebugMode = true;
    gm.gameType = GameType::PlayerVsPlayer;
    gm.countGoals = 7;
    Frames(1);
    Manager().ChangeHudState(HudState::Play);
    Frames(40);
  }
  // The picture pixels of an interface object's rect (the picture is half the canvas).
  engine::Rect PixelsOf(const std::string& path) {
    engine::SceneObject* object = engine().FindObjectByPath(path);
    EXPECT_NE(object, nullptr) << path;
    const engine::Rect r = object->GetComponent<engine::UiRect>()->canvasRect();
    return {r.x / 2, r.y / 2, r.width / 2, r.height / 2};
  }
  engine::Vec2 WorldCentreOf(const std::string& path) {
    return engine::Camera::main()->ScreenToWorldPoint(engine().FindObjectByPath(path)->GetComponent<engine::UiRect>()->center()).xy();
  }
  std::vector<float> Lumas(const engine::Rect& r) {
    std::vector<float> out;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
        out.push_back(Luminance(host->renderer().PixelAt(x, y)));
      }
    }
    return out;
  }
  // Contrast (1..21) between the ink of `bare` (its bright pixels) and the
  // pixels 2 to 4 px round the ink, both read from `now` over the same rect.
  static float InkContrast(const std::vector<float>& bare, const std::vector<float>& now, int width) {
    const int height = static_cast<int>(bare.size()) / width;
    std::vector<bool> ink(bare.size());
    for (size_t i = 0; i < bare.size(); ++i) ink[i] = bare[i] > 0.3f;
    double inkSum = 0, ringSum = 0;
    int inkCount = 0, ringCount = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const size_t i = static_cast<size_t>(y * width + x);
        if (ink[i]) {
          inkSum += now[i], ++inkCount;
          continue;
        }
        // Two to four pixels out: past the letters' smoothed edge.
        auto inkWithin = [&](int d) {
          for (int dy = -d; dy <= d; ++dy) {
            for (int dx = -d; dx <= d; ++dx) {
              const int nx = x + dx, ny = y + dy;
              if (nx >= 0 && ny >= 0 && nx < width && ny < height && ink[static_cast<size_t>(ny * width + nx)]) return true;
            }
          }
          return false;
        };
        if (!inkWithin(1) && inkWithin(4)) ringSum += now[i], ++ringCount;
      }
    }
    if (inkCount == 0 || ringCount == 0) return 0;
    const double lit = inkSum / inkCount, ring = ringSum / ringCount;
    return static_cast<float>((std::max(lit, ring) + 0.05) / (std::min(lit, ring) + 0.05));
  }
};

TEST_F(HudOverPiecesTest, TheScoreAndThePauseButtonReadOverWhateverPieceIsUnderThem) {
  struct Case {
    const char* hud;
    const char* piece;  // "bottom", "top" or "puck"
  };
  const Case cases[] = {{"InGameWindow/ScoreBottom", "bottom"}, {"InGameWindow/ScoreTop", "top"},
                        {"InGameWindow/ScoreBottom", "puck"}, {"Button_Pause/Caption", "bottom"},
                        {"Button_Pause/Caption", "puck"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hud) + " over the " + c.piece);
    StartDrawnMatch();
    const engine::Rect rect = PixelsOf(c.hud);
    const int width = static_cast<int>(rect.width);
    Frames(1);
    const std::vector<float> bare = Lumas(rect);
    // The piece's middle as near the digit's as its half lets it come.
    const engine::Vec2 at = WorldCentreOf(c.hud);
    const std::string piece = c.piece;
    if (piece == "puck") {
      ThrowPuck(at, {0, 0});
    } else {
      BasePlayer& striker = piece == "bottom" ? Bottom() : Top();
      DragFinger(1, Position(striker), at, 0.2f);
    }
    Frames(20);
    const std::vector<float> covered = Lumas(rect);
    // 3:1, what large type asks for to read easily (the digits are 75 px tall).
    EXPECT_GE(InkContrast(bare, bare, width), 3.0f) << "on the bare table";
    EXPECT_GE(InkContrast(bare, covered, width), 3.0f) << InkContrast(bare, bare, width);
  }
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
