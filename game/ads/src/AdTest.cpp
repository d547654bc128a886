/*
 * Draws three large overlay buttons that send banner, interstitial and rewarded requests to the
 * live ad manager and log the callbacks. Without a manager a press does nothing, and without the
 * ImGui header OnOverlay has an empty body.
 */
#include "game/ads/AdTest.h"

#if __has_include(<imgui.h>)
#include <imgui.h>
#define GLIDEPUCK_HAS_IMGUI 1
#endif

#include <string>

#include "engine/core/Log.h"

namespace Quillon::Ads {

AdTest::AdTest()
    : fullFinished_([] { engine::Log::Info("full - onFinished"); }),
      fullCanceled_([] { engine::Log::Info("full - on Canceled"); }),
      rewardFinished_([] { engine::Log::Info("reward - onFinished"); }),
      rewardCanceled_([] { engine::Log::Info("reward - on Canceled"); }) {}

void AdTest::PressBanner() {
  if (auto ads = AdManager::Instance()) ads->ShowBanner();
}

void AdTest::PressFull() {
  // Passes copies, so the stored callbacks stay usable for the next press.
  if (auto ads = AdManager::Instance()) ads->ShowFull(fullFinished_, fullCanceled_);
}

void AdTest::PressRewarded() {
  if (auto ads = AdManager::Instance()) ads->ShowRewarded(rewardFinished_, rewardCanceled_);
}

void AdTest::OnOverlay() {
#ifdef GLIDEPUCK_HAS_IMGUI
  // Screen pixels: x = 50, full width less 100, 200 high.
  const float width = ImGui::GetIO().DisplaySize.x - 100;
  struct Row {
    const char* label;
    float y;
  };
  const Row rows[] = {{"Banner", 50}, {"Full", 250}, {"FulRewarded", 500}};
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                 ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;
  for (int i = 0; i < 3; ++i) {
    // One borderless window exactly the size of each button holds it.
    ImGui::SetNextWindowPos(ImVec2(50, rows[i].y));
    ImGui::SetNextWindowSize(ImVec2(width, 200));
    // ImGui hides what follows ## but counts it in the identifier, which gives each button a
    // window of its own.
    const std::string window = std::string("AdTest##") + rows[i].label;
    if (ImGui::Begin(window.c_str(), nullptr, flags) && ImGui::Button(rows[i].label, ImVec2(width, 200))) {
      if (i == 0) PressBanner();
      if (i == 1) PressFull();
      if (i == 2) PressRewarded();
    }
    // ImGui requires End after every Begin, even one that returned false, so this stays outside
    // the condition.
    ImGui::End();
  }
  ImGui::PopStyleVar();
#endif
}

}  // namespace Quillon::Ads
