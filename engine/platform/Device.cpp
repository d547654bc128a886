/*
 * Holds the device services' shared state in one static object, built on the first call to S().
 * Vibrations and addresses are recorded there, while launching and quitting depend on what the
 * host has set.
 */
#include "engine/platform/Device.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct State {
  int vibrations = 0;
  std::string lastUrl;
  bool launchUrls = false;
  std::function<void()> quit;
};
State& S() {
  static State state;
  return state;
}
}  // namespace

void Device::Vibrate() {
  ++S().vibrations;
  Log::Info("Vibration pulse");
}

bool Device::OpenUrl(const std::string& url) {
  S().lastUrl = url;
  Log::Info("Opening \"" + url + "\"");
  // With launching off, the address is only recorded and the call still counts as success.
  if (!S().launchUrls) return true;
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Error("Cannot open \"" + url + "\": " + SDL_GetError());
    return false;
  }
  return true;
}

void Device::Quit() {
  if (S().quit) {
    S().quit();
  } else {
    Log::Warning("Quit was asked for, but nothing ends the application here.");
  }
}

void Device::SetQuitHandler(std::function<void()> handler) { S().quit = std::move(handler); }
void Device::SetLaunchUrls(bool launch) { S().launchUrls = launch; }
int Device::vibrationCount() { return S().vibrations; }
const std::string& Device::lastOpenedUrl() { return S().lastUrl; }
// Also drops the quit handler and turns launching off.
void Device::Reset() { S() = State{}; }

}  // namespace engine
