// The window on a desktop (SDL's off-screen video driver, a 1024 x 768
// display): F11 and Alt+Enter toggle borderless fullscreen, and the window
// comes back next time where and how the player left it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/host/Host.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/SdlInput.h"

namespace {

namespace fs = std::filesystem;
using testsupport::PushKey;

class DesktopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "glidepuck-window-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    host.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  // A windowed run on the preference file of this test.
  engine::DesktopWindow& Open(int width = 540, int height = 960, bool sizeGiven = false) {
    host.reset();
    // Software drawing only: the system's GL libraries are not what is tested here.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    engine::HostOptions options;
    options.headless = false;
    options.prefsPath = folder + "/prefs.sqlite";
    options.width = width;
    options.height = height;
    options.sizeGiven = sizeGiven;
    host = std::make_unique<engine::Host>(options);
    return *host->window();
  }
  void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    PushKey(key, true, mod);
    host->RunFrame();
    PushKey(key, false, mod);
    host->RunFrame();
  }

  std::string folder;
  std::unique_ptr<engine::Host> host;
};

TEST_F(DesktopWindowTest, F11AndAltEnterToggleFullscreenAndTheRendererFollows) {
  engine::DesktopWindow& window = Open(300, 600, true);
  host->RunFrame();
  ASSERT_FALSE(window.fullscreen());
  Key(SDLK_F11);
  EXPECT_TRUE(window.fullscreen());
  EXPECT_EQ(host->renderer().outputWidth(), 1024) << "the picture is the display's size";
  EXPECT_EQ(host->renderer().outputHeight(), 768);
  Key(SDLK_RETURN, KMOD_LALT);
  EXPECT_FALSE(window.fullscreen());
  int w = 0, h = 0;
  SDL_GetWindowSize(window.sdl(), &w, &h);
  EXPECT_EQ(w, 300) << "the windowed size comes back";
  EXPECT_EQ(h, 600);
}

TEST_F(DesktopWindowTest, TheWindowComesBackWhereAndHowItWasLeft) {
  engine::DesktopWindow& first = Open();
  SDL_SetWindowSize(first.sdl(), 360, 640);
  SDL_SetWindowPosition(first.sdl(), 40, 50);
  host->RunFrame();
  Key(SDLK_F11);
  host->Quit();

  engine::DesktopWindow& second = Open();
  EXPECT_TRUE(second.fullscreen()) << "fullscreen is remembered";
  engine::WindowGeometry g = second.geometry();
  EXPECT_EQ(g.width, 360);
  EXPECT_EQ(g.height, 640);
  EXPECT_EQ(g.x, 40);
  EXPECT_EQ(g.y, 50);
  Key(SDLK_F11);
  int w = 0, h = 0, x = 0, y = 0;
  SDL_GetWindowSize(second.sdl(), &w, &h);
  SDL_GetWindowPosition(second.sdl(), &x, &y);
  EXPECT_EQ(w, 360);
  EXPECT_EQ(h, 640);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 50);
}

TEST_F(DesktopWindowTest, AGeometryNoDisplayShowsIsNotUsed) {
  {
    engine::DesktopWindow& first = Open();
    (void)first;
    engine::PreferenceStore& prefs = engine::Prefs();
    prefs.SetInt(engine::DesktopWindow::kKeyX, 9000);  // a display that was unplugged
    prefs.SetInt(engine::DesktopWindow::kKeyY, 9000);
    prefs.SetInt(engine::DesktopWindow::kKeyWidth, 5000);  // larger than this display
    prefs.SetInt(engine::DesktopWindow::kKeyHeight, 5000);
    prefs.SetInt(engine::DesktopWindow::kKeyFullscreen, 0);
  }
  host.reset();  // without saving over what was stored
  engine::DesktopWindow& second = Open(300, 500);
  int w = 0, h = 0, x = 0, y = 0;
  SDL_GetWindowSize(second.sdl(), &w, &h);
  SDL_GetWindowPosition(second.sdl(), &x, &y);
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 500);
  EXPECT_LT(x, 1024);
  EXPECT_LT(y, 768);
}

}  // namespace
