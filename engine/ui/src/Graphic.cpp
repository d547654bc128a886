#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/MeshModifier.h"
#include "MeshBake.h"

namespace engine {
namespace {

// Draws a one-colour, axis-aligned quad as a filled rectangle; false when the
// mesh is anything else. A software renderer rasterises such a quad as two
// blended triangles through a scratch picture the size of the quad (2 MB for
// a full-screen dimmer, every frame); a filled rectangle blends in place.
bool FillAsRect(SDL_Renderer* renderer, const std::vector<SDL_Vertex>& v, const std::vector<int>& indices,
                int indexCount) {
  if (v.size() != 4 || indexCount != 6 || indices.size() < 6) return false;
  const SDL_Color c = v[0].color;
  float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
  for (const SDL_Vertex& p : v) {
    if (p.color.r != c.r || p.color.g != c.g || p.color.b != c.b || p.color.a != c.a) return false;
    minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
    minY = std::min(minY, p.position.y), maxY = std::max(maxY, p.position.y);
  }
  // Every corner is one of the rectangle's own, each once.
  int corners = 0;
  for (const SDL_Vertex& p : v) {
    const bool onX = p.position.x == minX || p.position.x == maxX, onY = p.position.y == minY || p.position.y == maxY;
    if (!onX || !onY) return false;
    corners |= 1 << ((p.position.x == maxX ? 1 : 0) + (p.position.y == maxY ? 2 : 0));
  }
  if (corners != 0xF) return false;
  // Two triangles over the four corners that meet along a diagonal cover the whole rectangle.
  int first = 0, second = 0;
  for (int i = 0; i < 6; ++i) {
    if (indices[i] < 0 || indices[i] > 3) return false;
    (i < 3 ? first : second) |= 1 << indices[i];
  }
  auto three = [](int set) { return set == 0x7 || set == 0xB || set == 0xD || set == 0xE; };
  if (!three(first) || !three(second) || (first | second) != 0xF) return false;
  const int shared = first & second;
  int a = -1, b = -1;
  for (int i = 0; i < 4; ++i) {
    if (shared & (1 << i)) (a < 0 ? a : b) = i;
  }
  if (v[a].position.x == v[b].position.x || v[a].position.y == v[b].position.y) return false;
  if (c.a == 0 || maxX <= minX || maxY <= minY) return true;
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  const SDL_FRect rect{minX, minY, maxX - minX, maxY - minY};
  SDL_RenderFillRectF(renderer, &rect);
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
  const float alpha = EffectiveAlpha(gameObject());
  if (alpha <= 0) return;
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
  if (!texture && degrees == 0 && FillAsRect(context.sdl(), scratch_, vh.indices(), vh.currentIndexCount())) {
    context.NoteDraw(DrawCall::Kind::Mesh);
    return;
  }
  SDL_RenderGeometry(context.sdl(), texture, scratch_.data(), static_cast<int>(scratch_.size()),
                     vh.indices().data(), vh.currentIndexCount());
  context.NoteDraw(DrawCall::Kind::Mesh);
}

void Graphic::OnDisable() {
  if (bake_) bake_->Release();
}

int Graphic::meshBakes() const { return bake_ ? bake_->bakes() : 0; }

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

}  // namespace engine
