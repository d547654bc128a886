/*
 * Keeps a set of buttons hidden until a count stored in preferences reaches a threshold, and opens
 * the app's or the developer's store page, after a click sound, when asked.
 */
#include "game/services/RateUsManager.h"

#include <cstdio>

#include "engine/platform/Device.h"
#include "game/audio/SoundManager.h"
#include "game/foundation/PrefsX.h"
#include "game/foundation/Vars.h"

namespace Quillon::Glidepuck {
namespace {

// `text` made safe as a query value: everything but unreserved characters escaped.
std::string QueryValue(const std::string& text) {
  std::string out;
  // Unsigned bytes keep values above 127 from printing as negative, eight-digit hex; each byte of
  // a UTF-8 character gets its own escape.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    }
  }
  return out;
}

// Drops trailing slashes from the base because the paths passed in begin with one: "a//" and "/b"
// give "a/b".
std::string Join(std::string base, const std::string& pathAndQuery) {
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + pathAndQuery;
}

void Click() {
  if (auto sound = SoundManager::Instance()) sound->PlayMenuClickSound();
}

}  // namespace

void RateUsManager::OnCreate() {
  using Quillon::Utils::PrefsX;
  const int32_t count = PrefsX::GetInt(Vars::COUNT_STARTING_APP, 0);
  const bool hidden = count < startingAppForRateUS;
  for (auto& button : visibleButtons) {
    if (engine::SceneObject* b = button.Get()) b->SetActive(!hidden);
  }
  // The count advances only while the buttons are hidden, so it stops at the threshold: with 3,
  // counts 0, 1 and 2 hide them and the fourth creation shows them.
  if (hidden) PrefsX::SetInt(Vars::COUNT_STARTING_APP, count + 1);
}

std::string RateUsManager::AppPageAddress() const {
  return Join(storeBaseAddress, "/store/apps/details?id=" + QueryValue(engine::Device::ApplicationId()));
}

std::string RateUsManager::DeveloperPageAddress() const {
  return Join(storeBaseAddress, "/store/dev?id=" + QueryValue(engine::Device::CompanyName()));
}

void RateUsManager::RateUsAction() {
  Click();
  engine::Device::OpenUrl(AppPageAddress());
}

void RateUsManager::MoreAppAction() {
  Click();
  engine::Device::OpenUrl(DeveloperPageAddress());
}

}  // namespace Quillon::Glidepuck
