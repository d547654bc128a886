// Device: services of the device the game runs on. Vibrate() pulses a
// rumble-capable device where one is attached, otherwise it logs the pulse.
#pragma once

namespace engine {

class Device {
 public:
  // One short vibration pulse.
  static void Vibrate();
  // Pulses requested since start (the debug overlay and tests read it).
  static int vibrationCount();
  static void Reset();
};

}  // namespace engine
