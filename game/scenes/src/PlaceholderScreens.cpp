/*
 * Builds a simple titled screen out of the kit's parts: a dim veil over the canvas, a panel with
 * its texts, and a button for each exit. The screen is returned inactive, with its window
 * component for the caller to open. A click plays the sound, closes the window and then asks the
 * gameplay manager for the exit's state.
 */
#include "PlaceholderScreens.h"

#include "game/audio/SoundManager.h"
#include "game/content/GameArt.h"
#include "game/flow/GameplayManager.h"
#include "SceneKit.h"

namespace Quillon::Glidepuck::placeholders {

using engine::Ref;
using engine::SceneObject;

WindowPopup& PlainScreen(SceneObject& canvas, const std::string& name, const std::string& title,
                         const std::vector<Exit>& exits) {
  WindowPopup& window = kit::NewScreen<WindowPopup>(canvas, name);
  SceneObject& screen = window.gameObject();
  // Over another screen (the store): a dim veil that takes the taps meant for it.
  SceneObject& veil = kit::Fill(screen, "Backdrop");
  veil.AddComponent<engine::Image>().color = {0.0f, 0.01f, 0.05f, 0.72f};
  veil.GetComponent<engine::UiRect>()->raycastTarget = true;
  kit::Panel(screen, SidePalette::Bottom, {.size = {900, 760}});
  kit::Headline(kit::BestFit(kit::Label(screen, "Title", title,
                                        {.offset = {0, -230}, .size = {800, 160}, .fontSize = 96, .color = kit::kTitleInk})),
                {0.45f, 0.85f, 1.0f, 1});
  kit::Label(screen, "Soon", "coming soon",
             {.offset = {0, -90}, .size = {800, 80}, .fontSize = 48, .color = kit::kSoftInk});
  Ref<WindowPopup> ref(window);
  // Button centres lie 400 apart, balanced about the middle: one exit sits at 0, two at -200 and
  // 200. The size is cast before the subtraction, so an empty list does not wrap round as an
  // unsigned number.
  float x = -(static_cast<float>(exits.size()) - 1) * 200;
  for (const Exit& exit : exits) {
    HudState next = exit.next;
    kit::TextButton(screen, exit.name, exit.caption, {.offset = {x, 170}, .size = {360, 150}, .fontSize = 56},
                    [ref, next] {
                      SoundManager::Instance()->PlayMenuClickSound();
                      if (WindowPopup* w = ref.Get()) w->CloseWindow();
                      GameplayManager::Instance()->ChangeHudState(next);
                    });
    x += 400;
  }
  // Esc takes the way back; the focus starts on the way on.
  for (const Exit& exit : exits) {
    // The kit finds buttons by name, so this has to follow the loop that creates them.
    if (exit.name == "Button_Back") kit::MarkBack(screen, exit.name);
  }
  for (const Exit& exit : exits) {
    if (exit.name != "Button_Back") {
      kit::MarkFirstFocus(screen, exit.name);
      break;
    }
  }
  screen.SetActive(false);
  return window;
}

}  // namespace Quillon::Glidepuck::placeholders
