#include "MenuScreens.h"

#include "engine/ui/Toggle.h"
#include "game/content/GameArt.h"
#include "game/content/SkinArt.h"
#include "game/theme/TextSettingsType.h"
#include "game/screens/CloseButtonQuestion.h"
#include "game/services/RateUsManager.h"
#include "SceneKit.h"

namespace Quillon::Glidepuck::menus {
namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using kit::Bind;
using kit::kGold;
using kit::kInk;
using kit::kNeutral;
using kit::kSoftInk;
using kit::NewScreen;

// Every menu's title sits this far above the centre, the back button this far below.
constexpr float kTitleY = -620;
// Offsets grow downwards from the centre. On a canvas 1920 high the bottom edge is at 960, so a
// button 140 high centred at 760 ends at 830 and leaves 130 free.
constexpr float kBackY = 760;

// Draws the heading over a soft halo of the same hue, so one colour argument sets the mood of the
// whole screen.
void Title(SceneObject& screen, const std::string& text, Color glow) {
  kit::Picture(screen, "TitleGlow", GameArt::Halo(),
               {.offset = {0, kTitleY}, .size = {1000, 320}, .color = kit::WithAlpha(glow, 0.28f)});
  engine::TextLabel& title =
      kit::Label(screen, "Title", text, {.offset = {0, kTitleY}, .size = {1000, 180}, .fontSize = 104});
  // Lifts the glow colour towards white so that the text stays readable: a channel of 0 becomes
  // 0.55, 0.3 becomes 0.685 and 1 stays 1.
  kit::Headline(kit::BestFit(title), {0.55f + 0.45f * glow.r, 0.55f + 0.45f * glow.g, 0.55f + 0.45f * glow.b, 1});
}

// The caller chooses the object name because the mode screen's button is called differently from
// the others. The same name goes to MarkBack, so the back action and the visible button stay one
// thing.
void BackButton(SceneObject& screen, std::function<void()> onClick, const std::string& name) {
  kit::TextButton(screen, name, "Back", {.offset = {0, kBackY}, .size = {420, 140}, .fontSize = 56},
                  std::move(onClick));
  kit::MarkBack(screen, name);
}

// One settings switch of the main menu: its object, glyph, caption, place and colour.
struct SwitchRow {
  // Names the switch's object and, with "Caption" appended, its caption label, so it should be
  // unique on the screen.
  std::string name;
  std::string glyph;
  std::string caption;
  // Centre of the round face, measured from the screen's centre; the caption is placed 95 below
  // it.
  Vec2 offset;
  Color accent;
};

// A round on/off switch: the lit face while on, the dim one while off, its caption below.
template <class Switch>
Switch& SettingSwitch(SceneObject& screen, const SwitchRow& row, void (Switch::*set)(bool)) {
  // Diameter of the face. The glyph and the slash scale with it: 130 gives font sizes of 52 and
  // 78.
  constexpr float d = 130;
  const kit::Box face{.size = {d, d}};
  const kit::Text glyph{.size = {d, d}, .fontSize = d * 0.4f};
  SceneObject& node = kit::Node(screen, row.name, {.offset = row.offset, .size = {d, d}});
  // The node itself gets no picture here, so its own rect is made the target for taps; the Toggle
  // added below sits on the same node.
  node.GetComponent<engine::UiRect>()->raycastTarget = true;
  // Larger than the 130 face to be easy to hit. The switches stand 260 apart, so a width of 210
  // still leaves 50 between neighbours; beyond 260 their areas would overlap.
  kit::HitArea(node, {210, 200});
  SceneObject& on = kit::Node(node, "On", face);
  kit::Picture(on, "Face", GameArt::RoundButton(row.accent), {.size = face.size});
  kit::Label(on, "Glyph", row.glyph, glyph);
  SceneObject& off = kit::Node(node, "Off", face);
  kit::Picture(off, "Face", GameArt::RoundButton({0.35f, 0.38f, 0.5f, 1}), {.size = face.size});
  kit::Label(off, "Glyph", row.glyph, {.size = {d, d}, .fontSize = d * 0.4f, .color = {0.45f, 0.5f, 0.62f, 1}});
  kit::Label(off, "Slash", "/", {.size = {d, d}, .fontSize = d * 0.6f, .color = {1.0f, 0.4f, 0.45f, 0.9f}});
  // A child of the screen and not of the node, which is why the row's offset is added in: a switch
  // at y 720 has its caption at 815.
  kit::Label(screen, row.name + "Caption", row.caption,
             {.offset = {row.offset.x, row.offset.y + 95}, .size = {240, 60}, .fontSize = 36, .color = kSoftInk});
  auto& control = node.AddComponent<engine::Toggle>();
  auto& setting = node.AddComponent<Switch>();
  // Both faces are always built; the setting component receives them as a pair and neither is
  // hidden here.
  setting.activePart = &on;
  setting.inactivePart = &off;
  Ref<Switch> ref(setting);
  // The listener holds a Ref and not a plain reference, so a change that arrives after the setting
  // component is gone does nothing. The member pointer lets one template serve three unrelated
  // switch classes.
  control.onValueChanged.AddListener([ref, set](bool value) {
    if (Switch* sw = ref.Get()) (sw->*set)(value);
  });
  return setting;
}

// The main menu's rows below Play, from the canvas's middle (y down).
constexpr float kSkinsY = 110, kShopY = 285, kIconsY = 460, kSwitchesY = 660, kStoreLinksY = 870;

const SwitchRow kMusicSwitch{"Music_SFXToggle", "\u266B", "Music", {-260, kSwitchesY}, SidePalette::Top};
const SwitchRow kSoundSwitch{"Sound_SFXToggle", "\u266A", "Sound", {0, kSwitchesY}, SidePalette::Bottom};
const SwitchRow kVibroSwitch{"Vibro_Toggle", "\u2248", "Vibration", {260, kSwitchesY}, {0.3f, 1.0f, 0.6f, 1}};

}  // namespace

MainMenuWindow& BuildMainMenu(SceneObject& canvas, SettingsSwitches& switches, RatingButtons& rating) {
  auto& menu = NewScreen<MainMenuWindow>(canvas, "MainMenuWindow");
  SceneObject& s = menu.gameObject();
  // The title comes from the theme values.
  for (engine::TextLabel* title : kit::Logo(s, -600, "")) {
    title->gameObject().AddComponent<Quillon::GameConstructor::TextSettingsType>().fieldName = "gameTitle";
  }
  kit::Label(s, "Tagline", "NEON AIR HOCKEY",
             {.offset = {0, -420}, .size = {900, 80}, .fontSize = 46, .color = kSoftInk});

  engine::Button& play =
      kit::TextButton(s, "Button_Play", "PLAY",
                      {.offset = {0, -120}, .size = {700, 200}, .fontSize = 92, .accent = SidePalette::Bottom},
                      Bind(menu, &MainMenuWindow::Button_Play));
  switches.playPulse = &kit::PulseAnimator(play.gameObject());
  kit::TextButton(s, "Button_Customization", "Skins",
                  {.offset = {0, kSkinsY}, .size = {600, 150}, .fontSize = 62, .accent = SidePalette::Top},
                  Bind(menu, &MainMenuWindow::Button_Customization));
  kit::TextButton(s, "Button_Shop", "Shop", {.offset = {0, kShopY}, .size = {600, 150}, .fontSize = 62, .accent = kGold},
                  Bind(menu, &MainMenuWindow::Button_Shop));
  // The icon buttons, each captioned below as the switches under them are.
  auto captioned = [&](const std::string& name, const std::string& glyph, const std::string& caption, float x,
                       Color accent, std::function<void()> onClick) {
    constexpr float y = kIconsY;
    kit::RoundButton(s, name, glyph, {.offset = {x, y}, .diameter = 140, .accent = accent}, std::move(onClick));
    kit::Label(s, name + "Caption", caption, {.offset = {x, y + 95}, .size = {300, 60}, .fontSize = 36, .color = kSoftInk});
  };
  captioned("Button_ShowAchievements", "\u2605", "Achievements", -180, kGold,
            Bind(menu, &MainMenuWindow::Button_ShowAchievements));
  captioned("Button_ExitGame", "\u2715", "Exit", 180, kNeutral, Bind(menu, &MainMenuWindow::Button_ExitGame));
  // The store links: a row of their own under the switches, each a glass
  // button with its glyph and words.
  auto storeLink = [&](const std::string& name, const std::string& caption, float x, Color accent,
                       std::function<void()> onClick) -> SceneObject& {
    return kit::TextButton(s, name, caption,
                           {.offset = {x, kStoreLinksY}, .size = {440, 120}, .fontSize = 46, .accent = accent},
                           std::move(onClick))
        .gameObject();
  };
  rating.rateUs = &storeLink("Button_RateUs", "\u2665 Rate us", -240, SidePalette::Top,
                             Bind(menu, &MainMenuWindow::Button_RateUs));
  rating.moreApps = &storeLink("Button_MoreApps", "More games", 240, SidePalette::Bottom, [] {
    if (auto manager = RateUsManager::Instance()) manager->MoreAppAction();
  });
  kit::MarkFirstFocus(s, "Button_Play");
  // Back on the main menu takes the way out.
  kit::MarkBack(s, "Button_ExitGame");
  switches.music = &SettingSwitch(s, kMusicSwitch, &Music_SFXToggle::SetMusic);
  switches.sound = &SettingSwitch(s, kSoundSwitch, &Sound_SFXToggle::SetSound);
  switches.vibro = &SettingSwitch(s, kVibroSwitch, &Vibro_Toggle::SetVibro);
  s.SetActive(false);
  return menu;
}

// Both cards come from one table, so another mode needs a row with its own handler and a free
// place.
ChoseModeWindow& BuildModeScreen(SceneObject& canvas) {
  auto& mode = NewScreen<ChoseModeWindow>(canvas, "ChoseModeWindow");
  SceneObject& s = mode.gameObject();
  Title(s, "CHOOSE MODE", SidePalette::Bottom);
  struct Card {
    std::string name, caption, hint;
    float y;
    Color accent;
    void (ChoseModeWindow::*handler)();
  };
  const Card cards[] = {
      {"Button_Mode_Player_vs_Player", "2 PLAYERS", "one screen, a half each", -240, SidePalette::Top,
       &ChoseModeWindow::Button_Mode_Player_vs_Player},
      {"Button_Mode_Player_vs_AI", "VS COMPUTER", "three levels to beat", 160, SidePalette::Computer,
       &ChoseModeWindow::Button_Mode_Player_vs_AI},
  };
  // The button's own text stays empty because two child labels replace it, placed relative to the
  // card. The cards are 330 high and centred at -240 and 160, so 70 remains between them.
  for (const Card& card : cards) {
    engine::Button& b = kit::TextButton(
        s, card.name, "", {.offset = {0, card.y}, .size = {820, 330}, .accent = card.accent}, Bind(mode, card.handler));
    SceneObject& node = b.gameObject();
    kit::BestFit(kit::Label(node, "Caption", card.caption, {.offset = {0, -40}, .size = {720, 140}, .fontSize = 82}));
    kit::BestFit(kit::Label(node, "Hint", card.hint,
                            {.offset = {0, 70}, .size = {720, 70}, .fontSize = 42, .color = kSoftInk}));
  }
  BackButton(s, Bind(mode, &ChoseModeWindow::Button_GoMainMenu), "Button_GoMainMenu");
  s.SetActive(false);
  return mode;
}

// Builds one row per level and stores each row's reward label in the window, so the amounts can be
// changed after building.
DifficultyWindow& BuildDifficultyScreen(SceneObject& canvas) {
  auto& difficulty = NewScreen<DifficultyWindow>(canvas, "DifficultyWindow");
  SceneObject& s = difficulty.gameObject();
  Title(s, "DIFFICULTY", SidePalette::Computer);
  kit::Label(s, "Hint", "a win pays", {.offset = {0, -480}, .size = {800, 70}, .fontSize = 44, .color = kSoftInk});
  struct Level {
    std::string name, caption;
    float y;
    Color accent;
    void (DifficultyWindow::*handler)();
    // Names the window field that receives this row's label, which spares the loop a case for each
    // level.
    engine::Ref<engine::TextLabel> DifficultyWindow::*reward;
  };
  const Level levels[] = {
      {"Button_Easy_AI",
       "EASY",
       -260,
       {0.3f, 1.0f, 0.6f, 1},
       &DifficultyWindow::Button_Easy_AI,
       &DifficultyWindow::easyRewardText},
      {"Button_Normal_AI", "NORMAL", 0, SidePalette::Bottom, &DifficultyWindow::Button_Normal_AI,
       &DifficultyWindow::normalRewardText},
      {"Button_Hard_AI", "HARD", 260, SidePalette::Computer, &DifficultyWindow::Button_Hard_AI,
       &DifficultyWindow::hardRewardText},
  };
  for (const Level& level : levels) {
    engine::Button& b =
        kit::TextButton(s, level.name, "", {.offset = {0, level.y}, .size = {800, 210}, .accent = level.accent},
                        Bind(difficulty, level.handler));
    SceneObject& node = b.gameObject();
    kit::BestFit(kit::Label(node, "Caption", level.caption, {.offset = {-140, 0}, .size = {380, 140}, .fontSize = 80}));
    kit::Picture(node, "Diamond", GameArt::Diamond(), {.offset = {125, 0}, .size = {96, 96}});
    // Clear of the gem and of the button's right border, whatever the reward.
    auto& reward = kit::BestFit(kit::Label(node, "Reward", "0",
                                           {.offset = {265, 0}, .size = {140, 120}, .fontSize = 70, .color = kit::kDiamondInk}));
    // The label spans 195 to 335 inside the button. Left alignment starts the number 22 after the
    // gem, which ends at 173, whatever its digit count.
    reward.align = engine::TextLabel::Align::Left;
    // Member access binds tighter than `.*`, so this reads as difficulty.*(level.reward).
    difficulty.*level.reward = &reward;
  }
  BackButton(s, Bind(difficulty, &DifficultyWindow::Button_GoBack), "Button_GoBack");
  s.SetActive(false);
  return difficulty;
}

// Lays the choices out as a grid in the order given; an empty list leaves only the title and the
// back button.
NumberOfGoalsWindow& BuildGoalsScreen(SceneObject& canvas, const std::vector<int>& goalCounts) {
  auto& goals = NewScreen<NumberOfGoalsWindow>(canvas, "NumberOfGoalsWindow");
  SceneObject& s = goals.gameObject();
  Title(s, "GOALS TO WIN", SidePalette::Bottom);
  Ref<NumberOfGoalsWindow> ref(goals);
  // Three to a row, each row centred.
  const float cell = 290, rowHeight = 290;
  const size_t perRow = 3;
  for (size_t i = 0; i < goalCounts.size(); ++i) {
    // The last row may be short: with 5 counts, row 1 holds min(3, 5 - 3) = 2. The unsigned
    // subtraction cannot wrap, because row * perRow is at most i, which is below the size.
    size_t row = i / perRow, inRow = std::min(perRow, goalCounts.size() - row * perRow);
    // Centres the row on 0: three buttons stand at -290, 0 and 290, two at -145 and 145, a single
    // one at 0.
    float x = (static_cast<float>(i % perRow) - (static_cast<float>(inRow) - 1) / 2) * cell;
    // Rows fall at -200, 90 and 380. A fourth would be centred at 670 and reach into the back
    // button, whose top is at 690, so nine choices fit.
    float y = -200 + static_cast<float>(row) * rowHeight;
    int count = goalCounts[i];
    // Long matches of 30 goals or more are gold; the others alternate by position, starting with
    // the Bottom colour.
    Color accent = count >= 30 ? kGold : (i % 2 ? SidePalette::Top : SidePalette::Bottom);
    // The count is part of the object name, so the list should hold no duplicates. The handler
    // keeps its own copy of the count.
    kit::TextButton(s, "Button_SetGoals_Start_" + std::to_string(count), std::to_string(count),
                    {.offset = {x, y}, .size = {250, 250}, .fontSize = 110, .accent = accent, .face = engine::FontFace::Display},
                    [ref, count] {
                      if (NumberOfGoalsWindow* w = ref.Get()) w->Button_SetGoals_Start(count);
                    });
  }
  BackButton(s, Bind(goals, &NumberOfGoalsWindow::Button_GoBack), "Button_GoBack");
  s.SetActive(false);
  return goals;
}

VandraBannerWindow& BuildBannerScreen(SceneObject& canvas, const BannerContent& content) {
  auto& banner = NewScreen<VandraBannerWindow>(canvas, "VandraBannerWindow");
  banner.androidLink = content.androidLink;
  banner.iosLink = content.iosLink;
  SceneObject& s = banner.gameObject();
  kit::Panel(s, SidePalette::Top, {.size = {900, 1150}});
  kit::Label(s, "Kicker", "NEW FROM US", {.offset = {0, -500}, .size = {780, 60}, .fontSize = 40, .color = kSoftInk});
  kit::Headline(kit::BestFit(kit::Label(s, "Title", content.title, {.offset = {0, -400}, .size = {780, 140}, .fontSize = 100})),
                {1.0f, 0.55f, 0.85f, 1});
  kit::Picture(s, "ArtGlow", GameArt::Halo(),
               {.offset = {0, -120}, .size = {520, 520}, .color = {1.0f, 0.3f, 0.8f, 0.45f}});
  // The designer's picture; a table stands upright as it does in play.
  const std::string kind = content.picture.substr(0, content.picture.find(':'));
  const std::string look = content.picture.substr(content.picture.find(':') + 1);
  // The store's previews: no full picture of a look not in play is made for it.
  const engine::Texture* art = kind == "stick"  ? SkinArt::StickPreview(look)
                               : kind == "puck" ? SkinArt::PuckPreview(look)
                                                : SkinArt::TablePreview(look);
  kit::Picture(s, "Art", art, {.offset = {0, -120}, .size = kind == "table" ? Vec2{180, 320} : Vec2{320, 320}});
  kit::BestFit(kit::Label(s, "Text", content.line,
                          {.offset = {0, 110}, .size = {780, 80}, .fontSize = 48, .color = kSoftInk}),
               0.8f);
  kit::TextButton(s, "Button_Go", "Get it", {.offset = {0, 280}, .size = {600, 160}, .accent = SidePalette::Top},
                  Bind(banner, &VandraBannerWindow::Button_Go));
  kit::TextButton(s, "Button_Close", "Later", {.offset = {0, 460}, .size = {420, 130}, .fontSize = 52},
                  Bind(banner, &VandraBannerWindow::Button_Close));
  kit::MarkBack(s, "Button_Close");
  s.SetActive(false);
  return banner;
}

QuitQuestionWindow& BuildQuitQuestion(SceneObject& canvas) {
  auto& question = NewScreen<QuitQuestionWindow>(canvas, "QuitQuestionWindow");
  SceneObject& s = question.gameObject();
  // A dim veil over the screen beneath that takes its taps.
  SceneObject& veil = kit::Fill(s, "Backdrop");
  veil.AddComponent<engine::Image>().color = {0.0f, 0.01f, 0.05f, 0.74f};
  veil.GetComponent<engine::UiRect>()->raycastTarget = true;
  kit::Panel(s, SidePalette::Top, {.size = {880, 620}});
  kit::Picture(s, "TitleGlow", GameArt::Halo(),
               {.offset = {0, -150}, .size = {860, 280}, .color = kit::WithAlpha(SidePalette::Top, 0.26f)});
  kit::Headline(kit::BestFit(kit::Label(s, "Title", "QUIT THE GAME?",
                                        {.offset = {0, -150}, .size = {760, 140}, .fontSize = 92, .color = kit::kTitleInk})),
                {1.0f, 0.55f, 0.85f, 1});
  kit::Label(s, "Hint", "your diamonds and skins are kept",
             {.offset = {0, -40}, .size = {760, 60}, .fontSize = 40, .color = kSoftInk});
  kit::TextButton(s, "Button_Stay", "Stay", {.offset = {-200, 140}, .size = {340, 150}, .fontSize = 64, .accent = SidePalette::Bottom},
                  Bind(question, &QuitQuestionWindow::Button_Stay));
  kit::TextButton(s, "Button_Quit", "Quit", {.offset = {200, 140}, .size = {340, 150}, .fontSize = 64, .accent = SidePalette::Top},
                  Bind(question, &QuitQuestionWindow::Button_Quit));
  // Enter confirms what the player asked for; Esc and B take it back.
  kit::MarkFirstFocus(s, "Button_Quit");
  kit::MarkBack(s, "Button_Stay");
  canvas.AddComponent<CloseButtonQuestion>().question = &question;
  s.SetActive(false);
  return question;
}

}  // namespace Quillon::Glidepuck::menus
