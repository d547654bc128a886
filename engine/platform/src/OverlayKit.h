// OverlayKit: the pieces the platform stand-ins build their overlays from -
// nodes placed on the reference canvas, glass panels with a neon border,
// labels whose type shrinks to fit. Without a renderer (tests) nothing is
// drawn, so pictures fall back to plain fills.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/TextLabel.h"

namespace engine {

class Image;
class SceneObject;
class Texture;

namespace overlay {

// The ink of the stand-ins' titles and of their quieter lines.
constexpr Color kInk{0.94f, 0.97f, 1.0f, 1};
constexpr Color kSoftInk{0.62f, 0.7f, 0.88f, 1};

// Put on an overlay's root: once the last overlay of its kind is destroyed,
// the pictures of the run's texture cache named with `prefix` go, so an
// overlay paints them again when it next shows instead of the run keeping
// them (an advert's are over 2 MB).
class OverlayPictures : public Component {
 public:
  explicit OverlayPictures(std::string prefix);
  ~OverlayPictures() override;

 private:
  std::string prefix_;
};

// A child of `parent` centred at `position` from the parent's centre.
SceneObject& Node(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size);

// A picture of an overlay: its name in the run's texture cache and its painter.
struct Painting {
  std::string key;
  TextureCache::SurfaceFactory paint;
};
// Starts painting `pictures` before their overlay is shown (as an ad network
// loads an advert before it calls it ready): one job of the run's pool that
// paints them one after another. Those already made are left out. Nothing
// happens without a renderer.
void PaintAhead(std::vector<Painting> pictures);
// The picture from the texture cache: made from the one painted ahead
// (waiting only for a worker still painting it), else painted there and
// then; nullptr without a renderer.
const Texture* Picture(const Painting& picture);

// The glass's light at its top and bottom.
constexpr Color kGlassTop{0.07f, 0.09f, 0.19f, 0.95f};
constexpr Color kGlassBottom{0.03f, 0.04f, 0.10f, 0.95f};
// A rounded glass panel of `size` reference pixels with a `border` of light,
// as the picture `key`: its painting, and the picture (nullptr when nothing draws).
Painting GlassPicture(const std::string& key, Vec2 size, Color border, float glow, float corner,
                      Color fillTop = kGlassTop, Color fillBottom = kGlassBottom);
const Texture* GlassTexture(const std::string& key, Vec2 size, Color border, float glow, float corner,
                            Color fillTop = kGlassTop, Color fillBottom = kGlassBottom);

// An Image showing `texture`, or a plain fill of `fallback` without one.
Image& Glass(SceneObject& object, const Texture* texture, Color fallback);
// The glass panel of GlassTexture behind `object`'s other children, for a
// wide one: its light runs top to bottom alike in every column between its
// rounded ends, so only the ends and a few columns between are painted, as
// three pictures (GlassLeft, GlassMiddle stretched across, GlassRight) - a
// fraction of the painting and of the memory.
void WideGlass(SceneObject& object, const std::string& key, Vec2 size, Color border, float glow, float corner,
               Color fallback);
// The pictures WideGlass shows, to paint them ahead.
std::vector<Painting> WideGlassPictures(const std::string& key, Vec2 size, Color border, float glow, float corner);

TextLabel& Label(SceneObject& parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size,
                 float fontSize, Color color, TextLabel::Align align = TextLabel::Align::Center);

// A type size at most `size` at which `text` fits `maxWidth` reference pixels.
float FitFontSize(const std::string& text, float size, float maxWidth, FontFace face = FontFace::Body);
// `text` broken into lines ("\n") between words, each as wide as `maxWidth`
// reference pixels at most at type size `size` (a word wider than that
// stands on a line of its own).
std::string WrapToWidth(const std::string& text, float size, float maxWidth, FontFace face = FontFace::Body);

}  // namespace overlay
}  // namespace engine
