#include "engine/platform/Device.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdlib>

#include "engine/core/AppIdentity.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

#ifndef __EMSCRIPTEN__
constexpr float kRumbleStrength = 0.75f;  // 0..1
#endif
constexpr Uint32 kRumbleMilliseconds = 80;

#ifdef __EMSCRIPTEN__
// The browser's vibration (a phone's), where it has one: 1 when it took the pulse.
EM_JS(int, BrowserVibrate, (int milliseconds), {
  return typeof navigator.vibrate === 'function' && navigator.vibrate(milliseconds) ? 1 : 0;
});
// Opens an http or https address in a new tab that cannot reach back into
// the game's page: "" when it opened, else why not.
EM_JS(char*, BrowserOpenTab, (const char* address), {
  var why = "";
  try {
    var url = new URL(UTF8ToString(address));
    if (url.protocol !== 'http:' && url.protocol !== 'https:') {
      why = 'only http and https addresses open from the game';
    } else {
      var tab = window.open(url.href, '_blank');
      if (tab) {
        tab.opener = null;
      } else {
        why = 'the browser blocked the new tab';
      }
    }
  } catch (e) {
    why = 'not an address';
  }
  return allocateUTF8(why);
});
#endif

struct DeviceState;
void Close(DeviceState& s);

// The run's device: what the host allows, what the game asked for, and the
// haptic device, closed when the run ends.
struct DeviceState {
  DeviceState() = default;
  DeviceState(DeviceState&&) = default;
  DeviceState& operator=(DeviceState&&) = default;  // only over a closed state (Reset)
  ~DeviceState() { Close(*this); }
  int vibrations = 0;
  std::string lastUrl;
  bool launchUrls = false;
  bool haptics = false;
  bool hapticLooked = false;     // the device search ran since the last Reset
  bool hapticSubsystem = false;  // SDL_INIT_HAPTIC started by us
  SDL_Haptic* haptic = nullptr;
  std::function<void()> quit;
  std::function<bool()> close;
  std::unique_ptr<AndroidBridge> android;
};
DeviceState& S() { return EngineContext::Current("Device").Get<DeviceState>(); }

// Can be called repeatedly, as each handle and flag is cleared after use. The device is closed
// before the subsystem it belongs to is stopped.
void Close(DeviceState& s) {
  if (s.haptic) SDL_HapticClose(s.haptic);
  s.haptic = nullptr;
  if (s.hapticSubsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  s.hapticSubsystem = false;
  s.hapticLooked = false;
}

void CloseHaptic() { Close(S()); }

#ifndef __EMSCRIPTEN__
// The first haptic device that can rumble, opened on first need; nullptr
// when haptics are off or there is none (looked for once until Reset).
SDL_Haptic* Haptic() {
  DeviceState& s = S();
  if (!s.haptics || s.hapticLooked) return s.haptic;
  s.hapticLooked = true;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    Log::Info(std::string("No vibration device (") + SDL_GetError() + "); vibration pulses are only logged.");
    return nullptr;
  }
  s.hapticSubsystem = true;
  if (SDL_NumHaptics() < 1) {
    Log::Info("No vibration device; vibration pulses are only logged.");
    return nullptr;
  }
  SDL_Haptic* haptic = SDL_HapticOpen(0);
  const char* name = SDL_HapticName(0);
  const std::string device = name ? name : "haptic device 0";
  if (!haptic) {
    Log::Warning("Cannot open the vibration device \"" + device + "\": " + SDL_GetError());
    return nullptr;
  }
  if (SDL_HapticRumbleSupported(haptic) != SDL_TRUE || SDL_HapticRumbleInit(haptic) != 0) {
    Log::Warning("The vibration device \"" + device + "\" cannot rumble: " + SDL_GetError());
    SDL_HapticClose(haptic);
    return nullptr;
  }
  Log::Info("Vibration through \"" + device + "\".");
  s.haptic = haptic;
  return haptic;
}
#endif

}  // namespace

void Device::Vibrate() {
  ++S().vibrations;
  Log::Info("Vibration pulse");
#ifdef __EMSCRIPTEN__
  if (S().haptics) BrowserVibrate(static_cast<int>(kRumbleMilliseconds));
#else
  SDL_Haptic* haptic = Haptic();
  if (!haptic || SDL_HapticRumblePlay(haptic, kRumbleStrength, kRumbleMilliseconds) == 0) return;
  // Unplugged, most likely: the next pulse looks for a device again.
  Log::Warning(std::string("The vibration device stopped answering: ") + SDL_GetError());
  const bool haptics = S().haptics;
  CloseHaptic();
  S().haptics = haptics;
#endif
}

bool Device::OpenUrl(const std::string& url) {
  S().lastUrl = url;
  Log::Info("Opening \"" + url + "\"");
  if (!S().launchUrls) return true;
#ifdef __EMSCRIPTEN__
  char* refused = BrowserOpenTab(url.c_str());
  const std::string why = refused ? refused : "out of memory";
  std::free(refused);
  if (!why.empty()) {
    Log::Error("Cannot open \"" + url + "\": " + why);
    return false;
  }
#else
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Error("Cannot open \"" + url + "\": " + SDL_GetError());
    return false;
  }
#endif
  return true;
}

void Device::Quit() {
  if (S().quit) {
    S().quit();
  } else {
    Log::Warning("Quit was asked for, but nothing ends the application here.");
  }
}

const std::string& Device::ApplicationId() { return AppIdentity::Current().applicationId; }
const std::string& Device::CompanyName() { return AppIdentity::Current().organisation; }

// Creates a DesktopAndroidBridge on first use if none was set, so a reference can always be
// returned. SetAndroidBridge replaces the object and ends the life of earlier references.
AndroidBridge& Device::Android() {
  if (!S().android) S().android = std::make_unique<DesktopAndroidBridge>();
  return *S().android;
}

void Device::SetAndroidBridge(std::unique_ptr<AndroidBridge> bridge) { S().android = std::move(bridge); }

void Device::SetQuitHandler(std::function<void()> handler) { S().quit = std::move(handler); }
void Device::SetCloseHandler(std::function<bool()> handler) { S().close = std::move(handler); }

bool Device::TakeOverClose() {
  // Copied out: the handler may replace itself while it runs.
  std::function<bool()> close = S().close;
  return close && close();
}
void Device::SetLaunchUrls(bool launch) { S().launchUrls = launch; }

void Device::SetHaptics(bool use) {
  // Closing comes with switching off, so no device stays open while haptics are disabled.
  if (!use) CloseHaptic();
  S().haptics = use;
}

int Device::vibrationCount() { return S().vibrations; }
const std::string& Device::lastOpenedUrl() { return S().lastUrl; }
bool Device::hapticOpen() { return S().haptic != nullptr; }

void Device::Reset() {
  // Only existing state is looked up, so there is nothing to do when none is found.
  DeviceState* s = EngineContext::PeekCurrent<DeviceState>();
  if (!s) return;
  // The assignment below overwrites the raw haptic pointer without closing it, so the device has
  // to be released first. Counters, handlers, identity and bridge return to their defaults.
  Close(*s);
  *s = DeviceState{};
}

}  // namespace engine
