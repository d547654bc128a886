// Graphic: the base of every interface picture that draws a mesh (Image,
// TextLabel, NonDrawingGraphic).
//
// Contract:
// - The mesh (a VertexHelper, in the graphic's own frame: reference pixels
//   about the pivot, y up) is built when something it depends on changes:
//   the rect's size or pivot, `color`, what the subclass reports changed
//   (text, texture, borders...), or SetVerticesDirty. Building means
//   OnPopulateMesh, then ModifyMesh of every enabled MeshModifier on the same
//   object, in the order they were added. A graphic that did not change draws
//   the mesh it already has.
// - Drawing maps the mesh onto the canvas through the rect and every scale
//   above it (so a scale animation or a flip never rebuilds it), rotates it by
//   the object's rotation about the rect's centre, multiplies the vertex
//   alphas by the CanvasGroup alpha above, and hands it to SDL_RenderGeometry.
//   A graphic whose vertices all end at alpha 0 (its own colour, or a
//   CanvasGroup above it faded out) issues no draw; its mesh is still kept
//   up to date.
// - On a software renderer a mesh that is more than one quad of one colour
//   (outlined or graded text, sliced frames) and has held still for two
//   frames is drawn once into a texture and copied from then on (MeshBake),
//   faded by the CanvasGroup alpha; while it moves by more than whole
//   pixels, scales or turns, the mesh itself is drawn.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderable.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class UiRect;
class MeshBake;

class Graphic : public Renderable {
 public:
  // Vertex colour of the graphic; multiplies its texture.
  Color color{1, 1, 1, 1};

  Graphic();
  ~Graphic() override;
  bool IsInterface() const override { return true; }
  void OnDisable() override;
  void Draw(RenderContext& context) override;
  // True for a plain fill at full strength, unrotated and unclipped, whose quad covers `area`.
  bool CoversOpaquely(const RenderContext& context, const SDL_Rect& area) const override;

  // The mesh is built again before it is next drawn.
  virtual void SetVerticesDirty() { verticesDirty_ = true; }
  // Materials are not separate from the mesh here; kept for graphics that override it.
  virtual void SetMaterialDirty() {}

  // Brings the mesh up to date and returns it. `context` gives the output
  // scale (text is rasterised for it); nullptr works at the reference scale
  // and makes no textures (measuring, tests).
  const VertexHelper& UpdateMesh(const RenderContext* context = nullptr);
  // The mesh as last built.
  const VertexHelper& mesh() const { return mesh_; }
  // Times the mesh has been built since the graphic was made.
  int64_t meshBuilds() const { return meshBuilds_; }
  // Times the mesh has been drawn into a texture to be copied (software renderers).
  int meshBakes() const;
  // The texture the mesh samples, nullptr to fill with the vertex colours.
  virtual SDL_Texture* mainTexture() const { return nullptr; }

  // The rect in the mesh frame: x, y = its left and bottom edges about the pivot
  // (y up), then width and height, reference pixels.
  Rect LocalRect() const;

 protected:
  // Writes the graphic's own vertices into `vh`, which is empty. Default: one
  // quad over the rect in `color`.
  virtual void OnPopulateMesh(VertexHelper& vh);
  // Runs before each mesh check; returns true when something the mesh
  // depends on beyond the rect and `color` changed since the last call.
  virtual bool PrepareMesh(const RenderContext* /*context*/) { return false; }
  // A quad over `local` (mesh frame) with texture coordinates `uv` (x, y = left, top).
  static void AddRectQuad(VertexHelper& vh, const Rect& local, const Rect& uv, Color32 colour);

 private:
  void Build();

  VertexHelper mesh_;
  bool verticesDirty_ = true;
  Vec2 builtSize_{-1, -1};
  Vec2 builtPivot_{};
  Color builtColor_{};
  int64_t meshBuilds_ = 0;
  std::vector<SDL_Vertex> scratch_;  // the mesh in output pixels, reused each draw
  std::unique_ptr<MeshBake> bake_;
  int64_t lastVisibleFrame_ = 0;  // the last frame it was drawn at some alpha
};

}  // namespace engine
