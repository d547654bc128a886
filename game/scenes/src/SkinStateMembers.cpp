#include "SkinStateMembers.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/script/ScriptRunner.h"
#include "game/customization/BackgroundCustomizable.h"
#include "game/customization/CustomizationWindow.h"
#include "game/customization/PuckCustomizable.h"
#include "game/customization/StickCustomizable.h"
#include "game/flow/GameplayManager.h"
#include "game/match/Gamefield.h"

namespace Quillon::Glidepuck {
namespace {

using json = nlohmann::ordered_json;

// Gives the index of the skin on the piece's object, or JSON null when the piece, its Skin
// component or a shown skin (negative index) is missing.
template <class Skin>
json Shown(engine::Component* piece) {
  Skin* skin = piece ? piece->gameObject().GetComponent<Skin>() : nullptr;
  if (!skin || skin->ShownIndex() < 0) return nullptr;
  return skin->ShownIndex();
}

CustomizationWindow* Store() {
  auto gm = GameplayManager::Instance();
  return gm ? gm->gameWindows.customizationWindow.Get() : nullptr;
}

}  // namespace

void RegisterSkinStateMembers(engine::ScriptRunner& runner) {
  runner.AddStateMember("skins", []() -> json {
    auto field = Gamefield::Instance();
    if (!field || !Store()) return json(json::value_t::discarded);
    BackgroundCustomizable* table = engine::Engine::Current().FindFirst<BackgroundCustomizable>();
    return json{{"puck", Shown<PuckCustomizable>(field->puckScript.Get())},
                {"bottom", Shown<StickCustomizable>(field->playerBottom.Get())},
                {"top", Shown<StickCustomizable>(field->playerTop.Get())},
                {"background", table && table->ShownIndex() >= 0 ? json(table->ShownIndex()) : json(nullptr)}};
  });
  runner.AddStateMember("unlocked", []() -> json {
    CustomizationWindow* store = Store();
    if (!store) return json(json::value_t::discarded);
    json pages = json::object();
    for (CustomizationType type : {CustomizationType::Stick, CustomizationType::Puck, CustomizationType::Background}) {
      json indices = json::array();
      const PageView& page = store->Page(type);
      for (int32_t i = 0; i < page.CountItems(); ++i) {
        if (!page.Model(i)->isLocked) indices.push_back(i);
      }
      pages[ToString(type)] = indices;
    }
    return pages;
  });
}

}  // namespace Quillon::Glidepuck
