// AndroidBridge: the way to the Java side of an Android build - read a static
// field, call a static method. Off Android every call raises
// AndroidBridgeError, which callers take as "not available".
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// The Java side cannot be reached: not on Android, or no such class, field or method.
class AndroidBridgeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A reference to a Java object held by the bridge.
struct AndroidObject {
  std::string className;
  int64_t handle = 0;
};

class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;
  // The object in the static field `field` of class `className`.
  virtual AndroidObject GetStaticObjectField(const std::string& className, const std::string& field) = 0;
  // Calls the static boolean method `method` of `className` with `args`.
  virtual bool CallStaticBoolean(const std::string& className, const std::string& method,
                                 const std::vector<AndroidObject>& args) = 0;
};

// The desktop's bridge: there is no Java side, so every call raises - except,
// with `developerMode` (a testing switch), a static field reads as an object
// and the developer-mode query "amIGod" answers true, as a developer device would.
class DesktopAndroidBridge : public AndroidBridge {
 public:
  explicit DesktopAndroidBridge(bool developerMode = false) : developerMode_(developerMode) {}
  AndroidObject GetStaticObjectField(const std::string& className, const std::string& field) override;
  bool CallStaticBoolean(const std::string& className, const std::string& method,
                         const std::vector<AndroidObject>& args) override;
  bool developerMode() const { return developerMode_; }

 private:
  bool developerMode_;
};

}  // namespace engine
