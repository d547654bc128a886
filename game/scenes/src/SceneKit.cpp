#include "SceneKit.h"

#include "engine/ui/CanvasGroup.h"
#include "game/content/GameArt.h"
#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck::kit {

using engine::AnimationClip;
using engine::AnimationTrack;
using engine::AnimProperty;
using engine::AnimatorCondition;

engine::Camera& MainCamera(Color background) {
  SceneObject& object = SceneObject::Create("Main Camera");
  object.tag = "MainCamera";
  auto& camera = object.AddComponent<engine::Camera>();
  camera.backgroundColor = background;
  return camera;
}

SceneObject& Canvas(const std::string& name) {
  SceneObject& canvas = SceneObject::Create(name);
  canvas.AddComponent<engine::UiRect>().Stretch();
  return canvas;
}

SceneObject& Node(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
  SceneObject& node = SceneObject::Create(name, &parent);
  node.AddComponent<engine::UiRect>().Place(anchor, position, size);
  return node;
}

SceneObject& Fill(SceneObject& parent, const std::string& name) {
  SceneObject& node = SceneObject::Create(name, &parent);
  node.AddComponent<engine::UiRect>().Stretch();
  return node;
}

engine::TextLabel& Label(SceneObject& parent, const std::string& name, const std::string& text, Vec2 anchor,
                         Vec2 position, Vec2 size, float fontSize, Color color) {
  auto& label = Node(parent, name, anchor, position, size).AddComponent<engine::TextLabel>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

engine::Image& Picture(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                       const engine::Texture* texture, Color color) {
  auto& image = Node(parent, name, anchor, position, size).AddComponent<engine::Image>();
  image.texture = texture ? texture->sdl() : nullptr;
  image.color = color;
  return image;
}

engine::Button& TextButton(SceneObject& parent, const std::string& name, const std::string& caption, Vec2 anchor,
                           Vec2 position, Vec2 size, Color accent, std::function<void()> onClick, float fontSize) {
  SceneObject& node = Node(parent, name, anchor, position, size);
  node.GetComponent<engine::UiRect>()->raycastTarget = true;
  auto& image = node.AddComponent<engine::Image>();
  const engine::Texture* panel =
      GameArt::Panel(accent, static_cast<int>(size.x / 2), static_cast<int>(size.y / 2));
  image.texture = panel ? panel->sdl() : nullptr;
  if (!caption.empty()) {
    Label(node, "Caption", caption, kCentre, {0, 0}, size, fontSize, {0.95f, 0.98f, 1.0f, 1});
  }
  auto& button = node.AddComponent<engine::Button>();
  button.targetGraphic = &image;
  button.onClick.AddListener(std::move(onClick));
  return button;
}

engine::Button& RoundButton(SceneObject& parent, const std::string& name, const std::string& caption, Vec2 anchor,
                            Vec2 position, float diameter, Color accent, std::function<void()> onClick) {
  SceneObject& node = Node(parent, name, anchor, position, {diameter, diameter});
  node.GetComponent<engine::UiRect>()->raycastTarget = true;
  auto& image = node.AddComponent<engine::Image>();
  const engine::Texture* face = GameArt::RoundButton(accent);
  image.texture = face ? face->sdl() : nullptr;
  Label(node, "Caption", caption, kCentre, {0, 0}, {diameter, diameter}, diameter * 0.36f, {0.95f, 0.98f, 1.0f, 1});
  auto& button = node.AddComponent<engine::Button>();
  button.targetGraphic = &image;
  button.onClick.AddListener(std::move(onClick));
  return button;
}

engine::SpriteRenderer& Sprite(SceneObject& parent, const std::string& name, const engine::Texture* texture,
                               Vec2 size, Color color, int sortingOrder, bool additive) {
  SceneObject& object = SceneObject::Create(name, &parent);
  auto& sprite = object.AddComponent<engine::SpriteRenderer>();
  sprite.texture = texture;
  sprite.size = size;
  sprite.color = color;
  sprite.sortingOrder = sortingOrder;
  sprite.additive = additive;
  return sprite;
}

AnimationClip Ramp(const std::string& name, float seconds, float from, float to, std::function<void(float)> set) {
  AnimationClip clip;
  clip.name = name;
  clip.length = seconds;
  AnimationTrack track;
  track.property = AnimProperty::Custom;
  track.keys = {{0, from}, {seconds, to}};
  track.setter = std::move(set);
  clip.tracks.push_back(std::move(track));
  return clip;
}

engine::Animator& PulseAnimator(SceneObject& object) {
  engine::Ref<SceneObject> ref(object);
  auto& animator = object.AddComponent<engine::Animator>();
  animator.updateMode = engine::AnimatorUpdateMode::Unscaled;
  AnimationClip pulse;
  pulse.name = "Pulse";
  pulse.length = 0.3f;
  pulse.tracks.push_back({"", AnimProperty::Custom, engine::Interpolation::Smooth, {{0, 1}, {0.12f, 1.045f}, {0.3f, 1}},
                          [ref](float s) {
                            if (SceneObject* o = ref.Get()) o->transform().SetLocalScale({s, s, 1});
                          }});
  animator.AddState("Pulse", pulse);
  animator.SetDefaultState("Pulse");
  return animator;
}

engine::Animator& ScreenAnimator(SceneObject& screen, bool stayActiveWhenHidden) {
  engine::CanvasGroup* group = screen.GetComponent<engine::CanvasGroup>();
  if (!group) group = &screen.AddComponent<engine::CanvasGroup>();
  engine::Ref<engine::CanvasGroup> groupRef(group);
  engine::Ref<SceneObject> screenRef(screen);

  auto alpha = [groupRef](float a) {
    if (engine::CanvasGroup* g = groupRef.Get()) {
      g->alpha = a;
      g->blocksRaycasts = a > 0.5f;
    }
  };
  auto scale = [screenRef](float s) {
    if (SceneObject* o = screenRef.Get()) o->transform().SetLocalScale({s, s, 1});
  };
  auto& animator = screen.AddComponent<engine::Animator>();
  animator.updateMode = engine::AnimatorUpdateMode::Unscaled;

  AnimationClip idle = Ramp("Idle", 0.01f, 0, 0, alpha);
  AnimationClip show = Ramp("Show", 0.22f, 0, 1, alpha);
  AnimationTrack pop;
  pop.property = AnimProperty::Custom;
  pop.keys = {{0, 0.92f}, {0.22f, 1.0f}};
  pop.setter = scale;
  show.tracks.push_back(pop);
  AnimationClip shown = Ramp("Shown", 0.01f, 1, 1, alpha);
  AnimationClip hide = Ramp("Hide", 0.16f, 1, 0, alpha);
  hide.events.push_back({0.16f, "Hidden"});

  animator.AddState("Idle", idle);
  animator.AddState("Show", show);
  animator.AddState("Shown", shown);
  animator.AddState("Hide", hide);
  animator.SetDefaultState("Idle");
  animator.AddTransition(engine::Animator::kAnyState, "Show", AnimatorCondition::Trigger("Show"));
  animator.AddTransition(engine::Animator::kAnyState, "Hide", AnimatorCondition::Trigger("Hide"));
  animator.AddTransition("Show", "Shown", AnimatorCondition::None(), true);
  animator.AddTransition("Hide", "Idle", AnimatorCondition::None(), true);
  if (!stayActiveWhenHidden) {
    // A screen opened again while it was fading out stays up.
    animator.AddEventListener("Hidden", [screenRef] {
      SceneObject* o = screenRef.Get();
      if (!o) return;
      WindowPopup* popup = o->GetComponent<WindowPopup>();
      if (!popup || !popup->IsOpened()) o->SetActive(false);
    });
  }
  return animator;
}

}  // namespace Quillon::Glidepuck::kit
