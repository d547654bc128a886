#include "PlaceholderScreens.h"

#include "game/audio/SoundManager.h"
#include "game/content/GameArt.h"
#include "game/flow/GameplayManager.h"
#include "SceneKit.h"

namespace Quillon::Glidepuck::placeholders {

using engine::Ref;
using engine::SceneObject;
using kit::kCentre;

WindowPopup& PlainScreen(SceneObject& canvas, const std::string& name, const std::string& title,
                         const std::vector<Exit>& exits) {
  WindowPopup& window = kit::NewScreen<WindowPopup>(canvas, name);
  SceneObject& screen = window.gameObject();
  kit::Picture(screen, "Panel", kCentre, {0, 0}, {900, 760}, GameArt::Panel(SidePalette::Bottom, 450, 380));
  kit::Label(screen, "Title", title, kCentre, {0, -230}, {800, 160}, 96, {0.9f, 0.97f, 1, 1});
  kit::Label(screen, "Soon", "coming soon", kCentre, {0, -90}, {800, 80}, 48, {0.62f, 0.72f, 0.9f, 1});
  Ref<WindowPopup> ref(window);
  float x = -(static_cast<float>(exits.size()) - 1) * 200;
  for (const Exit& exit : exits) {
    HudState next = exit.next;
    kit::TextButton(screen, exit.name, exit.caption, kCentre, {x, 170}, {360, 150}, {0.6f, 0.7f, 1.0f, 1},
                    [ref, next] {
                      SoundManager::Instance()->PlayMenuClickSound();
                      if (WindowPopup* w = ref.Get()) w->CloseWindow();
                      GameplayManager::Instance()->ChangeHudState(next);
                    },
                    56);
    x += 400;
  }
  screen.SetActive(false);
  return window;
}

}  // namespace Quillon::Glidepuck::placeholders
