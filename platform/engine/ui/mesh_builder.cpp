/*
 * Holds a mesh as a vertex array and an index array read in triples, and turns it into a flat
 * triangle list and back. The quad writers and WriteStream number their triangles from the vertex
 * count they find on entry, so appended geometry leaves earlier triangles as they were. ReadStream
 * looks vertices up without a range check, so it relies on the indices being valid already.
 */
#include "platform/engine/ui/mesh_builder.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

void MeshBuilder::Clear() {
  vertices_.clear();
  indices_.clear();
}

const MeshVertex& MeshBuilder::GetVertex(int i) const {
  if (i < 0 || i >= VertexCount()) throw std::out_of_range("no mesh vertex " + std::to_string(i));
  return vertices_[static_cast<size_t>(i)];
}

void MeshBuilder::SetVertex(int i, const MeshVertex& v) {
  if (i < 0 || i >= VertexCount()) throw std::out_of_range("no mesh vertex " + std::to_string(i));
  vertices_[static_cast<size_t>(i)] = v;
}

void MeshBuilder::AddTriangle(int a, int b, int c) {
  // All three indices are tested before the insert, so a refused triangle leaves the index list as
  // it was.
  const int n = VertexCount();
  for (int i : {a, b, c}) {
    if (i < 0 || i >= n) throw std::out_of_range("a triangle names no mesh vertex " + std::to_string(i));
  }
  indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::AddQuad(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d) {
  const int v = VertexCount();
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
  vertices_.push_back(d);
  for (int i : {v, v + 1, v + 2, v + 2, v + 3, v}) indices_.push_back(i);
}

void MeshBuilder::AddRectQuad(float left, float top, float right, float bottom, Color32 color, bool mapped,
                              Vector3 normal, Vector4 tangent) {
  // Taken before the corners go in. With 4 vertices present the new ones are 4..7 and the indices
  // 4, 5, 6, 6, 7, 4.
  const int v = VertexCount();
  const float one = mapped ? 1.0f : 0.0f;
  // Built in place: a rebuild of many quads is bound by these writes.
  vertices_.push_back(MeshVertex{Vector3{left, top, 0}, normal, tangent, color, Vector4{0, one, 0, 0}});
  vertices_.push_back(MeshVertex{Vector3{right, top, 0}, normal, tangent, color, Vector4{one, one, 0, 0}});
  vertices_.push_back(MeshVertex{Vector3{right, bottom, 0}, normal, tangent, color, Vector4{one, 0, 0, 0}});
  vertices_.push_back(MeshVertex{Vector3{left, bottom, 0}, normal, tangent, color, Vector4{0, 0, 0, 0}});
  indices_.push_back(v);
  indices_.push_back(v + 1);
  indices_.push_back(v + 2);
  indices_.push_back(v + 2);
  indices_.push_back(v + 3);
  indices_.push_back(v);
}

void MeshBuilder::Reserve(int vertices, int indices) {
  // The counts come on top of the current size. A negative count is taken as 0, as the cast to
  // size_t would make it enormous.
  vertices_.reserve(vertices_.size() + static_cast<size_t>(std::max(vertices, 0)));
  indices_.reserve(indices_.size() + static_cast<size_t>(std::max(indices, 0)));
}

std::vector<MeshVertex> MeshBuilder::ReadStream() const {
  std::vector<MeshVertex> out;
  ReadStream(out);
  return out;
}

void MeshBuilder::ReadStream(std::vector<MeshVertex>& out) const {
  // Clearing keeps the capacity, so a caller that passes the same buffer again can avoid an
  // allocation.
  out.clear();
  out.reserve(indices_.size());
  for (int i : indices_) out.push_back(vertices_[static_cast<size_t>(i)]);
}

void MeshBuilder::WriteStream(const std::vector<MeshVertex>& stream) {
  const int base = VertexCount();
  vertices_.insert(vertices_.end(), stream.begin(), stream.end());
  // Integer division drops an incomplete triangle: 8 entries give 8 / 3 * 3 = 6 indices, though
  // all 8 become vertices.
  const int whole = static_cast<int>(stream.size()) / 3 * 3;
  indices_.reserve(indices_.size() + static_cast<size_t>(whole));
  for (int i = 0; i < whole; ++i) indices_.push_back(base + i);
}

int QuadWriteBackVertex(int streamIndex) {
  // Stream index 10 is position 4 of quad 1, so it maps to vertex 4 * 1 + 3 = 7.
  const int q = streamIndex / 6;
  switch (streamIndex % 6) {
    case 0: return 4 * q;
    case 1: return 4 * q + 1;
    case 2: return 4 * q + 2;
    case 4: return 4 * q + 3;
    default: return -1;
  }
}

}  // namespace engine
