// TextLabel: text over its UiRect in one of the game's faces (see
// FontRegistry), drawn as a mesh (see Graphic): one quad cut to the ink of
// the rendered text, so mesh modifiers (gradients, outlines) span the letters
// themselves. Glyphs the face lacks are set in the symbols face (TextRaster).
//
// The line is rasterised white at the type size times the output scale and
// tinted by the vertex colours; it is rasterised again only when the text,
// the type size, the face or the output scale changes - never for a colour,
// a move or a scale animation of the object (the mesh is scaled instead).
// With best fit on, the type size is the largest whole size between
// resizeTextMinSize and resizeTextMaxSize at which the line fits the rect
// (its width and its lines' height), or the minimum when none does; the size
// used is reported by fontSizeUsedForBestFit.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/FontRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine {

class TextLabel : public Graphic {
 public:
  enum class Align { Left, Center, Right };

  std::string text;
  // Height of the type in reference pixels (typical 40..120); the size used
  // when best fit is off.
  float fontSize = 64;
  Align align = Align::Center;
  // The face: Body for captions and text, Display for titles and digits.
  FontFace face = FontFace::Body;
  // Best fit: shrink between the two sizes (reference pixels) until the text fits.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  ~TextLabel() override;
  // Lets the raster go (a closed screen's); shown again, the line is set anew.
  void OnDisable() override;
  SDL_Texture* mainTexture() const override { return texture_; }
  // The type size the label is laid out at (reference pixels): the best-fit
  // size with best fit on, else fontSize rounded. Up to date after UpdateMesh.
  int fontSizeUsedForBestFit() const { return sizeUsed_; }
  // Times the line has been rasterised.
  int rasterisations() const { return rasterisations_; }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  bool PrepareMesh(const RenderContext* context) override;

 private:
  struct Layout {
    std::string text;
    float fontSize = 0;
    FontFace face = FontFace::Body;
    bool bestFit = false;
    int minSize = 0, maxSize = 0;
    Vec2 size;
    bool operator==(const Layout&) const = default;
  };
  // The best-fit size for the current layout.
  int FitSize(Vec2 box) const;
  bool Rasterise(int pixelSize, float scale, SDL_Renderer* renderer);
  void Release();

  Layout layout_;
  bool layoutKnown_ = false;
  float layoutSize_ = 0;  // type size in reference pixels
  int sizeUsed_ = 0;
  Align builtAlign_ = Align::Center;

  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* owner_ = nullptr;
  // The renderer the raster was last made for with nothing left to make
  // there (a texture, or no ink to hold); null when made without one or when
  // its texture could not be made, so the next frame tries again.
  SDL_Renderer* rasteredFor_ = nullptr;
  std::string rasterText_;
  int rasterPixelSize_ = 0;
  FontFace rasterFace_ = FontFace::Body;
  Align rasterAlign_ = Align::Center;  // lines of a text with breaks are aligned in the raster
  float rasterScale_ = 1;       // output pixels per reference pixel of the raster
  int surfaceW_ = 0, surfaceH_ = 0;
  SDL_Rect ink_{0, 0, 0, 0};  // the painted part of the raster, raster pixels
  int rasterisations_ = 0;
};

}  // namespace engine
