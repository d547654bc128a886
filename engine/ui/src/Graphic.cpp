#include "engine/ui/Graphic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/MeshModifier.h"
#include "MeshBake.h"

namespace engine {
namespace {

// Frames a graphic may stay faded out before its bake goes (a second).
constexpr int64_t kHiddenFramesKeepingBake = 60;

// A mesh that is one axis-aligned quad of one colour, over this rectangle.
struct FlatQuad {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  SDL_Color colour{};
  // The vertex at each corner: top-left, top-right, bottom-left, bottom-right.
  std::array<const SDL_Vertex*, 4> corners{};
};

// The quad `v` and `indices` make, when they make one: four corners of a
// rectangle, each once, as two triangles meeting along a diagonal.
std::optional<FlatQuad> AsFlatQuad(const std::vector<SDL_Vertex>& v, const std::vector<int>& indices, int indexCount) {
  if (v.size() != 4 || indexCount != 6 || indices.size() < 6) return std::nullopt;
  FlatQuad q;
  q.colour = v[0].color;
  q.minX = q.maxX = v[0].position.x;
  q.minY = q.maxY = v[0].position.y;
  for (const SDL_Vertex& p : v) {
    const SDL_Color& c = p.color;
    if (c.r != q.colour.r || c.g != q.colour.g || c.b != q.colour.b || c.a != q.colour.a) return std::nullopt;
    q.minX = std::min(q.minX, p.position.x), q.maxX = std::max(q.maxX, p.position.x);
    q.minY = std::min(q.minY, p.position.y), q.maxY = std::max(q.maxY, p.position.y);
  }
  // Every corner is one of the rectangle's own, each once.
  int corners = 0;
  for (const SDL_Vertex& p : v) {
    const bool onX = p.position.x == q.minX || p.position.x == q.maxX;
    const bool onY = p.position.y == q.minY || p.position.y == q.maxY;
    if (!onX || !onY) return std::nullopt;
    const int corner = (p.position.x == q.maxX ? 1 : 0) + (p.position.y == q.maxY ? 2 : 0);
    corners |= 1 << corner;
    q.corners[static_cast<size_t>(corner)] = &p;
  }
  if (corners != 0xF) return std::nullopt;
  // Two triangles over the four corners that meet along a diagonal cover the whole rectangle.
  int first = 0, second = 0;
  for (int i = 0; i < 6; ++i) {
    if (indices[i] < 0 || indices[i] > 3) return std::nullopt;
    (i < 3 ? first : second) |= 1 << indices[i];
  }
  auto three = [](int set) { return set == 0x7 || set == 0xB || set == 0xD || set == 0xE; };
  if (!three(first) || !three(second) || (first | second) != 0xF) return std::nullopt;
  const int shared = first & second;
  int a = -1, b = -1;
  for (int i = 0; i < 4; ++i) {
    if (shared & (1 << i)) (a < 0 ? a : b) = i;
  }
  if (v[a].position.x == v[b].position.x || v[a].position.y == v[b].position.y) return std::nullopt;
  return q;
}

// Draws an untextured flat quad as a filled rectangle; false when the mesh is
// anything else. A software renderer rasterises such a quad as two blended
// triangles through a scratch picture the size of the quad (2 MB for a
// full-screen dimmer, every frame); a filled rectangle blends in place.
bool FillAsRect(const RenderContext& context, const std::vector<SDL_Vertex>& v, const std::vector<int>& indices,
                int indexCount) {
  const std::optional<FlatQuad> q = AsFlatQuad(v, indices, indexCount);
  if (!q) return false;
  const SDL_Color c = q->colour;
  if (c.a == 0 || q->maxX <= q->minX || q->maxY <= q->minY) return true;
  context.FillBlended({q->minX, q->minY, q->maxX - q->minX, q->maxY - q->minY}, c);
  return true;
}

// On a software renderer, draws a textured flat quad showing the whole
// texture upright as a copy; false when the mesh is anything else or the
// copy cannot be made. A software renderer samples a textured triangle pixel
// by pixel; a copy of the picture kept at the drawn size (Texture::DrawnAt)
// blends whole rows, and smooths the picture as a stretched copy does.
bool CopyAsRect(const RenderContext& context, SDL_Texture* texture, const std::vector<SDL_Vertex>& v,
                const std::vector<int>& indices, int indexCount) {
  if (!context.software()) return false;
  const std::optional<FlatQuad> q = AsFlatQuad(v, indices, indexCount);
  if (!q) return false;
  const SDL_FPoint wanted[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (size_t i = 0; i < 4; ++i) {
    if (q->corners[i]->tex_coord.x != wanted[i].x || q->corners[i]->tex_coord.y != wanted[i].y) return false;
  }
  const SDL_Color c = q->colour;
  if (c.a == 0 || q->maxX <= q->minX || q->maxY <= q->minY) return true;
  SDL_FRect dst{q->minX, q->minY, q->maxX - q->minX, q->maxY - q->minY};
  int textureW = 0, textureH = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &textureW, &textureH);
  SDL_Texture* drawn = texture;
  SDL_Rect part{};
  const SDL_Rect* source = nullptr;
  // SDL's software renderer sizes a copy by truncating: at the picture's own size it is copied as it is.
  if (static_cast<int>(dst.w) != textureW || static_cast<int>(dst.h) != textureH) {
    const TextureCache* cache = TextureCache::SharedIfMade();
    const Texture* owner = cache ? cache->Owner(texture) : nullptr;
    drawn = owner ? context.AtDrawnSize(*owner, dst, part, c.a == 255) : nullptr;
    if (!drawn) return false;
    source = &part;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureBlendMode(drawn, blend);
  }
  SDL_SetTextureColorMod(drawn, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(drawn, c.a);
  SDL_RenderCopyF(context.sdl(), drawn, source, &dst);
  return true;
}

}  // namespace

Rect Graphic::LocalRect() const {
  const UiRect* rect = gameObject().GetComponent<UiRect>();
  if (!rect) return {};
  Vec2 size = rect->size();
  return {-rect->pivot.x * size.x, -(1 - rect->pivot.y) * size.y, size.x, size.y};
}

void Graphic::AddRectQuad(VertexHelper& vh, const Rect& local, const Rect& uv, Color32 colour) {
  const float left = local.x, bottom = local.y, right = local.x + local.width, top = local.y + local.height;
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;  // v0: the top row
  const UIVertex quad[4] = {
      {{left, bottom, 0}, colour, {u0, v1}},
      {{left, top, 0}, colour, {u0, v0}},
      {{right, top, 0}, colour, {u1, v0}},
      {{right, bottom, 0}, colour, {u1, v1}},
  };
  vh.AddQuad(quad);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) { AddRectQuad(vh, LocalRect(), {0, 0, 1, 1}, ToColor32(color)); }

const VertexHelper& Graphic::UpdateMesh(const RenderContext* context) {
  bool changed = PrepareMesh(context);
  const UiRect* rect = gameObject().GetComponent<UiRect>();
  Vec2 size = rect ? rect->size() : Vec2{};
  Vec2 pivot = rect ? rect->pivot : Vec2{};
  if (changed || verticesDirty_ || size != builtSize_ || pivot != builtPivot_ || color != builtColor_) {
    builtSize_ = size;
    builtPivot_ = pivot;
    builtColor_ = color;
    Build();
  }
  return mesh_;
}

void Graphic::Build() {
  verticesDirty_ = false;
  ++meshBuilds_;
  mesh_.Clear();
  if (!gameObject().GetComponent<UiRect>()) return;
  OnPopulateMesh(mesh_);
  gameObject().ForEachComponent<MeshModifier>([this](MeshModifier& modifier) {
    if (modifier.IsActive()) modifier.ModifyMesh(mesh_);
  });
}

void Graphic::Draw(RenderContext& context) {
  const UiRect* rect = gameObject().GetComponent<UiRect>();
  if (!rect) return;
  const VertexHelper& vh = UpdateMesh(&context);
  if (vh.currentIndexCount() == 0) return;
  // A faded-out branch (a fader at rest, a banner between goals) leaves no mark: nothing to draw.
  // One faded out for a while (a screen kept active while hidden) lets its bake go.
  const float alpha = EffectiveAlpha(gameObject());
  if (alpha <= 0) {
    if (bake_ && context.frame() - lastVisibleFrame_ > kHiddenFramesKeepingBake) bake_->Release();
    return;
  }
  lastVisibleFrame_ = context.frame();
  const Rect local = LocalRect();
  if (local.width <= 0 || local.height <= 0) return;

  // The rect's corners after every scale above it: a point of the unscaled
  // rect maps bilinearly (scales are axis-aligned, so this is exact, flips included).
  const auto corners = rect->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  const Vec2 topLeft = corners[1];
  const Vec2 across = (corners[2] - corners[1]) / local.width;   // per reference pixel to the right
  const Vec2 down = (corners[0] - corners[1]) / local.height;    // per reference pixel downwards
  const float top = local.y + local.height;
  const Rect box = rect->canvasRect();
  const Vec2 centre = box.Center();
  const float degrees = gameObject().transform().rotation();
  const float radians = degrees * 3.14159265358979f / 180.0f;
  const float cosA = std::cos(radians), sinA = std::sin(radians);

  // The vertices in output pixels, at their own alpha; the fade comes last.
  scratch_.resize(vh.vertices().size());
  Uint8 mostAlpha = 0;
  for (size_t i = 0; i < scratch_.size(); ++i) {
    const UIVertex& v = vh.vertices()[i];
    Vec2 p = topLeft + across * (v.position.x - local.x) + down * (top - v.position.y);
    if (degrees != 0) {
      Vec2 d = p - centre;
      p = {centre.x + d.x * cosA - d.y * sinA, centre.y + d.x * sinA + d.y * cosA};
    }
    Vec2 pixel = context.CanvasToPixels(p);
    // Unrotated meshes land on whole pixels: text stays crisp and a quad's
    // texels map one to one, not resampled across a pixel boundary.
    if (degrees == 0) pixel = {std::round(pixel.x), std::round(pixel.y)};
    SDL_Vertex& out = scratch_[i];
    out.position = {pixel.x, pixel.y};
    out.color = {v.color.r, v.color.g, v.color.b, v.color.a};
    out.tex_coord = {v.uv.x, v.uv.y};
    mostAlpha = std::max(mostAlpha, v.color.a);
  }
  if (std::lround(static_cast<float>(mostAlpha) * alpha) == 0) return;
  SDL_Texture* texture = mainTexture();
  if (degrees == 0 && MeshBake::Worthwhile(context.sdl(), scratch_)) {
    if (!bake_) bake_ = std::make_unique<MeshBake>();
    const Vec2 corner = context.CanvasToPixels(topLeft);
    const Vec2 step = context.CanvasToPixels(topLeft + across + down) - corner;
    const MeshBake::Placement placement{{corner.x, corner.y}, {step.x, step.y}};
    if (bake_->Draw(context, texture, scratch_, vh.indices(), vh.currentIndexCount(), meshBuilds_, alpha, placement)) {
      return;
    }
  }
  if (alpha < 1) {
    for (SDL_Vertex& out : scratch_) out.color.a = static_cast<Uint8>(std::lround(static_cast<float>(out.color.a) * alpha));
  }
  if (!texture) SDL_SetRenderDrawBlendMode(context.sdl(), SDL_BLENDMODE_BLEND);
  if (!texture && degrees == 0 && FillAsRect(context, scratch_, vh.indices(), vh.currentIndexCount())) return;
  if (texture && degrees == 0 && CopyAsRect(context, texture, scratch_, vh.indices(), vh.currentIndexCount())) {
    context.NoteDraw(DrawCall::Kind::Copy);
    return;
  }
  SDL_RenderGeometry(context.sdl(), texture, scratch_.data(), static_cast<int>(scratch_.size()),
                     vh.indices().data(), vh.currentIndexCount());
  context.NoteDraw(DrawCall::Kind::Mesh);
}

bool Graphic::CoversOpaquely(const RenderContext& context, const SDL_Rect& area) const {
  // A picture may have clear pixels and a modified mesh may not span the rect: only a plain quad.
  if (mainTexture() || verticesDirty_ || color != builtColor_ || mesh_.vertices().size() != 4 || mesh_.currentIndexCount() != 6) return false;
  if (gameObject().transform().rotation() != 0) return false;
  const UiRect* rect = gameObject().GetComponent<UiRect>();
  if (!rect || rect->ClipRect()) return false;
  const Rect local = LocalRect();
  for (const UIVertex& v : mesh_.vertices()) {
    if (v.color.a < 255) return false;
    const bool onX = v.position.x == local.x || v.position.x == local.x + local.width;
    const bool onY = v.position.y == local.y || v.position.y == local.y + local.height;
    if (!onX || !onY) return false;
  }
  if (EffectiveAlpha(gameObject()) < 1) return false;
  const auto corners = rect->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  const Vec2 a = context.CanvasToPixels(corners[1]), b = context.CanvasToPixels(corners[3]);
  return std::min(a.x, b.x) <= area.x && std::min(a.y, b.y) <= area.y && std::max(a.x, b.x) >= area.x + area.w &&
         std::max(a.y, b.y) >= area.y + area.h;
}

void Graphic::OnDisable() {
  if (bake_) bake_->Release();
}

int Graphic::meshBakes() const { return bake_ ? bake_->bakes() : 0; }

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

}  // namespace engine
