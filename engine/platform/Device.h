// Device: services of the device the game runs on.
//
// Vibrate() pulses once and logs the pulse; OpenUrl() hands an address to the
// system's browser or store; Quit() ends the application the way closing the
// window does (the host installs what that means). Tests read the counters
// and the last address instead of touching the desktop.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Device {
 public:
  // One short vibration pulse.
  static void Vibrate();
  // Opens `url` outside the game; false (logged) when the system refuses it.
  static bool OpenUrl(const std::string& url);
  // Ends the application: the quit moment, then the main loop stops.
  static void Quit();

  // Host side: what Quit() does; and whether OpenUrl really launches anything
  // (headless runs and tests only record the address).
  static void SetQuitHandler(std::function<void()> handler);
  static void SetLaunchUrls(bool launch);

  // Read by the debug overlay and tests.
  static int vibrationCount();
  static const std::string& lastOpenedUrl();
  static void Reset();
};

}  // namespace engine
