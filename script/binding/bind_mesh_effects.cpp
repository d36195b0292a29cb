// The mesh effects and the hyperlink text: the value polygon, the circular
// text, the typewriter and the hyperlink text. They declare themselves when
// the program starts; the library's users link this file through its anchor
// symbol (see CMakeLists.txt).
#include <memory>
#include <vector>

#include "script/binding/class_builder.h"
#include "script/binding/registry.h"
#include "ui/mesh_effects/hyperlink_text.h"
#include "ui/mesh_effects/polygon_draw.h"
#include "ui/mesh_effects/text_align.h"
#include "ui/mesh_effects/text_type_writer.h"

extern "C" {
extern const int tavrin_binding_mesh_effect_tables;
const int tavrin_binding_mesh_effect_tables = 1;
}

namespace binding::mesh_effects {
namespace {

// A script's array crosses as a copy: the polygon keeps that copy.
std::vector<int> AbiValues(PolygonDraw& p) { return p.abiValues ? *p.abiValues : std::vector<int>(); }
void SetAbiValues(PolygonDraw& p, std::vector<int> values) {
  p.abiValues = std::make_shared<std::vector<int>>(std::move(values));
}
void UpdateView(PolygonDraw& p, std::vector<int> values) {
  p.UpdateView(std::make_shared<std::vector<int>>(std::move(values)));
}

BindingTable PolygonDrawTable() {
  using P = PolygonDraw;
  return Class<P>("PolygonDraw")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&P::RefreshValues>("RefreshValues")
      .Method<&UpdateView>("UpdateView")
      .Method<&P::ModifyMesh>("ModifyMesh")
      .Field<&P::radius_x_100>("radius_x_100")
      .Field<&P::sideCount>("sideCount")
      .Field<&P::inColor>("inColor")
      .Field<&P::outColor>("outColor")
      .Property<&AbiValues, &SetAbiValues>("abiValues")
      .Build();
}

BindingTable TextAlignTable() {
  using T = TextAlign;
  return Class<T>("TextAlign")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&T::ModifyMesh>("ModifyMesh")
      .Field<&T::width>("width")
      .Field<&T::height>("height")
      .Field<&T::radius>("radius")
      .Build();
}

BindingTable TextTypeWriterTable() {
  using T = TextTypeWriter;
  return Class<T>("TextTypeWriter")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&T::Play>("Play")
      .Method<&T::Skip>("Skip")
      .Method<&T::ModifyMesh>("ModifyMesh")
      .Field<&T::typeInterval>("typeInterval")
      .Field<&T::onDialogFinish>("onDialogFinish")
      .Build();
}

BindingTable HyperlinkTextTable() {
  using H = HyperlinkText;
  return Class<H>("HyperlinkText")
      .Base<engine::Text>()
      .NoCtor()
      .Method<&H::OnPointerClick>("OnPointerClick")
      .Field<&H::jsOnHyperLinkClick>("jsOnHyperLinkClick")
      .Build();
}

const bool kDeclared = [] {
  for (auto make : {&PolygonDrawTable, &TextAlignTable, &TextTypeWriterTable, &HyperlinkTextTable})
    Registry::Add(make());
  return true;
}();

}  // namespace
}  // namespace binding::mesh_effects
