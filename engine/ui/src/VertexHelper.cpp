/*
 * Collects the vertices and triangle indices of a UI mesh and converts colours between float and
 * byte channels. Quads share vertices through indices, while the triangle stream form repeats a
 * vertex for each use.
 */
#include "engine/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color32 ToColor32(Color c) {
  // Clamped before scaling so the result fits a byte; 0.5 gives 127.5, which rounds to 128.
  auto channel = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color ToColor(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

void VertexHelper::Clear() {
  vertices_.clear();
  indices_.clear();
}

void VertexHelper::AddTriangle(int a, int b, int c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

void VertexHelper::AddQuad(const UIVertex (&quad)[4]) {
  // Read before the vertices are added, so the indices start at this quad's own first corner.
  int first = currentVertCount();
  for (const UIVertex& v : quad) vertices_.push_back(v);
  AddTriangle(first, first + 1, first + 2);
  AddTriangle(first + 2, first + 3, first);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  stream.reserve(indices_.size());
  for (int i : indices_) stream.push_back(vertices_[static_cast<size_t>(i)]);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  // Leftover vertices that make no full triangle are dropped: 7 become 6.
  size_t whole = stream.size() - stream.size() % 3;
  int first = currentVertCount();
  vertices_.insert(vertices_.end(), stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(whole));
  for (size_t i = 0; i < whole; ++i) indices_.push_back(first + static_cast<int>(i));
}

}  // namespace engine
