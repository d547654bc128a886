// Device: services of the device the game runs on.
//
// Vibrate() pulses once and logs the pulse: a short rumble of the first
// haptic device SDL finds, when the host allows haptics and there is one that
// can rumble (opened on the first pulse, closed by Reset); otherwise the log
// line is the pulse. OpenUrl() hands an address to the system's browser or
// store; Quit() ends the application (the host installs what that means).
// The window's close button first asks the game (SetCloseHandler), which may
// take the close over - ask the player - instead of quitting at once. Tests read the counters and the last
// address instead of touching the desktop.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/AndroidBridge.h"

namespace engine {

class Device {
 public:
  // One short vibration pulse (about 80 ms).
  static void Vibrate();
  // Opens `url` outside the game; false (logged) when the system refuses it.
  static bool OpenUrl(const std::string& url);
  // Ends the application: the quit moment, then the main loop stops.
  static void Quit();
  // The application's identifier at the store (the program's AppIdentity).
  static const std::string& ApplicationId();
  // The maker's name at the store (the identity's organisation).
  static const std::string& CompanyName();
  // The bridge to Android's Java side (the desktop's, which reaches nothing, until another is set).
  static AndroidBridge& Android();

  // Host side: what Quit() does; and whether OpenUrl really launches anything
  // (headless runs and tests only record the address).
  static void SetQuitHandler(std::function<void()> handler);
  // Game side: what the window's close button does. The handler returns true
  // when it took the close over (asks first); none, or false: quit at once.
  static void SetCloseHandler(std::function<bool()> handler);
  // Host side: the close button was pressed; true when the game took it over.
  static bool TakeOverClose();
  static void SetLaunchUrls(bool launch);
  // null: the desktop's bridge again.
  static void SetAndroidBridge(std::unique_ptr<AndroidBridge> bridge);
  // Whether Vibrate may rumble a real haptic device (windowed runs); off
  // after Reset, so headless runs and tests never touch one.
  static void SetHaptics(bool use);

  // Read by the debug overlay and tests.
  static int vibrationCount();
  static const std::string& lastOpenedUrl();
  // True while a haptic device is open for the pulses.
  static bool hapticOpen();
  // Back to the start state; closes the haptic device.
  static void Reset();
};

}  // namespace engine
