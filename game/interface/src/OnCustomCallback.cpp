/*
 * Finds an event by comparing lowercased names in list order, so a later duplicate never runs and
 * an unknown name does nothing.
 */
#include "game/interface/OnCustomCallback.h"

#include <algorithm>
#include <cctype>

namespace Quillon::Glidepuck {
namespace {
std::string Lower(std::string text) {
  // Taking unsigned char matters: std::tolower is undefined for negative char values.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}
}  // namespace

void OnCustomCallback::CustomCallback(const std::string& name) {
  if (callbacks.empty()) return;
  std::string wanted = Lower(name);
  for (MyCallbackItem& item : callbacks) {
    if (Lower(item.name) == wanted) {
      item.callback.Invoke();
      return;
    }
  }
}

}  // namespace Quillon::Glidepuck
