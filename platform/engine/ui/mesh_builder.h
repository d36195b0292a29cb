#pragma once
// The mesh a graphic builds: vertices and triangle indices, with two ways in.
//
// Indexed access: vertices by number and triangles as index triples.
// Stream access: ReadStream gives one vertex per index, in index order (the
// triangle list); WriteStream appends a triangle list, one new vertex per
// entry with indices 0..n-1 after the existing vertices (after Clear it
// replaces the mesh).
//
// Quads. A quad is four vertices v, v+1, v+2, v+3 with the triangles
// (v, v+1, v+2) and (v+2, v+3, v): AddQuad writes that pattern. Read as a
// stream, a quad is six entries; positions 0, 1, 2 and 4 are its vertices
// v..v+3, and positions 3 and 5 repeat 2 and 0. Mesh effects that change a
// quad in place write stream positions 0, 1, 2 back to vertex 4q, 4q+1, 4q+2
// and position 4 to vertex 4q+3 (see WriteBackQuadVertex).
//
// Corner orders (fixed, so that the gradient's direction names read the same
// on every graphic):
//   a text glyph   v..v+3 = top-left, top-right, bottom-right, bottom-left;
//   an image quad  v..v+3 = top-left, top-right, bottom-right, bottom-left.
// Images follow the glyphs' order, so "top to bottom" runs from the top edge
// to the bottom edge on both.
#include <vector>

#include "platform/engine/ui/mesh_vertex.h"

namespace engine {

class MeshBuilder {
 public:
  void Clear();
  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  int IndexCount() const { return static_cast<int>(indices_.size()); }

  // Throw std::out_of_range for an index outside the vertices.
  const MeshVertex& GetVertex(int i) const;
  void SetVertex(int i, const MeshVertex& v);

  void AddVertex(const MeshVertex& v) { vertices_.push_back(v); }
  // Throws std::out_of_range when an index names no vertex.
  void AddTriangle(int a, int b, int c);
  // Appends the four corners as one quad (see above).
  void AddQuad(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d);

  // Appends an upright rectangle as one quad (top-left, top-right,
  // bottom-right, bottom-left) in one colour, with uv0 running (0,1) (1,1)
  // (1,0) (0,0) over its corners, or zero when `mapped` is false; the other
  // uv sets are zero. Texts and images make their quads this way.
  void AddRectQuad(float left, float top, float right, float bottom, Color32 color, bool mapped = true,
                   Vector3 normal = {}, Vector4 tangent = {});
  // Room for that many more vertices and indices (a rebuild that knows its size).
  void Reserve(int vertices, int indices);

  std::vector<MeshVertex> ReadStream() const;
  void ReadStream(std::vector<MeshVertex>& out) const;
  // A trailing entry that makes no whole triangle becomes a vertex without one.
  void WriteStream(const std::vector<MeshVertex>& stream);

  const std::vector<MeshVertex>& Vertices() const { return vertices_; }
  const std::vector<int>& Indices() const { return indices_; }

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<int> indices_;
};

// The mesh vertex that stream position `streamIndex` of a quad mesh stands
// for when written back: 4q + 0, 1, 2 for positions 0, 1, 2 and 4q + 3 for
// position 4; -1 for positions 3 and 5, which repeat others.
int QuadWriteBackVertex(int streamIndex);

}  // namespace engine
