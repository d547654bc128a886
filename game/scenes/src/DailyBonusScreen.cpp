#include "DailyBonusScreen.h"

#include "game/content/GameArt.h"
#include "DailyStreakStrip.h"
#include "SceneKit.h"

namespace Quillon::Glidepuck::daily {
namespace {

using engine::SceneObject;
using kit::Bind;
using kit::kGold;
using kit::kSoftInk;

// Seven tiles and their gaps take 7 * (116 + 6) = 854 px, inside the 920 px panel.
constexpr int kStripTiles = 7;
constexpr float kTileWidth = 116, kTileHeight = 170, kTileGap = 6;

SDL_Texture* Sdl(const engine::Texture* texture) { return texture ? texture->sdl() : nullptr; }

void BuildStrip(SceneObject& screen, const std::vector<int32_t>& rewards) {
  SceneObject& row =
      kit::Node(screen, "Streak", {.offset = {0, -280}, .size = {kStripTiles * (kTileWidth + kTileGap), kTileHeight}});
  auto& strip = row.AddComponent<DailyStreakStrip>();
  strip.rewards = rewards;
  const int w = static_cast<int>(kTileWidth), h = static_cast<int>(kTileHeight);
  strip.takenFrame = Sdl(GameArt::Panel(SidePalette::Bottom, w, h));
  strip.offeredFrame = Sdl(GameArt::Panel(kGold, w, h));
  strip.comingFrame = Sdl(GameArt::Panel(kit::kNeutral, w, h));
  for (int i = 0; i < kStripTiles; ++i) {
    const float x = (static_cast<float>(i) - (kStripTiles - 1) / 2.0f) * (kTileWidth + kTileGap);
    auto& frame = kit::Picture(row, "Day" + std::to_string(i + 1), nullptr,
                               {.offset = {x, 0}, .size = {kTileWidth, kTileHeight}});
    SceneObject& tile = frame.gameObject();
    DailyStreakStrip::Tile t;
    t.frame = &frame;
    // The day over its tile, where it has the column's width to stand tall
    // in; the amount inside the tile's neon frame, in the condensed face of amounts.
    t.day = &kit::Label(tile, "Day", "",
                        {.offset = {0, -kTileHeight / 2 - 34}, .size = {kTileWidth + kTileGap, 50}, .fontSize = 34,
                         .color = kSoftInk});
    t.day->face = engine::FontFace::Display;
    kit::Picture(tile, "Diamond", GameArt::Diamond(), {.offset = {0, -14}, .size = {54, 54}});
    t.reward = &kit::Label(tile, "Reward", "", {.offset = {0, 44}, .size = {kTileWidth - 48, 50}, .fontSize = 36});
    t.reward->face = engine::FontFace::Display;
    t.tick = &kit::Label(tile, "Tick", "\u2713",
                         {.offset = {30, -14}, .size = {56, 56}, .fontSize = 44, .color = {0.3f, 1.0f, 0.6f, 1}});
    strip.tiles.push_back(t);
  }
}

}  // namespace

DailyBonusWindow& BuildDailyBonusScreen(SceneObject& canvas, const std::vector<int32_t>& rewards) {
  auto& window = kit::NewScreen<DailyBonusWindow>(canvas, "DailyBonusWindow");
  window.dailyRewards = rewards;
  SceneObject& s = window.gameObject();
  // Over the main menu: a dim veil that takes the taps meant for the menu
  // beneath, and the panel from just under the diamond counter (so the menu's
  // logo does not peek out above it) to well below the video button, clear
  // of the glowing border.
  kit::VeiledPanel(s, {0.0f, 0.01f, 0.05f, 0.72f}, kGold, {.offset = {0, -10}, .size = {920, 1500}});
  kit::Glow(s, "TitleGlow", {.offset = {0, -600}, .size = {900, 300}, .color = {1.0f, 0.8f, 0.3f, 0.3f}});
  kit::Headline(kit::BestFit(kit::Label(s, "Title", "DAILY BONUS",
                                        {.offset = {0, -600}, .size = {800, 150}, .fontSize = 96, .color = kit::kTitleInk})),
                {1.0f, 0.8f, 0.35f, 1});
  window.dayText = &kit::Label(s, "DayText", "Day 1", {.offset = {0, -465}, .size = {700, 100}, .fontSize = 72, .color = kGold});
  BuildStrip(s, rewards);

  SceneObject& reward = kit::Node(s, "Reward", {.offset = {0, -40}, .size = {760, 220}});
  kit::Glow(reward, "Glow", {.offset = {-170, 0}, .size = {340, 340}, .color = {0.3f, 0.9f, 1.0f, 0.35f}});
  kit::Picture(reward, "Diamond", GameArt::Diamond(), {.offset = {-170, 0}, .size = {180, 180}});
  auto& rewardText = kit::Label(reward, "RewardText", "+0",
                                {.offset = {150, 0}, .size = {400, 200}, .fontSize = 150, .color = kit::kDiamondInk});
  rewardText.align = engine::TextLabel::Align::Left;
  kit::ScoreDigits(kit::BestFit(rewardText));
  window.rewardText = &rewardText;
  kit::Label(s, "Hint", "come back tomorrow for more",
             {.offset = {0, 120}, .size = {820, 60}, .fontSize = 40, .color = kSoftInk});

  window.getReward = &kit::TextButton(s, "Button_GetBonus", "Take",
                                      {.offset = {0, 300}, .size = {620, 170}, .fontSize = 72, .accent = SidePalette::Bottom},
                                      Bind(window, &DailyBonusWindow::Button_GetBonus))
                          .gameObject();
  engine::Button& video = kit::TextButton(s, "Button_WatchAdGetBonus", "", {.offset = {0, 500}, .size = {620, 180}, .accent = kGold},
                                          Bind(window, &DailyBonusWindow::Button_WatchAdGetBonus));
  kit::Label(video.gameObject(), "Caption", "x2 Reward",
             {.offset = {0, -22}, .size = {560, 80}, .fontSize = 60, .color = kit::kCaption});
  kit::Label(video.gameObject(), "VideoMarker", "\u25B6 watch a video",
             {.offset = {0, 40}, .size = {560, 44}, .fontSize = 36, .color = kGold});
  window.showAds = &video.gameObject();

  // Where the buttons were, once the reward is on its way to the counter.
  SceneObject& collected = kit::Node(s, "Collected", {.offset = {0, 400}, .size = {760, 300}});
  kit::Glow(collected, "Glow", {.size = {760, 300}, .color = {0.3f, 1.0f, 0.6f, 0.22f}});
  kit::Headline(kit::BestFit(kit::Label(collected, "Caption", "\u2713 COLLECTED",
                                        {.offset = {0, -30}, .size = {700, 130}, .fontSize = 100, .color = {0.75f, 1.0f, 0.85f, 1}})),
                {0.3f, 1.0f, 0.6f, 1});
  kit::Label(collected, "Line", "on its way to your diamonds",
             {.offset = {0, 70}, .size = {700, 56}, .fontSize = 38, .color = kSoftInk});
  collected.SetActive(false);
  window.collected = &collected;
  s.SetActive(false);
  return window;
}

}  // namespace Quillon::Glidepuck::daily
