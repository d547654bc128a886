#include "engine/platform/Notice.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/UiRect.h"
#include "engine/ui/CanvasGroup.h"
#include "OverlayKit.h"

namespace engine {
namespace {

constexpr Vec2 kStripSize{980, 130};
// Below the top edge's counters, over the title if any: a moment's line, not a screen.
constexpr float kStripY = -730;
constexpr float kFadeSeconds = 0.35f;
constexpr Color kBorder{0.35f, 0.85f, 1.0f, 1};

// The run's notice showing, if any.
struct ShownNotice {
  Ref<SceneObject> root;
};

}  // namespace

void Notice::Show(const std::string& text) {
  if (!Engine::HasCurrent()) return;
  Engine& engine = Engine::Current();
  Ref<SceneObject>& shown = EngineContext::Current("a notice").Get<ShownNotice>().root;
  if (SceneObject* old = shown.Get()) engine.DestroyImmediate(*old);
  SceneObject& root = SceneObject::Create("Notice");
  shown = &root;
  root.AddComponent<UiRect>().Stretch();
  engine.MarkPersistent(root);
  auto& fade = root.AddComponent<CanvasGroup>();
  fade.alpha = 0;
  fade.interactable = false;
  fade.blocksRaycasts = false;
  SceneObject& strip = overlay::Node(root, "Strip", {0, kStripY}, kStripSize);
  overlay::Glass(strip, overlay::GlassTexture("notice:strip", kStripSize, kBorder, 8, 40), {0.06f, 0.07f, 0.16f, 0.96f});
  overlay::Label(strip, "Text", text, {0, 0}, {kStripSize.x - 80, kStripSize.y - 30},
                 overlay::FitFontSize(text, 44, kStripSize.x - 90), overlay::kInk);
  auto& notice = root.AddComponent<Notice>();
  notice.fade_ = &fade;
  notice.text_ = text;
}

std::string Notice::Showing() {
  ShownNotice* shown = EngineContext::PeekCurrent<ShownNotice>();
  SceneObject* root = shown ? shown->root.Get() : nullptr;
  Notice* notice = root ? root->GetComponent<Notice>() : nullptr;
  return notice ? notice->text_ : "";
}

void Notice::OnFrame() {
  shown_ += Time::unscaledDeltaTime();
  const float in = shown_ / kFadeSeconds, out = (kSeconds - shown_) / kFadeSeconds;
  if (fade_) fade_->alpha = std::clamp(std::min(in, out), 0.0f, 1.0f);
  if (shown_ >= kSeconds) Engine::Current().Destroy(gameObject());
}

}  // namespace engine
