// TextLabel: one line of text drawn over its UiRect, in the game font.
// The rendered texture is cached and made again only when the text, size,
// colour or output scale changes.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Renderable.h"

namespace engine {

class TextLabel : public Renderable {
 public:
  enum class Align { Left, Center, Right };

  std::string text;
  // Height of the type in reference pixels (typical 40..120).
  float fontSize = 64;
  Color color{1, 1, 1, 1};
  Align align = Align::Center;
  bool bold = true;

  ~TextLabel() override;
  bool IsInterface() const override { return true; }
  void Draw(RenderContext& context) override;

 private:
  void Release();
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* owner_ = nullptr;
  std::string renderedText_;
  int renderedPixelSize_ = 0;
  bool renderedBold_ = true;
  int textureW_ = 0, textureH_ = 0;
};

}  // namespace engine
