// Interface graphics as meshes: what an Image, a TextLabel and a
// NonDrawingGraphic build, when they build it again, and what reaches the
// screen and the pointer.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/NonDrawingGraphic.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using engine::Color32;
using engine::Image;
using engine::SceneObject;
using engine::TextLabel;
using engine::UIVertex;
using engine::Vec2;

SceneObject& Element(const std::string& name, Vec2 centre, Vec2 size) {
  SceneObject& object = SceneObject::Create(name);
  object.AddComponent<engine::UiRect>().Place({0, 0}, centre, size);
  return object;
}

// Bounds of a mesh's positions: min x, min y, max x, max y.
struct Bounds {
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};
Bounds Measure(const engine::VertexHelper& vh) {
  Bounds b;
  for (const UIVertex& v : vh.vertices()) {
    b.minX = std::min(b.minX, v.position.x), b.maxX = std::max(b.maxX, v.position.x);
    b.minY = std::min(b.minY, v.position.y), b.maxY = std::max(b.maxY, v.position.y);
  }
  return b;
}

class GraphicMeshTest : public ::testing::Test {
 protected:
  engine::Engine engine;
};

TEST_F(GraphicMeshTest, ImageIsOneQuadAboutItsPivotWithYUp) {
  SceneObject& object = Element("Image", {540, 960}, {200, 100});
  object.GetComponent<engine::UiRect>()->pivot = {0, 0};  // top-left corner
  Image& image = object.AddComponent<Image>();
  image.color = {1, 0, 0, 0.5f};
  const engine::VertexHelper& vh = image.UpdateMesh();
  ASSERT_EQ(vh.currentVertCount(), 4);
  ASSERT_EQ(vh.currentIndexCount(), 6);
  Bounds b = Measure(vh);
  EXPECT_FLOAT_EQ(b.minX, 0);
  EXPECT_FLOAT_EQ(b.maxX, 200);
  EXPECT_FLOAT_EQ(b.minY, -100);  // the rect hangs below its top-left pivot
  EXPECT_FLOAT_EQ(b.maxY, 0);
  for (const UIVertex& v : vh.vertices()) EXPECT_EQ(v.color, (Color32{255, 0, 0, 128}));
  std::vector<UIVertex> stream;
  vh.GetUIVertexStream(stream);
  EXPECT_EQ(stream.size(), 6u);
}

TEST_F(GraphicMeshTest, SlicedImageKeepsItsCornersAndShrinksThemWhenTheyDoNotFit) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 40, 40);
  Image& image = Element("Frame", {540, 960}, {300, 100}).AddComponent<Image>();
  image.texture = texture;
  image.type = Image::Type::Sliced;
  image.sliceBorder = {10, 10, 10, 10};
  image.sliceScale = 2;  // 20 reference pixels of corner
  const engine::VertexHelper& vh = image.UpdateMesh();
  ASSERT_EQ(vh.currentVertCount(), 9 * 4);
  // The bottom-left quad is the corner: 20 x 20, sampling the texture's bottom-left 10 px.
  EXPECT_FLOAT_EQ(vh.vertices()[0].position.x, -150);
  EXPECT_FLOAT_EQ(vh.vertices()[2].position.x, -130);
  EXPECT_FLOAT_EQ(vh.vertices()[2].position.y, -30);
  EXPECT_FLOAT_EQ(vh.vertices()[2].uv.x, 0.25f);
  EXPECT_FLOAT_EQ(vh.vertices()[2].uv.y, 0.75f);

  // A rect 30 px high: the 20 + 20 px corners shrink together to 15 + 15, no middle row.
  image.gameObject().GetComponent<engine::UiRect>()->sizeDelta = {300, 30};
  image.UpdateMesh();
  EXPECT_EQ(vh.currentVertCount(), 6 * 4);
  EXPECT_FLOAT_EQ(vh.vertices()[2].position.x, -150 + 15);
  EXPECT_FLOAT_EQ(vh.vertices()[2].position.y, 0);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST_F(GraphicMeshTest, AGraphicThatDidNotChangeBuildsNoMesh) {
  SceneObject& object = Element("Image", {540, 960}, {200, 100});
  Image& image = object.AddComponent<Image>();
  image.UpdateMesh();
  image.UpdateMesh();
  EXPECT_EQ(image.meshBuilds(), 1);
  // Moving and scaling the object maps the same mesh elsewhere.
  object.GetComponent<engine::UiRect>()->anchoredPosition = {300, 300};
  object.transform().SetLocalScale({1.3f, 1.3f, 1});
  image.UpdateMesh();
  EXPECT_EQ(image.meshBuilds(), 1);
  // What the mesh is made of builds it again, once.
  image.color = {0, 1, 0, 1};
  image.UpdateMesh();
  image.UpdateMesh();
  EXPECT_EQ(image.meshBuilds(), 2);
  object.GetComponent<engine::UiRect>()->sizeDelta = {210, 100};
  image.UpdateMesh();
  EXPECT_EQ(image.meshBuilds(), 3);
  image.SetVerticesDirty();
  image.UpdateMesh();
  EXPECT_EQ(image.meshBuilds(), 4);
}

TEST_F(GraphicMeshTest, BestFitShrinksToTheLargestSizeThatFitsAndReportsIt) {
  struct Case {
    const char* text;
    float width;
    bool shrinks;
  };
  const Case cases[] = {{"100", 400, false}, {"A LONG CAPTION THAT CANNOT FIT", 400, true}, {"", 400, false}};
  for (const Case& c : cases) {
    TextLabel& label = Element(c.text, {540, 960}, {c.width, 140}).AddComponent<TextLabel>();
    label.text = c.text;
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 10;
    label.resizeTextMaxSize = 80;
    const engine::VertexHelper& vh = label.UpdateMesh();
    if (c.shrinks) {
      EXPECT_LT(label.fontSizeUsedForBestFit(), 80) << c.text;
      EXPECT_GT(label.fontSizeUsedForBestFit(), 10) << c.text;
      // One size up would not have fitted.
      int w = 0, h = 0;
      TTF_SizeUTF8(engine::Fonts::Get(engine::FontFace::Body, label.fontSizeUsedForBestFit() + 1), c.text, &w, &h);
      EXPECT_GT(w, c.width) << c.text;
    } else {
      EXPECT_EQ(label.fontSizeUsedForBestFit(), 80) << c.text;
    }
    if (*c.text) {
      Bounds b = Measure(vh);
      EXPECT_LE(b.maxX - b.minX, c.width) << c.text;
      EXPECT_LE(b.maxY - b.minY, 140) << c.text;
    }
  }
  // Nothing fits at the minimum: the minimum is used.
  TextLabel& narrow = Element("Narrow", {540, 960}, {20, 140}).AddComponent<TextLabel>();
  narrow.text = "WIDE";
  narrow.resizeTextForBestFit = true;
  narrow.resizeTextMinSize = 12;
  narrow.resizeTextMaxSize = 80;
  narrow.UpdateMesh();
  EXPECT_EQ(narrow.fontSizeUsedForBestFit(), 12);
}

TEST_F(GraphicMeshTest, TextIsRasterisedOnlyWhenItsLettersChange) {
  SceneObject& object = Element("Label", {540, 960}, {600, 140});
  TextLabel& label = object.AddComponent<TextLabel>();
  label.text = "GOAL!";
  label.fontSize = 90;
  label.UpdateMesh();
  EXPECT_EQ(label.rasterisations(), 1);
  // The quad is cut to the ink: no empty line box above the capitals.
  Bounds b = Measure(label.mesh());
  EXPECT_LT(b.maxY - b.minY, 90);
  label.color = {1, 0, 0, 1};
  object.transform().SetLocalScale({1.4f, 1.4f, 1});
  label.UpdateMesh();
  EXPECT_EQ(label.rasterisations(), 1);
  EXPECT_EQ(label.meshBuilds(), 2);  // the colour
  label.text = "GOAL!!";
  label.UpdateMesh();
  EXPECT_EQ(label.rasterisations(), 2);
}

// --- On screen and under the finger -------------------------------------------

class GraphicScreenTest : public rendertest::RenderFixture {
 protected:
  GraphicScreenTest() {
    engine::Input::Reset();
    engine.AddSystem(&events);
  }
  ~GraphicScreenTest() override { engine::Input::Reset(); }
  void Tap(Vec2 at) {
    engine::Input::Queue({engine::PointerEvent::Kind::Down, 0, at});
    engine.RunFrame();
    engine::Input::Queue({engine::PointerEvent::Kind::Up, 0, at});
    engine.RunFrame();
  }
  engine::EventSystem events;
};

TEST_F(GraphicScreenTest, ImageMeshLandsOnItsRectFlippedByANegativeScale) {
  // Left half red, right half blue; the canvas is drawn at half size (540 x 960).
  SDL_Surface* halves = SDL_CreateRGBSurfaceWithFormat(0, 64, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(halves, nullptr, SDL_MapRGBA(halves->format, 255, 0, 0, 255));
  SDL_Rect right{32, 0, 32, 8};
  SDL_FillRect(halves, &right, SDL_MapRGBA(halves->format, 0, 0, 255, 255));
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer.sdl(), halves);
  SDL_FreeSurface(halves);
  SceneObject& object = Element("Halves", {540, 960}, {400, 200});
  object.AddComponent<Image>().texture = texture;
  engine.RunFrame();
  EXPECT_EQ(Pixel(200, 480).r, 255);  // canvas x 400: the left half
  EXPECT_EQ(Pixel(340, 480).b, 255);  // canvas x 680: the right half
  EXPECT_EQ(Pixel(60, 480), (Color32{0, 0, 0, 255}));  // outside the rect
  object.transform().SetLocalScale({-1, 1, 1});
  engine.RunFrame();
  EXPECT_EQ(Pixel(200, 480).b, 255);
  EXPECT_EQ(Pixel(340, 480).r, 255);
  SDL_DestroyTexture(texture);
}

TEST_F(GraphicScreenTest, ALabelWithNothingToShowIsNotBuiltAgainEveryFrame) {
  // A banner's line before it has anything to say, and one of blanks only.
  TextLabel& empty = Element("Empty", {540, 600}, {600, 100}).AddComponent<TextLabel>();
  TextLabel& blanks = Element("Blanks", {540, 900}, {600, 100}).AddComponent<TextLabel>();
  blanks.text = "   ";
  engine.RunFrames(10);
  EXPECT_EQ(empty.meshBuilds(), 1);
  EXPECT_EQ(blanks.meshBuilds(), 1);
  // Given letters, it shows them at the next frame.
  empty.text = "YOU";
  empty.color = {1, 1, 1, 1};
  engine.RunFrame();
  EXPECT_EQ(empty.meshBuilds(), 2);
  EXPECT_GT(empty.mesh().currentVertCount(), 0);
}

TEST_F(GraphicScreenTest, NonDrawingGraphicDrawsNothingButTakesAndBlocksTheTap) {
  // A red button behind, and an invisible area over its middle belonging to another button.
  SceneObject& back = Element("Back", {540, 960}, {600, 600});
  back.GetComponent<engine::UiRect>()->raycastTarget = true;
  back.AddComponent<Image>().color = {1, 0, 0, 1};
  int backClicks = 0, areaClicks = 0;
  back.AddComponent<engine::Button>().onClick.AddListener([&] { ++backClicks; });
  SceneObject& area = Element("Area", {540, 960}, {200, 200});
  auto& graphic = area.AddComponent<engine::NonDrawingGraphic>();
  graphic.color = {0, 1, 0, 1};
  area.AddComponent<engine::Button>().onClick.AddListener([&] { ++areaClicks; });
  engine.RunFrame();
  EXPECT_EQ(graphic.UpdateMesh().currentVertCount(), 0);
  EXPECT_EQ(Pixel(270, 480), (Color32{255, 0, 0, 255}));  // the red shows through its middle

  Tap({540, 960});
  EXPECT_EQ(areaClicks, 1);
  EXPECT_EQ(backClicks, 0);  // blocked
  Tap({540, 700});           // beside the area, on the red button
  EXPECT_EQ(areaClicks, 1);
  EXPECT_EQ(backClicks, 1);
}

// A headline's make-up: a dark copy of the picture a few pixels down-right,
// and the picture over it graded from white at the top to cyan at the bottom.
struct Layered : engine::Graphic {
  SDL_Texture* picture = nullptr;
  SDL_Texture* mainTexture() const override { return picture; }
  void OnPopulateMesh(engine::VertexHelper& vh) override {
    const engine::Rect r = LocalRect();
    AddRectQuad(vh, {r.x + 8, r.y - 8, r.width, r.height}, {0, 0, 1, 1}, {3, 5, 18, 217});
    const engine::UIVertex quad[4] = {
        {{r.x, r.y, 0}, {0, 230, 255, 255}, {0, 1}},
        {{r.x, r.y + r.height, 0}, {255, 255, 255, 255}, {0, 0}},
        {{r.x + r.width, r.y + r.height, 0}, {255, 255, 255, 255}, {1, 0}},
        {{r.x + r.width, r.y, 0}, {0, 230, 255, 200}, {1, 1}},
    };
    vh.AddQuad(quad);
  }
};

TEST_F(GraphicScreenTest, AFullScreenFillHidesWhatIsUnderItOnlyWhileOpaque) {
  engine::SpriteRenderer& table = Sprite("Table", Solid("test:under-green", {0, 255, 0, 255}), {0, 0, 0}, {2, 2});
  Image& card = Element("Card", {540, 960}, {300, 300}).AddComponent<Image>();
  card.color = {1, 0, 0, 1};
  Image& backdrop = Element("Backdrop", {540, 960}, {1080, 1920}).AddComponent<Image>();
  backdrop.color = {0, 0, 1, 1};
  Image& top = Element("Top", {200, 200}, {100, 100}).AddComponent<Image>();
  top.color = {1, 1, 1, 1};
  int hidden = 0, shown = 0;
  renderer.SetDrawObserver([&](const engine::DrawCall& call) {
    if (call.source == &table || call.source == &card) ++hidden;
    if (call.source == &top) ++shown;
  });
  engine.RunFrame();
  hidden = shown = 0;
  engine.RunFrame();
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Pixel(rendertest::kCenterX, rendertest::kCenterY), (Color32{0, 0, 255, 255}));

  // Half see-through, it hides nothing: what is under shows through from the same frame.
  backdrop.color.a = 0.5f;
  hidden = 0;
  engine.RunFrame();
  EXPECT_EQ(hidden, 2);
  const Color32 through = Pixel(rendertest::kCenterX, rendertest::kCenterY);
  EXPECT_GT(through.r, 100);
  EXPECT_GT(through.b, 100);
}

TEST_F(GraphicScreenTest, ALayeredMeshThatHoldsStillIsCopiedFromOneBakeAndLooksTheSame) {
  // A white picture whose alpha falls off to the right, as the edges of letters do.
  SDL_Surface* ramp = SDL_CreateRGBSurfaceWithFormat(0, 64, 16, 32, SDL_PIXELFORMAT_RGBA32);
  for (int x = 0; x < 64; ++x) {
    SDL_Rect column{x, 0, 1, 16};
    SDL_FillRect(ramp, &column, SDL_MapRGBA(ramp->format, 255, 255, 255, static_cast<Uint8>(255 - x * 3)));
  }
  SDL_Texture* picture = SDL_CreateTextureFromSurface(renderer.sdl(), ramp);
  SDL_FreeSurface(ramp);
  // Over a red field, so the blend shows.
  Element("Field", {540, 960}, {700, 400}).AddComponent<Image>().color = {0.8f, 0.1f, 0.1f, 1};
  SceneObject& object = Element("Headline", {540, 960}, {400, 120});
  Layered& layered = object.AddComponent<Layered>();
  layered.picture = picture;
  std::vector<engine::DrawCall::Kind> kinds;
  renderer.SetDrawObserver([&](const engine::DrawCall& call) {
    if (call.source == &layered) kinds.push_back(call.kind);
  });
  auto frame = [&] {
    kinds.clear();
    engine.RunFrame();
    return kinds.size() == 1 ? kinds[0] : engine::DrawCall::Kind::Clear;
  };
  auto region = [&] {
    std::vector<Color32> pixels;
    for (int y = 440; y < 530; ++y) {
      for (int x = 150; x < 390; ++x) pixels.push_back(Pixel(x, y));
    }
    return pixels;
  };
  auto largestDifference = [](const std::vector<Color32>& a, const std::vector<Color32>& b) {
    int most = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      most = std::max({most, std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)});
    }
    return most;
  };

  // This graphic's quads carry their own colours: a new colour rebuilds the mesh and looks the same.
  auto rebuild = [&layered, tint = 0.5f]() mutable {
    tint = tint > 0.6f ? 0.5f : 0.7f;
    layered.color = {tint, tint, tint, 1};
  };
  EXPECT_EQ(frame(), engine::DrawCall::Kind::Copy);  // new: baked at once and copied
  const std::vector<Color32> firstCopy = region();
  rebuild();
  EXPECT_EQ(frame(), engine::DrawCall::Kind::Mesh);  // changed: drawn as it is until it holds still
  const std::vector<Color32> asMesh = region();
  EXPECT_LE(largestDifference(asMesh, firstCopy), 3);
  EXPECT_EQ(frame(), engine::DrawCall::Kind::Copy);  // held still: baked again
  EXPECT_EQ(frame(), engine::DrawCall::Kind::Copy);
  EXPECT_EQ(layered.meshBakes(), 2);
  EXPECT_LE(largestDifference(asMesh, region()), 3);

  // A swell of its scale stretches the copy to where the mesh lands and bakes nothing.
  for (float scale : {1.02f, 1.04f, 1.05f, 1.03f, 1.01f}) {
    object.transform().SetLocalScale({scale, scale, 1});
    EXPECT_EQ(frame(), engine::DrawCall::Kind::Copy) << scale;
  }
  EXPECT_EQ(layered.meshBakes(), 2);
  object.transform().SetLocalScale({1, 1, 1});
  EXPECT_EQ(frame(), engine::DrawCall::Kind::Copy);
  // A move by whole pixels keeps it too.
  object.GetComponent<engine::UiRect>()->anchoredPosition.x += 40;
  EXPECT_EQ(frame(), engine::DrawCall::Kind::Copy);
  EXPECT_EQ(layered.meshBakes(), 2);

  // Stretched, it shows what the mesh would there, give or take a pixel at its edges.
  object.GetComponent<engine::UiRect>()->anchoredPosition.x -= 40;
  object.transform().SetLocalScale({1.05f, 1.05f, 1});
  EXPECT_EQ(frame(), engine::DrawCall::Kind::Copy);
  const std::vector<Color32> stretched = region();
  rebuild();
  EXPECT_EQ(frame(), engine::DrawCall::Kind::Mesh);
  const std::vector<Color32> mesh = region();
  constexpr int kWidth = 240, kHeight = 90;
  int far = 0;
  for (int y = 1; y < kHeight - 1; ++y) {
    for (int x = 1; x < kWidth - 1; ++x) {
      const Color32 a = stretched[y * kWidth + x];
      int nearest = 255;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const Color32 b = mesh[(y + dy) * kWidth + x + dx];
          nearest = std::min(nearest, std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}));
        }
      }
      far += nearest > 24;
    }
  }
  EXPECT_LT(far, kWidth * kHeight / 100) << "pixels unlike the mesh's anywhere within a pixel";
  EXPECT_EQ(frame(), engine::DrawCall::Kind::Copy);
  EXPECT_EQ(layered.meshBakes(), 3);
  // A new size is stretched from the last bake, then settles into a bake of its own.
  object.transform().SetLocalScale({1.5f, 1.5f, 1});
  EXPECT_EQ(frame(), engine::DrawCall::Kind::Copy);
  EXPECT_EQ(layered.meshBakes(), 3);
  EXPECT_EQ(frame(), engine::DrawCall::Kind::Copy);
  EXPECT_EQ(layered.meshBakes(), 4);
  SDL_DestroyTexture(picture);
}

// A white picture whose alpha falls off to the right, as the edges of letters do.
SDL_Texture* Ramp(SDL_Renderer* renderer) {
  SDL_Surface* ramp = SDL_CreateRGBSurfaceWithFormat(0, 64, 16, 32, SDL_PIXELFORMAT_RGBA32);
  for (int x = 0; x < 64; ++x) {
    SDL_Rect column{x, 0, 1, 16};
    SDL_FillRect(ramp, &column, SDL_MapRGBA(ramp->format, 255, 255, 255, static_cast<Uint8>(255 - x * 3)));
  }
  SDL_Texture* picture = SDL_CreateTextureFromSurface(renderer, ramp);
  SDL_FreeSurface(ramp);
  return picture;
}

TEST_F(GraphicScreenTest, AScreenPutAwayHoldsNoPicturesOfItsGraphicsAndLooksTheSameShownAgain) {
  SDL_Texture* picture = Ramp(renderer.sdl());
  SceneObject& screen = Element("Screen", {540, 960}, {1080, 1920});
  auto& group = screen.AddComponent<engine::CanvasGroup>();
  auto child = [&screen](const std::string& name, Vec2 centre, Vec2 size) -> SceneObject& {
    SceneObject& object = SceneObject::Create(name, &screen);
    object.AddComponent<engine::UiRect>().Place({0, 0}, centre, size);
    return object;
  };
  Layered& headline = child("Headline", {540, 800}, {400, 120}).AddComponent<Layered>();
  headline.picture = picture;
  TextLabel& line = child("Line", {540, 1100}, {800, 120}).AddComponent<TextLabel>();
  line.text = "TAP TO PLAY";
  line.fontSize = 80;
  auto region = [&] {
    std::vector<Color32> pixels;
    for (int y = 330; y < 600; ++y) {
      for (int x = 60; x < 480; ++x) pixels.push_back(Pixel(x, y));
    }
    return pixels;
  };
  engine.RunFrames(3);
  const std::vector<Color32> shown = region();
  ASSERT_EQ(headline.meshBakes(), 1);
  ASSERT_NE(line.mainTexture(), nullptr);
  const size_t cached = engine::TextureCache::Shared().size();

  struct Case {
    const char* name;
    std::function<void(bool)> show;  // false: put away, true: shown again
    bool textKept;                    // a screen only faded out keeps its line set
  };
  const Case cases[] = {
      {"closed (deactivated)", [&](bool on) { screen.SetActive(on); }, false},
      {"faded out for good while kept active", [&](bool on) { group.alpha = on ? 1.0f : 0.0f; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int bakes = headline.meshBakes();
    c.show(false);
    engine.RunFrames(90);
    EXPECT_EQ(engine::TextureCache::Shared().size(), cached - 1) << "the headline's bake is let go";
    EXPECT_EQ(line.mainTexture() != nullptr, c.textKept);
    c.show(true);
    engine.RunFrames(2);
    EXPECT_EQ(headline.meshBakes(), bakes + 1);
    EXPECT_EQ(engine::TextureCache::Shared().size(), cached);
    EXPECT_NE(line.mainTexture(), nullptr);
    EXPECT_TRUE(region() == shown) << "the screen looks as it did";
  }
  SDL_DestroyTexture(picture);
}

// A card's picture as the cache keeps it: a bright border round a graded middle.
engine::SurfacePtr CardPicture() {
  engine::SurfacePtr card(SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, SDL_PIXELFORMAT_RGBA32));
  SDL_FillRect(card.get(), nullptr, SDL_MapRGBA(card->format, 90, 200, 255, 255));
  for (int y = 6; y < 42; ++y) {
    SDL_Rect row{6, y, 36, 1};
    SDL_FillRect(card.get(), &row, SDL_MapRGBA(card->format, 20, 30, static_cast<Uint8>(60 + y * 3), 200));
  }
  return card;
}

TEST_F(GraphicScreenTest, CardsThatAreTheSamePictureShareOneBakeThatGoesWithTheLastOfThem) {
  engine::TextureCache& cache = engine::TextureCache::Shared();
  const engine::Texture* cached = cache.Get(renderer.sdl(), "test/card", [] { return CardPicture(); });
  ASSERT_NE(cached, nullptr);
  // The same pixels made outside the cache: drawn as a card of its own, the look to match.
  engine::SurfacePtr loose = CardPicture();
  SDL_Texture* own = SDL_CreateTextureFromSurface(renderer.sdl(), loose.get());
  auto card = [](const std::string& name, Vec2 centre, Vec2 size, SDL_Texture* texture) -> Image& {
    Image& image = Element(name, centre, size).AddComponent<Image>();
    image.texture = texture;
    image.type = Image::Type::Sliced;
    image.sliceBorder = {12, 12, 12, 12};
    return image;
  };
  const Vec2 size{300, 340};
  Image& reference = card("Reference", {200, 300}, size, own);
  engine.RunFrames(3);
  const size_t before = cache.size();
  Image& first = card("First", {200, 800}, size, cached->sdl());
  Image& second = card("Second", {600, 800}, size, cached->sdl());
  Image& wider = card("Wider", {600, 300}, {400, 340}, cached->sdl());
  engine.RunFrames(3);
  EXPECT_EQ(cache.size(), before + 2) << "one bake for the two alike, one for the wider card";
  EXPECT_GE(first.meshBakes(), 1);
  EXPECT_GE(second.meshBakes(), 1);

  // Each card's pixels, canvas centre `centre` (the canvas is drawn at half size).
  auto pixels = [this, size](Vec2 centre) {
    std::vector<Color32> out;
    const int left = static_cast<int>((centre.x - size.x / 2) / 2), top = static_cast<int>((centre.y - size.y / 2) / 2);
    for (int y = top - 2; y < top + static_cast<int>(size.y / 2) + 2; ++y) {
      for (int x = left - 2; x < left + static_cast<int>(size.x / 2) + 2; ++x) out.push_back(Pixel(x, y));
    }
    return out;
  };
  const std::vector<Color32> looks = pixels({200, 300});
  EXPECT_TRUE(pixels({200, 800}) == looks) << "the first card draws as a card of its own does";
  EXPECT_TRUE(pixels({600, 800}) == looks) << "the second too";

  // One let go, the other still draws from the bake; both let go, the bake goes.
  engine::DestroyImmediate(first.gameObject());
  engine.RunFrames(2);
  EXPECT_TRUE(pixels({600, 800}) == looks);
  EXPECT_EQ(cache.size(), before + 2);
  engine::DestroyImmediate(second.gameObject());
  engine::DestroyImmediate(wider.gameObject());
  engine.RunFrames(2);
  EXPECT_EQ(cache.size(), before);
  engine::DestroyImmediate(reference.gameObject());
  SDL_DestroyTexture(own);
}

}  // namespace
