#include "MenuScreens.h"

#include "game/content/GameArt.h"
#include "game/theme/TextSettingsType.h"
#include "engine/ui/Toggle.h"
#include "SceneKit.h"

namespace Quillon::Glidepuck::menus {
namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using kit::Bind;
using kit::kCentre;
using kit::kGold;
using kit::kInk;
using kit::kNeutral;
using kit::kSoftInk;
using kit::NewScreen;

void Title(SceneObject& screen, const std::string& text, float y, Color glow) {
  kit::Picture(screen, "TitleGlow", kCentre, {0, y}, {1000, 320}, GameArt::Halo(), {glow.r, glow.g, glow.b, 0.28f});
  kit::Label(screen, "Title", text, kCentre, {0, y}, {1000, 180}, 104, kInk);
}

// A round on/off switch: the lit face while on, the dim one while off.
template <class Switch>
Switch& SettingSwitch(SceneObject& screen, const std::string& name, const std::string& glyph,
                      const std::string& caption, float x, float y, Color accent, void (Switch::*set)(bool)) {
  const float d = 130;
  SceneObject& node = kit::Node(screen, name, kCentre, {x, y}, {d, d});
  node.GetComponent<engine::UiRect>()->raycastTarget = true;
  SceneObject& on = kit::Node(node, "On", kCentre, {0, 0}, {d, d});
  kit::Picture(on, "Face", kCentre, {0, 0}, {d, d}, GameArt::RoundButton(accent));
  kit::Label(on, "Glyph", glyph, kCentre, {0, 0}, {d, d}, d * 0.4f, kInk);
  SceneObject& off = kit::Node(node, "Off", kCentre, {0, 0}, {d, d});
  kit::Picture(off, "Face", kCentre, {0, 0}, {d, d}, GameArt::RoundButton({0.35f, 0.38f, 0.5f, 1}));
  kit::Label(off, "Glyph", glyph, kCentre, {0, 0}, {d, d}, d * 0.4f, {0.45f, 0.5f, 0.62f, 1});
  kit::Label(off, "Slash", "/", kCentre, {0, 0}, {d, d}, d * 0.6f, {1.0f, 0.4f, 0.45f, 0.9f});
  kit::Label(screen, name + "Caption", caption, kCentre, {x, y + 95}, {240, 60}, 36, kSoftInk);
  auto& control = node.AddComponent<engine::Toggle>();
  auto& setting = node.AddComponent<Switch>();
  setting.activePart = &on;
  setting.inactivePart = &off;
  Ref<Switch> ref(setting);
  control.onValueChanged.AddListener([ref, set](bool value) {
    if (Switch* sw = ref.Get()) (sw->*set)(value);
  });
  return setting;
}

void BackButton(SceneObject& screen, std::function<void()> onClick, const std::string& name) {
  kit::TextButton(screen, name, "Back", kCentre, {0, 760}, {420, 140}, kNeutral, std::move(onClick), 56);
}

}  // namespace

MainMenuWindow& BuildMainMenu(SceneObject& canvas, SettingsSwitches& switches) {
  auto& menu = NewScreen<MainMenuWindow>(canvas, "MainMenuWindow");
  SceneObject& s = menu.gameObject();
  kit::Picture(s, "LogoGlow", kCentre, {0, -560}, {1150, 520}, GameArt::Halo(), {0.15f, 0.75f, 1.0f, 0.35f});
  // The title comes from the theme values.
  kit::Label(s, "Logo", "", kCentre, {0, -590}, {1040, 220}, 158, {0.75f, 0.97f, 1.0f, 1})
      .gameObject()
      .AddComponent<Quillon::GameConstructor::TextSettingsType>()
      .fieldName = "gameTitle";
  kit::Label(s, "Tagline", "NEON AIR HOCKEY", kCentre, {0, -455}, {900, 80}, 46, kSoftInk);

  engine::Button& play = kit::TextButton(s, "Button_Play", "PLAY", kCentre, {0, -120}, {700, 200},
                                         SidePalette::Bottom, Bind(menu, &MainMenuWindow::Button_Play), 92);
  switches.playPulse = &kit::PulseAnimator(play.gameObject());
  kit::TextButton(s, "Button_Customization", "Skins", kCentre, {0, 130}, {600, 150}, SidePalette::Top,
                  Bind(menu, &MainMenuWindow::Button_Customization), 62);
  kit::TextButton(s, "Button_Shop", "Shop", kCentre, {0, 320}, {600, 150}, kGold,
                  Bind(menu, &MainMenuWindow::Button_Shop), 62);
  kit::RoundButton(s, "Button_ShowAchievements", "\u2605", kCentre, {-180, 520}, 140, kGold,
                   Bind(menu, &MainMenuWindow::Button_ShowAchievements));
  kit::RoundButton(s, "Button_ExitGame", "\u2715", kCentre, {180, 520}, 140, kNeutral,
                   Bind(menu, &MainMenuWindow::Button_ExitGame));
  switches.music = &SettingSwitch<Music_SFXToggle>(s, "Music_SFXToggle", "\u266B", "Music", -260, 720,
                                                   SidePalette::Top, &Music_SFXToggle::SetMusic);
  switches.sound = &SettingSwitch<Sound_SFXToggle>(s, "Sound_SFXToggle", "\u266A", "Sound", 0, 720,
                                                   SidePalette::Bottom, &Sound_SFXToggle::SetSound);
  switches.vibro = &SettingSwitch<Vibro_Toggle>(s, "Vibro_Toggle", "\u2248", "Vibration", 260, 720,
                                                {0.3f, 1.0f, 0.6f, 1}, &Vibro_Toggle::SetVibro);
  s.SetActive(false);
  return menu;
}

ChoseModeWindow& BuildModeScreen(SceneObject& canvas) {
  auto& mode = NewScreen<ChoseModeWindow>(canvas, "ChoseModeWindow");
  SceneObject& s = mode.gameObject();
  Title(s, "CHOOSE MODE", -620, SidePalette::Bottom);
  auto card = [&](const std::string& name, const std::string& caption, const std::string& hint, float y, Color accent,
                  std::function<void()> onClick) {
    engine::Button& b = kit::TextButton(s, name, "", kCentre, {0, y}, {820, 330}, accent, std::move(onClick));
    SceneObject& node = b.gameObject();
    kit::Label(node, "Caption", caption, kCentre, {0, -40}, {800, 140}, 82, kInk);
    kit::Label(node, "Hint", hint, kCentre, {0, 70}, {800, 70}, 42, kSoftInk);
  };
  card("Button_Mode_Player_vs_Player", "2 PLAYERS", "one screen, a half each", -240, SidePalette::Top,
       Bind(mode, &ChoseModeWindow::Button_Mode_Player_vs_Player));
  card("Button_Mode_Player_vs_AI", "VS COMPUTER", "three levels to beat", 160, SidePalette::Computer,
       Bind(mode, &ChoseModeWindow::Button_Mode_Player_vs_AI));
  BackButton(s, Bind(mode, &ChoseModeWindow::Button_GoMainMenu), "Button_GoMainMenu");
  s.SetActive(false);
  return mode;
}

DifficultyWindow& BuildDifficultyScreen(SceneObject& canvas) {
  auto& difficulty = NewScreen<DifficultyWindow>(canvas, "DifficultyWindow");
  SceneObject& s = difficulty.gameObject();
  Title(s, "DIFFICULTY", -620, SidePalette::Computer);
  kit::Label(s, "Hint", "a win pays", kCentre, {0, -480}, {800, 70}, 44, kSoftInk);
  auto level = [&](const std::string& name, const std::string& caption, float y, Color accent,
                   std::function<void()> onClick) -> engine::TextLabel& {
    engine::Button& b = kit::TextButton(s, name, "", kCentre, {0, y}, {800, 210}, accent, std::move(onClick));
    SceneObject& node = b.gameObject();
    kit::Label(node, "Caption", caption, kCentre, {-130, 0}, {460, 140}, 80, kInk);
    kit::Picture(node, "Diamond", kCentre, {170, 0}, {96, 96}, GameArt::Diamond());
    auto& reward = kit::Label(node, "Reward", "0", kCentre, {335, 0}, {200, 120}, 70, {0.6f, 0.97f, 1.0f, 1});
    reward.align = engine::TextLabel::Align::Left;
    return reward;
  };
  difficulty.easyRewardText = &level("Button_Easy_AI", "EASY", -260, {0.3f, 1.0f, 0.6f, 1},
                                     Bind(difficulty, &DifficultyWindow::Button_Easy_AI));
  difficulty.normalRewardText = &level("Button_Normal_AI", "NORMAL", 0, SidePalette::Bottom,
                                       Bind(difficulty, &DifficultyWindow::Button_Normal_AI));
  difficulty.hardRewardText = &level("Button_Hard_AI", "HARD", 260, SidePalette::Computer,
                                     Bind(difficulty, &DifficultyWindow::Button_Hard_AI));
  BackButton(s, Bind(difficulty, &DifficultyWindow::Button_GoBack), "Button_GoBack");
  s.SetActive(false);
  return difficulty;
}

NumberOfGoalsWindow& BuildGoalsScreen(SceneObject& canvas, const std::vector<int>& goalCounts) {
  auto& goals = NewScreen<NumberOfGoalsWindow>(canvas, "NumberOfGoalsWindow");
  SceneObject& s = goals.gameObject();
  Title(s, "GOALS TO WIN", -620, SidePalette::Bottom);
  Ref<NumberOfGoalsWindow> ref(goals);
  // Three to a row, each row centred.
  const float cell = 290, rowHeight = 290;
  const size_t perRow = 3;
  for (size_t i = 0; i < goalCounts.size(); ++i) {
    size_t row = i / perRow, inRow = std::min(perRow, goalCounts.size() - row * perRow);
    float x = (static_cast<float>(i % perRow) - (static_cast<float>(inRow) - 1) / 2) * cell;
    float y = -200 + static_cast<float>(row) * rowHeight;
    int count = goalCounts[i];
    Color accent = count >= 30 ? kGold : (i % 2 ? SidePalette::Top : SidePalette::Bottom);
    kit::TextButton(s, "Button_SetGoals_Start_" + std::to_string(count), std::to_string(count), kCentre, {x, y},
                    {250, 250}, accent,
                    [ref, count] {
                      if (NumberOfGoalsWindow* w = ref.Get()) w->Button_SetGoals_Start(count);
                    },
                    110);
  }
  BackButton(s, Bind(goals, &NumberOfGoalsWindow::Button_GoBack), "Button_GoBack");
  s.SetActive(false);
  return goals;
}

VandraBannerWindow& BuildBannerScreen(SceneObject& canvas, const std::string& androidLink, const std::string& iosLink) {
  auto& banner = NewScreen<VandraBannerWindow>(canvas, "VandraBannerWindow");
  banner.androidLink = androidLink;
  banner.iosLink = iosLink;
  SceneObject& s = banner.gameObject();
  kit::Picture(s, "Panel", kCentre, {0, 0}, {900, 1150}, GameArt::Panel(SidePalette::Top, 450, 575));
  kit::Label(s, "Title", "NEW FROM US", kCentre, {0, -420}, {820, 140}, 86, kInk);
  kit::Picture(s, "ArtGlow", kCentre, {0, -130}, {520, 520}, GameArt::Halo(), {1.0f, 0.3f, 0.8f, 0.45f});
  kit::Picture(s, "Art", kCentre, {0, -130}, {300, 300}, GameArt::Striker(SidePalette::Top));
  kit::Label(s, "Text", "Another neon game to try", kCentre, {0, 110}, {820, 80}, 48, kSoftInk);
  kit::TextButton(s, "Button_Go", "Get it", kCentre, {0, 280}, {600, 160}, SidePalette::Top,
                  Bind(banner, &VandraBannerWindow::Button_Go), 64);
  kit::TextButton(s, "Button_Close", "Later", kCentre, {0, 460}, {420, 130}, kNeutral,
                  Bind(banner, &VandraBannerWindow::Button_Close), 52);
  s.SetActive(false);
  return banner;
}

}  // namespace Quillon::Glidepuck::menus
