// The interface mesh effects on real graphics: the vertices they leave, and
// a gradient image on a rendered screenshot.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/effects/Gradient.h"
#include "game/effects/Gradient_2.h"
#include "game/effects/NicerOutline.h"

namespace {

using engine::Color32;
using engine::Image;
using engine::SceneObject;
using engine::UIVertex;
using engine::Vec2;

// Uses a bare engine with no host or renderer: the tests ask a graphic for its mesh through
// UpdateMesh and inspect the vertices directly.
class MeshEffectsTest : public ::testing::Test {
 protected:
  // A white image `size` big at the canvas centre.
  Image& WhiteImage(Vec2 size = {200, 100}, float alpha = 1) {
    SceneObject& object = SceneObject::Create("Image");
    object.AddComponent<engine::UiRect>().Place({0, 0}, {540, 960}, size);
    Image& image = object.AddComponent<Image>();
    image.color = {1, 1, 1, alpha};
    return image;
  }
  static bool AtTop(const UIVertex& v, float top) { return v.position.y == top; }

  engine::Engine engine;
};

TEST_F(MeshEffectsTest, GradientDefaultsTurnAWhiteImageBlackAtTheBottomWhiteAtTheTopKeepingItsAlpha) {
  // An alpha of 0.5 is 127.5 in bytes and rounds to 128, the value expected on both edges.
  Image& image = WhiteImage({200, 100}, 0.5f);
  image.gameObject().AddComponent<Gradient>();
  const engine::VertexHelper& vh = image.UpdateMesh();
  // A plain image is one quad of 4 vertices; as two separate triangles it takes 6.
  ASSERT_EQ(vh.currentVertCount(), 6);  // rewritten as a triangle list
  for (const UIVertex& v : vh.vertices()) {
    // Vertex positions are relative to the image's centre with y upwards, so the top edge is at
    // +50 and the bottom at -50.
    Color32 expected = v.position.y > 0 ? Color32{255, 255, 255, 128} : Color32{0, 0, 0, 128};
    EXPECT_EQ(v.color, expected) << v.position.y;
  }
}

TEST_F(MeshEffectsTest, GradientTwoVerticalWithOffsetHalfKeepsTheLowerHalfAtTheEndColour) {
  // A rect in four rows of quads: y = -50, -25, 0, 25, 50.
  SceneObject& object = SceneObject::Create("Rows");
  object.AddComponent<engine::UiRect>().Place({0, 0}, {540, 960}, {100, 100});
  // A single quad has vertices just at its edges. Four stacked rows add vertices in between, where
  // the offset's effect can be seen; neighbouring rows do not share theirs, which gives 4 x 4 =
  // 16.
  struct Rows : engine::Graphic {
    void OnPopulateMesh(engine::VertexHelper& vh) override {
      for (int row = 0; row < 4; ++row) AddRectQuad(vh, {-50, -50 + 25.0f * row, 100, 25}, {0, 0, 1, 1}, {});
    }
  };
  Rows& rows = object.AddComponent<Rows>();
  auto& gradient = object.AddComponent<Gradient_2>();
  // The offset is taken from the height fraction. At y = 50 that leaves 1 - 0.5 = 0.5, or 127 of
  // 255; at y = 25 it leaves 0.75 - 0.5 = 0.25, or 63; from y = 0 down it is zero or less and
  // stays at the end colour. Fractions of a byte are cut off here, not rounded.
  gradient.Offset = 0.5f;
  const engine::VertexHelper& vh = rows.UpdateMesh();
  ASSERT_EQ(vh.currentVertCount(), 16);  // the buffer's own vertices, not a triangle list
  for (const UIVertex& v : vh.vertices()) {
    if (v.position.y <= 0) {
      EXPECT_EQ(v.color, (Color32{0, 0, 0, 255})) << v.position.y;
    } else if (v.position.y == 50) {
      EXPECT_EQ(v.color, (Color32{127, 127, 127, 255}));  // halfway from EndColor to StartColor
    } else {
      EXPECT_EQ(v.color, (Color32{63, 63, 63, 255}));  // y = 25: a quarter
    }
  }
  // Horizontal, no offset: the left edge EndColor, the right edge StartColor.
  gradient.GradientType = Gradient_2::Type::Horizontal;
  gradient.Offset = 0;
  // The mesh is marked dirty by hand after the gradient's fields are changed, so that the next
  // UpdateMesh builds it again.
  rows.SetVerticesDirty();
  for (const UIVertex& v : rows.UpdateMesh().vertices()) {
    // Every row spans the full width, so x is either -50 or 50 and no intermediate colour occurs.
    EXPECT_EQ(v.color.r, v.position.x < 0 ? 0 : 255);
  }
}

TEST_F(MeshEffectsTest, OutlineDistanceIsClampedAndTheSameDistanceBuildsNothing) {
  Image& image = WhiteImage();
  auto& outline = image.gameObject().AddComponent<NicerOutline>();
  // Builds the mesh once so that the work caused by adding the outline is not counted against the
  // changes below.
  image.UpdateMesh();
  const int64_t builds = image.meshBuilds();
  // Each axis is clamped on its own to the range -600 to 600, and the sign is kept.
  outline.SetEffectDistance({1000, -1000});
  EXPECT_EQ(outline.effectDistance(), (Vec2{600, -600}));
  image.UpdateMesh();
  EXPECT_EQ(image.meshBuilds(), builds + 1);
  outline.SetEffectDistance({600, -600});
  // Becomes (600, -600) after clamping. The comparison has to be made on the clamped value, or
  // this call would cost a needless build.
  outline.SetEffectDistance({2000, -700});  // clamps to the value held
  image.UpdateMesh();
  EXPECT_EQ(image.meshBuilds(), builds + 1);
  outline.SetEffectColor({1, 0, 0, 1});
  image.UpdateMesh();
  EXPECT_EQ(image.meshBuilds(), builds + 2);
}

TEST_F(MeshEffectsTest, OutlineMakesNineCopiesOutlineFirstAndFainterOnAFaintGraphic) {
  Image& image = WhiteImage({200, 100}, 128 / 255.0f);
  auto& outline = image.gameObject().AddComponent<NicerOutline>();
  outline.SetEffectColor({0, 0, 1, 0.5f});  // alpha 128
  outline.SetEffectDistance({3, -2});
  const engine::VertexHelper& vh = image.UpdateMesh();
  // Eight shifted outline copies and the graphic itself, each a list of 6 vertices: 54.
  ASSERT_EQ(vh.currentVertCount(), 9 * 6);
  // The order in which the copies are written: the four diagonals first, then the two sideways and
  // the two vertical shifts.
  const Vec2 offsets[8] = {{3, -2}, {3, 2}, {-3, -2}, {-3, 2}, {3, 0}, {-3, 0}, {0, -2}, {0, 2}};
  // The graphic's own triangles come last, so they are drawn over the outline. They serve as the
  // reference from which each shifted copy is measured.
  std::vector<UIVertex> original(vh.vertices().end() - 6, vh.vertices().end());
  for (int pass = 0; pass < 8; ++pass) {
    for (int i = 0; i < 6; ++i) {
      const UIVertex& v = vh.vertices()[static_cast<size_t>(pass * 6 + i)];
      // The outline's alpha is multiplied by the graphic's: 128 * 128 / 255 is 64 in whole
      // numbers.
      EXPECT_EQ(v.color, (Color32{0, 0, 255, 128 * 128 / 255})) << pass;
      EXPECT_FLOAT_EQ(v.position.x, original[static_cast<size_t>(i)].position.x + offsets[pass].x) << pass;
      EXPECT_FLOAT_EQ(v.position.y, original[static_cast<size_t>(i)].position.y + offsets[pass].y) << pass;
    }
  }
  for (const UIVertex& v : original) EXPECT_EQ(v.color, (Color32{255, 255, 255, 128}));
  // Without the graphic's alpha the outline keeps its own.
  outline.SetUseGraphicAlpha(false);
  // Vertex 0 belongs to the first outline copy, so this reads the outline's alpha, now 128 where
  // it was 64.
  EXPECT_EQ(image.UpdateMesh().vertices()[0].color.a, 128);
}

TEST_F(MeshEffectsTest, OutlineOnABestFitLabelScalesWithTheSizeUsed) {
  SceneObject& object = SceneObject::Create("Label");
  // Too narrow for the caption at size 81, which forces best fit to choose a smaller size.
  object.AddComponent<engine::UiRect>().Place({0, 0}, {540, 960}, {300, 140});
  auto& label = object.AddComponent<engine::TextLabel>();
  label.text = "A CAPTION TOO LONG";
  label.resizeTextForBestFit = true;
  label.resizeTextMinSize = 10;
  label.resizeTextMaxSize = 81;
  auto& outline = object.AddComponent<NicerOutline>();
  outline.SetEffectDistance({8, 0});
  const engine::VertexHelper& vh = label.UpdateMesh();
  ASSERT_EQ(vh.currentVertCount(), 54);
  // The outline shrinks with the text, measured against a size of 80: if best fit chose 40, a
  // distance of 8 would become 4.
  const float factor = label.fontSizeUsedForBestFit() / 80.0f;
  EXPECT_LT(factor, 1);
  // Vertex 0 starts the copy shifted by (+x, +y) and vertex 48 = 8 * 6 starts the unshifted
  // original, so their difference in x is the distance actually applied.
  EXPECT_NEAR(vh.vertices()[0].position.x - vh.vertices()[48].position.x, 8 * factor, 1e-3f);
}

TEST_F(MeshEffectsTest, ZeroSpanTakesTheStartOfTheGradientAndAnEmptyListIsLeftAlone) {
  SceneObject& object = SceneObject::Create("Flat");
  auto& gradient = object.AddComponent<Gradient>();
  gradient.bottomColor = {1, 0, 0, 1};
  // All three vertices share y = 7, so the gradient has no height to divide by. The result must be
  // the bottom colour and not a value from a division by zero.
  std::vector<UIVertex> flat(3, UIVertex{{0, 7, 0}, {255, 255, 255, 255}, {}});
  gradient.ModifyVertices(flat);
  for (const UIVertex& v : flat) EXPECT_EQ(v.color, (Color32{255, 0, 0, 255}));
  std::vector<UIVertex> none;
  gradient.ModifyVertices(none);
  EXPECT_TRUE(none.empty());

  auto& two = object.AddComponent<Gradient_2>();
  engine::VertexHelper vh;
  // x differs but y does not, so the default vertical gradient has zero span here. The starting
  // alpha of 9 ends as 255: this effect replaces the alpha, where Gradient keeps it.
  for (int i = 0; i < 3; ++i) vh.AddVert({{static_cast<float>(i), 7, 0}, {9, 9, 9, 9}, {}});
  vh.AddTriangle(0, 1, 2);
  two.ModifyMesh(vh);
  for (const UIVertex& v : vh.vertices()) EXPECT_EQ(v.color, (Color32{0, 0, 0, 255}));
  engine::VertexHelper empty;
  two.ModifyMesh(empty);
  EXPECT_EQ(empty.currentVertCount(), 0);
}

TEST_F(MeshEffectsTest, DisabledEffectsLeaveTheMeshAsBuilt) {
  Image& image = WhiteImage();
  auto& gradient = image.gameObject().AddComponent<Gradient>();
  auto& outline = image.gameObject().AddComponent<NicerOutline>();
  EXPECT_EQ(image.UpdateMesh().currentVertCount(), 54);
  // No call marks the mesh dirty here, so disabling an effect must by itself lead to a new build.
  // The count then falls from 54 to the image's own 4 vertices.
  gradient.SetEnabled(false);
  outline.SetEnabled(false);
  const engine::VertexHelper& vh = image.UpdateMesh();
  EXPECT_EQ(vh.currentVertCount(), 4);
  for (const UIVertex& v : vh.vertices()) EXPECT_EQ(v.color, (Color32{255, 255, 255, 255}));
}

// --- On a screenshot -----------------------------------------------------------

TEST(MeshEffectsScreenshot, GradientImageIsBlackAlongTheBottomWhiteAlongTheTopAndStaysTransparentWhereItWas) {
  engine::Engine engine;
  engine::Renderer renderer(540, 960);
  engine.AddSystem(&renderer);
  auto& camera = SceneObject::Create("Main Camera").AddComponent<engine::Camera>();
  camera.backgroundColor = {1, 0, 1, 1};  // magenta shows through what is transparent
  // A white picture with a transparent column band in its middle third.
  SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(art, nullptr, SDL_MapRGBA(art->format, 255, 255, 255, 255));
  SDL_Rect hole{10, 0, 10, 30};
  SDL_FillRect(art, &hole, SDL_MapRGBA(art->format, 255, 255, 255, 0));
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer.sdl(), art);
  SDL_FreeSurface(art);
  // Canvas 240..840 x 660..1260: output pixels 120..420 x 330..630.
  SceneObject& object = SceneObject::Create("Picture");
  object.AddComponent<engine::UiRect>().Place({0, 0}, {540, 960}, {600, 600});
  object.AddComponent<Image>().texture = texture;
  object.AddComponent<Gradient>();
  const std::string path =
      (std::filesystem::temp_directory_path() / ("gradient-" + std::to_string(getpid()) + ".png")).string();
  ASSERT_TRUE(renderer.SaveScreenshot(path));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(path);
  auto at = [shot](int x, int y) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<const Uint32*>(shot->pixels)[y * shot->pitch / 4 + x], shot->format, &r, &g, &b, &a);
    return Color32{r, g, b, a};
  };
  const int top = 330, bottom = 629;
  for (int x : {125, 160, 380, 415}) {  // the opaque thirds
    Color32 low = at(x, bottom), high = at(x, top);
    EXPECT_LE(low.r, 3) << x;
    EXPECT_LE(low.g, 3) << x;
    EXPECT_GE(high.r, 252) << x;
    EXPECT_GE(high.b, 252) << x;
    EXPECT_NEAR(at(x, 480).g, 128, 4) << x;  // halfway up: halfway grey
  }
  for (int y : {top, 480, bottom}) EXPECT_EQ(at(270, y), (Color32{255, 0, 255, 255})) << y;  // the transparent band
  EXPECT_EQ(at(60, 480), (Color32{255, 0, 255, 255}));  // outside the image
  SDL_FreeSurface(shot);
  SDL_DestroyTexture(texture);
}

}  // namespace
