#include "engine/ui/TextLabel.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Fonts.h"
#include "engine/core/UiRect.h"

namespace engine {

TextLabel::~TextLabel() { Release(); }

void TextLabel::Release() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

void TextLabel::Draw(RenderContext& context) {
  UiRect* rect = gameObject().GetComponent<UiRect>();
  if (!rect || text.empty()) return;
  Vec3 scale = gameObject().transform().lossyScale();
  int pixelSize = static_cast<int>(std::lround(fontSize * context.canvasScale() * std::fabs(scale.y)));
  if (pixelSize < 1) return;
  if (!texture_ || owner_ != context.sdl() || renderedText_ != text || renderedPixelSize_ != pixelSize ||
      renderedBold_ != bold) {
    Release();
    TTF_Font* font = Fonts::Get(pixelSize, bold);
    if (!font) return;
    // Rendered white; the colour is applied as a tint so colour changes are free.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return;
    texture_ = SDL_CreateTextureFromSurface(context.sdl(), surface);
    textureW_ = surface->w;
    textureH_ = surface->h;
    SDL_FreeSurface(surface);
    owner_ = context.sdl();
    renderedText_ = text;
    renderedPixelSize_ = pixelSize;
    renderedBold_ = bold;
  }
  Rect r = rect->canvasRect();
  float w = textureW_ / context.canvasScale(), h = textureH_ / context.canvasScale();
  float x = align == Align::Left ? r.x : align == Align::Right ? r.x + r.width - w : r.x + (r.width - w) / 2;
  float y = r.y + (r.height - h) / 2;
  Color tint = color;
  tint.a *= EffectiveAlpha(gameObject());
  context.DrawTexture(texture_, {x, y, w, h}, tint, gameObject().transform().rotation());
}

}  // namespace engine
