/*
 * Builds the boot scene in code and registers the builders of both scenes under their indices.
 * Small helpers make the camera, the canvas and the labels, and the boot scene adds a loader
 * object that later asks the engine for the game scene by index.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/scenes/BootSceneLoader.h"
#include "game/scenes/GameScene.h"

namespace Quillon::Glidepuck {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::UiRect;
using engine::Vec2;

SceneObject& MakeCamera(Color background) {
  SceneObject& camera = SceneObject::Create("Main Camera");
  camera.tag = "MainCamera";
  camera.AddComponent<engine::Camera>().backgroundColor = background;
  return camera;
}

SceneObject& MakeCanvas() {
  SceneObject& canvas = SceneObject::Create("Canvas");
  canvas.AddComponent<UiRect>().Stretch();
  return canvas;
}

engine::TextLabel& MakeLabel(SceneObject& parent, const std::string& name, const std::string& text, Vec2 position,
                             float size, Color color) {
  SceneObject& object = SceneObject::Create(name, &parent);
  // The label is placed from the middle of its parent, in a box whose height follows the font
  // size: size 140 gives 224 units, leaving room around a single line.
  object.AddComponent<UiRect>().Place({0.5f, 0.5f}, position, {1000, size * 1.6f});
  auto& label = object.AddComponent<engine::TextLabel>();
  label.text = text;
  label.fontSize = size;
  label.color = color;
  return label;
}

void BuildBootScene(engine::Scene&) {
  MakeCamera({0.02f, 0.03f, 0.08f, 1});
  SceneObject& canvas = MakeCanvas();
  MakeLabel(canvas, "Title", "GLIDEPUCK", {0, -120}, 140, {0.55f, 0.95f, 1.0f, 1});
  MakeLabel(canvas, "LoadingLabel", "Loading.", {0, 700}, 64, {0.75f, 0.8f, 0.9f, 1});
  SceneObject& loader = SceneObject::Create("Boot");
  // The target has to be set before the loader's OnStart runs, since that is where it is copied
  // into the waiting routine.
  loader.AddComponent<BootSceneLoader>().sceneToLoad = kGameSceneIndex;
}

}  // namespace

void RegisterGameScenes(engine::Engine& engine) {
  // The indices must be the ones LoadScene is called with, so both places use the same constants.
  engine.RegisterScene(kBootSceneIndex, "Boot", BuildBootScene);
  engine.RegisterScene(kGameSceneIndex, "Game", BuildGameScene);
}

void RegisterStateMembers(engine::ScriptRunner&) {}

}  // namespace Quillon::Glidepuck
