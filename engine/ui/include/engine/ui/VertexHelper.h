// VertexHelper: the vertex buffer a graphic fills when its mesh is rebuilt and
// that mesh modifiers rewrite before it is drawn.
//
// It holds the buffer's own vertices (four per quad) and triangles indexing
// them. GetUIVertexStream expands it into a triangle list (three vertices per
// triangle, shared vertices repeated); AddUIVertexTriangleStream puts such a
// list back, one triangle per three vertices.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/UIVertex.h"

namespace engine {

class VertexHelper {
 public:
  int currentVertCount() const { return static_cast<int>(vertices_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }
  void Clear();

  void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
  // A triangle of three vertices already added, by index.
  void AddTriangle(int a, int b, int c);
  // Four vertices in the order bottom-left, top-left, top-right, bottom-right
  // and the two triangles covering them.
  void AddQuad(const UIVertex (&quad)[4]);

  // Copies vertex `i` into `vertex` / writes `vertex` back at `i` (0 <= i < count).
  void PopulateUIVertex(UIVertex& vertex, int i) const { vertex = vertices_.at(static_cast<size_t>(i)); }
  void SetUIVertex(const UIVertex& vertex, int i) { vertices_.at(static_cast<size_t>(i)) = vertex; }

  // Replaces `stream` with the buffer as a triangle list.
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;
  // Appends a triangle list (its size a multiple of three; a trailing partial triangle is ignored).
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
