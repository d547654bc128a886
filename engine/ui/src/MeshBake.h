// MeshBake: a graphic's mesh drawn once into a texture and copied from then
// on, for software renderers, where a mesh of several quads or of graded
// vertex colours draws several times slower than a copy of the same pixels.
//
// A graphic offers its mesh each frame in output pixels, at full alpha (the
// fade above it is applied to the copy). The mesh is baked once it has stayed
// the same for two frames in a row (up to a move by whole pixels), so a scale
// animation draws the mesh itself and bakes nothing until it settles; while
// the mesh stays as baked, the copy is drawn. The texture lives in the run's
// texture cache, which lets it go with its renderer.
#pragma once

#include <SDL.h>

#include <cstdint>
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

  // Draws `vertices` (output pixels, unrotated, whole-pixel aligned) through
  // the bake when it is current or the mesh has settled, faded by `alpha`;
  // false when the caller must draw the mesh itself this frame. `version`
  // changes whenever the mesh or its texture's pixels may have (the mesh's
  // build count).
  bool Draw(RenderContext& context, SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
            const std::vector<int>& indices, int indexCount, int64_t version, float alpha);
  // Lets the texture go (the graphic is disabled or destroyed).
  void Release();
  // Times the mesh has been baked.
  int bakes() const { return bakes_; }

 private:
  // The mesh as it would bake: every position relative to the top-left of its bounds.
  struct Shape {
    std::vector<SDL_Vertex> vertices;
    SDL_Texture* texture = nullptr;
    int64_t version = -1;
    int width = 0, height = 0;
    // `vertices` less `origin` is this shape (compared without making a copy).
    bool Matches(SDL_Texture* t, const std::vector<SDL_Vertex>& v, int64_t ver, SDL_FPoint origin, int w, int h) const;
    // Becomes that shape (reusing its storage).
    void Take(SDL_Texture* t, const std::vector<SDL_Vertex>& v, int64_t ver, SDL_FPoint origin, int w, int h);
  };
  bool Bake(SDL_Renderer* renderer, const std::vector<int>& indices, int indexCount);

  std::string name_;        // the texture's name in the run's cache
  SDL_Renderer* owner_ = nullptr;
  Shape baked_;             // what the texture holds (width 0: nothing)
  Shape seen_;              // the mesh of the last frame that drew it
  int bakes_ = 0;
  bool failed_ = false;     // the renderer could not bake it: drawn as a mesh from then on
};

}  // namespace engine
