// The menu screens of the game scene: main menu, mode, difficulty, goal
// count, the cross-promotion banner and the quit question, laid out on the 1080 x 1920 canvas.
#pragma once

#include "engine/core/SceneObject.h"
#include "game/audio/Music_SFXToggle.h"
#include "game/audio/Sound_SFXToggle.h"
#include "game/audio/Vibro_Toggle.h"
#include "game/screens/ChoseModeWindow.h"
#include "game/screens/DifficultyWindow.h"
#include "game/screens/MainMenuWindow.h"
#include "game/screens/NumberOfGoalsWindow.h"
#include "game/screens/QuitQuestionWindow.h"
#include "game/screens/VandraBannerWindow.h"

namespace Quillon::Glidepuck::menus {

// The main menu's three settings switches, bound to their managers by the caller.
struct SettingsSwitches {
  Music_SFXToggle* music = nullptr;
  Sound_SFXToggle* sound = nullptr;
  Vibro_Toggle* vibro = nullptr;
  // The PLAY button's pulse, replayed while the music plays.
  engine::Animator* playPulse = nullptr;
};

// The main menu's rate-us and more-apps buttons, shown and hidden together by the rating manager.
struct RatingButtons {
  engine::SceneObject* rateUs = nullptr;
  engine::SceneObject* moreApps = nullptr;
};

MainMenuWindow& BuildMainMenu(engine::SceneObject& canvas, SettingsSwitches& switches, RatingButtons& rating);
ChoseModeWindow& BuildModeScreen(engine::SceneObject& canvas);
DifficultyWindow& BuildDifficultyScreen(engine::SceneObject& canvas);
// `goalCounts`: the choices offered, in order.
NumberOfGoalsWindow& BuildGoalsScreen(engine::SceneObject& canvas, const std::vector<int>& goalCounts);
// The cross-promotion banner: the other game's name, line and picture, and its store links.
struct BannerContent {
  std::string title, line, picture;  // picture: a skin look, "puck:galaxy"
  std::string androidLink, iosLink;
};
VandraBannerWindow& BuildBannerScreen(engine::SceneObject& canvas, const BannerContent& content);
// "Quit the game?" over everything but the flying rewards; the window's close button asks it too.
QuitQuestionWindow& BuildQuitQuestion(engine::SceneObject& canvas);

}  // namespace Quillon::Glidepuck::menus
