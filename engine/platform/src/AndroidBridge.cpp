/*
 * Answers static field reads and calls without Android: outside developer mode both throw
 * AndroidBridgeError; inside it any field read yields an object, and only the method amIGod
 * returns true, others throw.
 */
#include "engine/platform/AndroidBridge.h"

namespace engine {

AndroidObject DesktopAndroidBridge::GetStaticObjectField(const std::string& className, const std::string& field) {
  if (!developerMode_) throw AndroidBridgeError("Not on Android: cannot read " + className + "." + field);
  return {className, 1};
}

bool DesktopAndroidBridge::CallStaticBoolean(const std::string& className, const std::string& method,
                                             const std::vector<AndroidObject>&) {
  if (!developerMode_ || method != "amIGod") {
    throw AndroidBridgeError("Not on Android: cannot call " + className + "." + method);
  }
  return true;
}

}  // namespace engine
