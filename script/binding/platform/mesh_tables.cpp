// The UI mesh builder as the scripts hold it: made by `new CS.MeshBuilder()`
// or handed out as a copy of a graphic's rebuilt mesh (graphic.GetMesh()),
// and passed to a mesh effect's ModifyMesh. Vertices are read and written
// by number; colours cross as float colours (bytes / 255 one way, the
// clamped, rounded bytes the other).
#include <memory>

#include "platform/engine/ui/mesh_builder.h"
#include "script/binding/class_builder.h"
#include "script/binding/platform/platform_tables.h"

namespace binding::platform {
namespace {

using engine::MeshBuilder;

std::shared_ptr<MeshBuilder> NewBuilder() { return std::make_shared<MeshBuilder>(); }
int VertexCount(MeshBuilder& m) { return m.VertexCount(); }
int IndexCount(MeshBuilder& m) { return m.IndexCount(); }
void Clear(MeshBuilder& m) { m.Clear(); }
engine::Vector3 GetPosition(MeshBuilder& m, int i) { return m.GetVertex(i).position; }
engine::Color GetColor(MeshBuilder& m, int i) { return m.GetVertex(i).color.ToColor(); }
engine::Vector4 GetUV0(MeshBuilder& m, int i) { return m.GetVertex(i).uv0; }
void SetPosition(MeshBuilder& m, int i, engine::Vector3 p) {
  engine::MeshVertex v = m.GetVertex(i);
  v.position = p;
  m.SetVertex(i, v);
}
void SetColor(MeshBuilder& m, int i, engine::Color c) {
  engine::MeshVertex v = m.GetVertex(i);
  v.color = engine::ColorBytes(c);
  m.SetVertex(i, v);
}
// A white vertex at the position.
void AddVertex(MeshBuilder& m, engine::Vector3 p) {
  engine::MeshVertex v;
  v.position = p;
  m.AddVertex(v);
}
void AddTriangle(MeshBuilder& m, int a, int b, int c) { m.AddTriangle(a, b, c); }
std::vector<int> Indices(MeshBuilder& m) { return m.Indices(); }

}  // namespace

std::vector<BindingTable> MeshTables() {
  std::vector<BindingTable> out;
  out.push_back(Class<MeshBuilder>("MeshBuilder", true)
                    .CtorWith<&NewBuilder>()
                    .Property<&VertexCount>("currentVertCount")
                    .Property<&IndexCount>("currentIndexCount")
                    .Property<&Indices>("indices")
                    .Method<&Clear>("Clear")
                    .Method<&GetPosition>("GetPosition")
                    .Method<&GetColor>("GetColor")
                    .Method<&GetUV0>("GetUV0")
                    .Method<&SetPosition>("SetPosition")
                    .Method<&SetColor>("SetColor")
                    .Method<&AddVertex>("AddVertex")
                    .Method<&AddTriangle>("AddTriangle")
                    .Build());
  return out;
}

}  // namespace binding::platform
