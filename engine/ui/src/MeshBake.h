// MeshBake: a graphic's mesh drawn once into a texture and copied from then
// on, for software renderers, where a mesh of several quads or of graded
// vertex colours draws several times slower than a copy of the same pixels.
//
// A graphic offers its mesh each frame in output pixels, at full alpha (the
// fade above it is applied to the copy), with where its local rect lands. A
// graphic seen for the first time is baked at once (a title on a loading
// screen is copied from its second frame on). While the mesh stays as baked
// (up to a move by whole pixels), the copy is drawn as it is. The same mesh
// scaled or moved otherwise (a screen growing in, a pulsing button) is drawn
// as the copy stretched to where the mesh would land, and baked again once
// it has held still for two frames in a row, so what stays on screen is
// always a bake made where it stands. A mesh that changed (new letters, a
// new colour, a new size) is drawn as a mesh until it holds still. The
// texture lives in the run's texture cache, which lets it go with its
// renderer.
//
// Graphics whose meshes are the same picture (the same cached texture, or
// none, under the same vertices at the same size: a page of cards alike)
// share one bake, which goes when the last of them lets it go. A mesh on a
// texture made outside the cache (text) has a bake of its own, since its
// pixels may change under the same texture.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class RenderContext;

class MeshBake {
 public:
  MeshBake();
  ~MeshBake();
  MeshBake(const MeshBake&) = delete;
  MeshBake& operator=(const MeshBake&) = delete;

  // Worth baking on this renderer: a software one, and a mesh that is more
  // than one quad of a single colour (SDL copies those itself).
  static bool Worthwhile(SDL_Renderer* renderer, const std::vector<SDL_Vertex>& vertices);

  // Where a graphic's local rect lands in output pixels this frame: its
  // top-left corner and the pixels one reference unit right and down cover
  // (negative when flipped).
  struct Placement {
    SDL_FPoint corner{0, 0};
    SDL_FPoint step{1, 1};
  };

  // Draws `vertices` (output pixels, unrotated, whole-pixel aligned) through
  // the bake when it is current, can be stretched to `placement`, or the
  // mesh is new or has settled, faded by `alpha`; false when the caller must
  // draw the mesh itself this frame. `version` changes whenever the mesh or
  // its texture's pixels may have (the mesh's build count).
  bool Draw(RenderContext& context, SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
            const std::vector<int>& indices, int indexCount, int64_t version, float alpha, const Placement& placement);
  // Lets the texture go (the graphic is disabled or destroyed); shown again, it counts as new.
  void Release();
  // Times the mesh has been baked (or has taken a bake of the same picture).
  int bakes() const { return bakes_; }

  // A bake's texture in the run's cache, held by every graphic drawing it.
  struct Picture;

 private:
  // The mesh as it would bake: every position relative to the top-left of its bounds.
  struct Shape {
    std::vector<SDL_Vertex> vertices;
    SDL_Texture* texture = nullptr;
    int64_t version = -1;
    int width = 0, height = 0;
    SDL_FPoint origin{0, 0};  // the output pixel of its top-left when it was taken
    Placement placement;      // where the graphic's rect was then
    // `vertices` less `origin` is this shape (compared without making a copy).
    bool Matches(SDL_Texture* t, const std::vector<SDL_Vertex>& v, int64_t ver, SDL_FPoint origin, int w, int h) const;
    // Becomes that shape (reusing its storage).
    void Take(SDL_Texture* t, const std::vector<SDL_Vertex>& v, int64_t ver, SDL_FPoint origin, int w, int h,
              const Placement& at);
  };
  bool Bake(SDL_Renderer* renderer, const std::vector<int>& indices, int indexCount);
  void DropTexture();
  // Copies the bake to `dst`, faded by `alpha`; false when there is no bake texture.
  bool Copy(RenderContext& context, const SDL_FRect& dst, float alpha);

  std::shared_ptr<Picture> picture_;  // the bake's texture (null: nothing baked)
  SDL_Renderer* owner_ = nullptr;
  Shape baked_;             // what the texture holds (width 0: nothing)
  Shape seen_;              // the mesh of the last frame that drew it
  int bakes_ = 0;
  bool failed_ = false;     // the renderer could not bake it: drawn as a mesh from then on
};

}  // namespace engine
