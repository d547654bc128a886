// engine_alone: a program of its own that links the engine and nothing of the
// game - its own identity, one empty scene with a single component - run
// headless. It checks that the engine takes everything that names a program
// from the identity it was given, and exits 1 naming the first thing that
// did not hold.
//
// Usage: engine_alone SCREENSHOT.png   (XDG_DATA_HOME names a scratch folder)
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/AppIdentity.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/host/Host.h"
#include "engine/platform/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace {

// Counts the frames the scene's one object was given.
class FrameCounter : public engine::Component {
 public:
  void OnFrame() override { ++frames; }
  int frames = 0;
};

int Fail(const std::string& what) {
  std::fprintf(stderr, "engine_alone: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Fail("usage: engine_alone SCREENSHOT.png");
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const engine::AppIdentity identity{.organisation = "Example Works",
                                     .application = "Empty Room",
                                     .applicationId = "org.example.emptyroom",
                                     .title = "Empty Room",
                                     .version = "0.1",
                                     .userAgent = "EmptyRoom/0.1"};
  const std::string prefsPath = engine::DefaultPrefsPath(identity);
  if (prefsPath.empty()) return Fail("no preference file for the identity");
  std::filesystem::remove(prefsPath);
  constexpr int kFrames = 30;
  try {
    engine::HostOptions options;
    options.identity = identity;
    options.width = 90;
    options.height = 160;
    engine::Host host(options);
    FrameCounter* counter = nullptr;
    host.engine().RegisterScene(0, "Empty", [&counter](engine::Scene&) {
      counter = &engine::SceneObject::Create("Counter").AddComponent<FrameCounter>();
    });
    host.engine().LoadSceneNow(0);
    for (int i = 0; i < kFrames; ++i) host.RunFrame();
    if (!counter || counter->frames != kFrames) return Fail("the scene's component did not run every frame");
    if (engine::Device::ApplicationId() != identity.applicationId) {
      return Fail("the store's application id is \"" + engine::Device::ApplicationId() + "\"");
    }
    if (engine::Device::CompanyName() != identity.organisation) {
      return Fail("the store's company is \"" + engine::Device::CompanyName() + "\"");
    }
    if (!engine::Prefs().SetInt("frames", kFrames)) return Fail("the preference could not be written");
    if (!host.renderer().SaveScreenshot(argv[1])) return Fail(std::string("no screenshot at ") + argv[1]);
    host.Quit();
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  // Reopened as the next run would find it: in the identity's own folder.
  auto reopened = engine::SqlitePreferenceStore::Open(prefsPath);
  if (!reopened.store) return Fail("no preference file at " + prefsPath);
  if (reopened.store->GetInt("frames") != kFrames) return Fail("the preference did not survive the run");
  std::printf("engine_alone: %d frames of an empty scene; preferences in %s\n", kFrames, prefsPath.c_str());
  return 0;
}
