/*
 * Draws one overlay button whenever the overlay hook runs and opens the achievements screen when
 * it is pressed; without the ImGui header the hook does nothing.
 */
#include "game/services/GpGamesInit.h"

#if __has_include(<imgui.h>)
#include <imgui.h>
#define GLIDEPUCK_HAS_IMGUI 1
#endif

#include "game/services/GpGames.h"

namespace Quillon::Utils {

void GpGamesInit::OnOverlay() {
#ifdef GLIDEPUCK_HAS_IMGUI
  // A borderless window exactly the button's size holds the button.
  ImGui::SetNextWindowPos(ImVec2(100, 100));
  ImGui::SetNextWindowSize(ImVec2(500, 100));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                 ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;
  if (ImGui::Begin("GpGamesInit", nullptr, flags)) {
    if (ImGui::Button("Show achiev", ImVec2(500, 100))) GpGames::ShowAchievementsUI();
  }
  // End must be called even when Begin returns false, so it stays outside the if.
  ImGui::End();
  ImGui::PopStyleVar();
#endif
}

}  // namespace Quillon::Utils
