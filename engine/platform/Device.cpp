#include "engine/platform/Device.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
int g_vibrations = 0;
}  // namespace

void Device::Vibrate() {
  ++g_vibrations;
  Log::Info("Vibration pulse");
}

int Device::vibrationCount() { return g_vibrations; }
void Device::Reset() { g_vibrations = 0; }

}  // namespace engine
