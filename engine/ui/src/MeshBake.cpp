#include "MeshBake.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderContext.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Bakes larger than this on a side are not made (no texture that size is worth keeping).
constexpr int kLargestSide = 2048;

// Exact comparison works because positions and origins are whole pixels: x 105 less origin 100
// equals x 25 less origin 20 without rounding error.
bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r &&
         a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
         a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

// Blending into a clear target leaves colours multiplied by their alpha: the
// texture stores them straight, as every other picture does.
void Unpremultiply(SDL_Surface& surface) {
  for (int y = 0; y < surface.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      const Uint32 p = row[x];
      const Uint32 a = p >> 24;
      // Clear pixels would divide by zero, and opaque ones are already straight.
      if (a == 0 || a == 255) continue;
      // Divides by alpha with rounding: a stored 64 at alpha 128 becomes (16320 + 64) / 128 = 128.
      // The cap holds a channel that rounding left above its alpha.
      auto straight = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
      row[x] = (a << 24) | (straight((p >> 16) & 255) << 16) | (straight((p >> 8) & 255) << 8) | straight(p & 255);
    }
  }
}

}  // namespace

struct MeshBake::Picture {
  SDL_Renderer* renderer = nullptr;
  std::string name;    // in the run's texture cache
  std::string source;  // the cached texture the mesh samples ("" for none)
  std::vector<SDL_Vertex> vertices;  // relative to the bake's top-left
  std::vector<int> indices;
  int width = 0, height = 0;

  ~Picture() {
    if (TextureCache* cache = TextureCache::SharedIfMade()) cache->Release(renderer, name);
  }
  bool Shows(SDL_Renderer* r, const std::string& s, const Shape& shape, const std::vector<int>& idx, int count) const {
    if (renderer != r || width != shape.width || height != shape.height || source != s ||
        vertices.size() != shape.vertices.size() || indices.size() != static_cast<size_t>(count)) {
      return false;
    }
    for (size_t i = 0; i < vertices.size(); ++i) {
      if (!SameVertex(vertices[i], shape.vertices[i])) return false;
    }
    return std::equal(indices.begin(), indices.end(), idx.begin());
  }
};

namespace {

// The bakes that can be shared, while any graphic holds them.
std::vector<std::weak_ptr<MeshBake::Picture>>& SharedPictures() {
  static std::vector<std::weak_ptr<MeshBake::Picture>> pictures;
  return pictures;
}

std::string NewBakeName() {
  static uint64_t made = 0;
  return "interface/mesh-bake/" + std::to_string(++made);
}

}  // namespace

MeshBake::MeshBake() = default;

MeshBake::~MeshBake() { Release(); }

bool MeshBake::Shape::Matches(SDL_Texture* t, const std::vector<SDL_Vertex>& v, int64_t ver, SDL_FPoint origin, int w,
                              int h) const {
  // The cheap fields go first, to avoid walking the vertices. The stored origin is not compared,
  // which is what lets a mesh moved by whole pixels still match.
  if (texture != t || version != ver || width != w || height != h || vertices.size() != v.size()) return false;
  for (size_t i = 0; i < v.size(); ++i) {
    SDL_Vertex relative = v[i];
    relative.position.x -= origin.x;
    relative.position.y -= origin.y;
    if (!SameVertex(vertices[i], relative)) return false;
  }
  return true;
}

void MeshBake::Shape::Take(SDL_Texture* t, const std::vector<SDL_Vertex>& v, int64_t ver, SDL_FPoint at, int w, int h,
                           const Placement& where) {
  texture = t;
  version = ver;
  width = w;
  height = h;
  origin = at;
  placement = where;
  vertices.assign(v.begin(), v.end());
  for (SDL_Vertex& vertex : vertices) {
    vertex.position.x -= at.x;
    vertex.position.y -= at.y;
  }
}

bool MeshBake::Worthwhile(SDL_Renderer* renderer, const std::vector<SDL_Vertex>& vertices) {
  if (vertices.size() < 4) return false;
  if (vertices.size() == 4) {
    const SDL_Color c = vertices[0].color;
    bool oneColour = true;
    for (const SDL_Vertex& v : vertices) {
      oneColour = oneColour && v.color.r == c.r && v.color.g == c.g && v.color.b == c.b && v.color.a == c.a;
    }
    if (oneColour) return false;
  }
  // Asked last, so meshes already ruled out cost no renderer query.
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool MeshBake::Draw(RenderContext& context, SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                    const std::vector<int>& indices, int indexCount, int64_t version, float alpha,
                    const Placement& placement) {
  // failed_ is not reset by Release, so one failed bake keeps this object on the mesh path for
  // good.
  if (vertices.empty() || failed_) return false;
  float minX = vertices[0].position.x, minY = vertices[0].position.y, maxX = minX, maxY = minY;
  for (const SDL_Vertex& v : vertices) {
    minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
  }
  const SDL_FPoint origin{std::floor(minX), std::floor(minY)};
  const int width = static_cast<int>(std::ceil(maxX) - origin.x), height = static_cast<int>(std::ceil(maxY) - origin.y);
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return false;
  SDL_Renderer* renderer = context.sdl();
  // A bake belongs to the renderer that made it; with another renderer it counts as absent.
  const bool baked = owner_ == renderer && baked_.width > 0;
  const bool current = baked && baked_.Matches(texture, vertices, version, origin, width, height);
  if (!current) {
    const bool isNew = seen_.version < 0;
    // Must be worked out before Take overwrites seen_. For example, version 3 is new and baked at
    // once; version 4 on the next frame is neither new nor settled, so it is refused; version 4
    // again matches seen_ and is baked.
    const bool settled = !isNew && seen_.Matches(texture, vertices, version, origin, width, height);
    seen_.Take(texture, vertices, version, origin, width, height, placement);
    if (!isNew && !settled) {
      // The baked mesh itself, only scaled or moved: the bake stretched to where the mesh lands.
      const Placement& then = baked_.placement;
      // Vertices may differ here, since scaling moves them; the same version and count mark the
      // same mesh. The step tests prevent a division by zero and refuse a mesh flipped since the
      // bake, which a stretch with positive ratios cannot show.
      const bool sameMesh = baked && baked_.texture == texture && baked_.version == version &&
                            baked_.vertices.size() == vertices.size() && then.step.x != 0 && then.step.y != 0 &&
                            placement.step.x / then.step.x > 0 && placement.step.y / then.step.y > 0;
      if (!sameMesh) return false;  // changed: drawn as a mesh until it holds still
      const SDL_FPoint ratio{placement.step.x / then.step.x, placement.step.y / then.step.y};
      // Scales the bake's distance from the rect's corner: corner 100, origin 104 and step 1, now
      // corner 200 and step 2, give x = 200 + 4 * 2 = 208 and twice the width.
      const SDL_FRect dst{placement.corner.x + (baked_.origin.x - then.corner.x) * ratio.x,
                          placement.corner.y + (baked_.origin.y - then.corner.y) * ratio.y,
                          static_cast<float>(baked_.width) * ratio.x, static_cast<float>(baked_.height) * ratio.y};
      return Copy(context, dst, alpha);
    }
    // Dropped before baking, so a failed bake leaves baked_ empty instead of describing an old
    // picture.
    DropTexture();
    if (!Bake(renderer, indices, indexCount)) {
      failed_ = true;
      return false;
    }
  }
  // Uses this frame's origin, not the baked one, so a whole-pixel move is followed without a new
  // bake.
  const SDL_FRect dst{origin.x, origin.y, static_cast<float>(baked_.width), static_cast<float>(baked_.height)};
  return Copy(context, dst, alpha);
}

bool MeshBake::Copy(RenderContext& context, const SDL_FRect& dst, float alpha) {
  SDL_Renderer* renderer = context.sdl();
  const Texture* baked = picture_ ? TextureCache::Shared().Find(renderer, picture_->name) : nullptr;
  if (!baked || !baked->sdl()) return false;
  SDL_Texture* copy = baked->sdl();
  SDL_SetTextureColorMod(copy, 255, 255, 255);
  SDL_SetTextureAlphaMod(copy, static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)));
  SDL_RenderCopyF(renderer, copy, nullptr, &dst);
  context.NoteDraw(DrawCall::Kind::Copy);
  return true;
}

bool MeshBake::Bake(SDL_Renderer* renderer, const std::vector<int>& indices, int indexCount) {
  const Shape& shape = seen_;
  // A cached texture is one picture for as long as it is kept: its name says what it shows.
  const std::string* source = nullptr;
  static const std::string kNoTexture;
  if (!shape.texture) {
    source = &kNoTexture;
  } else if (TextureCache* cache = TextureCache::SharedIfMade()) {
    source = cache->OwnerName(shape.texture);
  }
  auto& shared = SharedPictures();
  if (source) {
    std::erase_if(shared, [](const std::weak_ptr<Picture>& p) { return p.expired(); });
    for (const std::weak_ptr<Picture>& weak : shared) {
      std::shared_ptr<Picture> picture = weak.lock();
      if (!picture || !picture->Shows(renderer, *source, shape, indices, indexCount)) continue;
      if (!TextureCache::Shared().Find(renderer, picture->name)) continue;  // its renderer's cache was emptied
      picture_ = std::move(picture);
      owner_ = renderer;
      baked_ = seen_;
      ++bakes_;
      return true;
    }
  }

  SDL_Texture* target =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, shape.width, shape.height);
  if (!target) return false;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_Rect clip{};
  const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
  SDL_RenderGetClipRect(renderer, &clip);
  SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, shape.width, shape.height, 32, SDL_PIXELFORMAT_ARGB8888));
  bool ok = pixels && SDL_SetRenderTarget(renderer, target) == 0;
  if (ok) {
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    if (!shape.texture) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    ok = SDL_RenderGeometry(renderer, shape.texture, shape.vertices.data(), static_cast<int>(shape.vertices.size()),
                            indices.data(), indexCount) == 0 &&
         SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0;
    SDL_SetRenderTarget(renderer, previous);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
  }
  SDL_DestroyTexture(target);
  if (!ok) return false;
  Unpremultiply(*pixels);
  auto picture = std::make_shared<Picture>();
  picture->renderer = renderer;
  picture->name = NewBakeName();
  if (!TextureCache::Shared().Get(renderer, picture->name, [&pixels] { return std::move(pixels); })) return false;
  if (source) {
    picture->source = *source;
    picture->vertices = shape.vertices;
    picture->indices.assign(indices.begin(), indices.begin() + indexCount);
    picture->width = shape.width;
    picture->height = shape.height;
    shared.push_back(picture);
  }
  picture_ = std::move(picture);
  owner_ = renderer;
  baked_ = seen_;
  ++bakes_;
  return true;
}

void MeshBake::Release() {
  DropTexture();
  seen_ = Shape{};  // shown again, it is new: baked at once
}

void MeshBake::DropTexture() {
  picture_.reset();
  owner_ = nullptr;
  baked_ = Shape{};
}

}  // namespace engine
