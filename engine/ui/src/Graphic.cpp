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
  for (MeshModifier* modifier : gameObject().GetComponents<MeshModifier>()) {
    if (modifier->IsActive()) modifier->ModifyMesh(mesh_);
  }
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
    if (bake_->Draw(context, texture, scratch_, vh.indices(), vh.currentIndexCount(), meshBuilds_, alpha)) return;
  }
  if (alpha < 1) {
    for (SDL_Vertex& out : scratch_) out.color.a = static_cast<Uint8>(std::lround(static_cast<float>(out.color.a) * alpha));
  }
  if (!texture) SDL_SetRenderDrawBlendMode(context.sdl(), SDL_BLENDMODE_BLEND);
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
