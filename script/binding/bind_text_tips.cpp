// Text tips: the manager the scripts reach through Mgrs.TextTipMgr. Tips
// cross as member-less handles of their components (their own surface is the
// manager's); the templates by type as a script Map.
#include "platform/engine/transform.h"
#include "script/binding/bind_widgets_support.h"
#include "script/binding/class_builder.h"
#include "ui/text_tip/text_tip_manager.h"

namespace binding::widgets {

namespace {
using M = TextTipManager;
using engine::Transform;
using engine::Vector3;
// Show and Show3D are overloaded, so their bare address would not name one function. Each wrapper
// picks one overload by its parameter types and gives Method a function of its own.
void ShowHere(M& m, std::string content, int type) { m.Show(content, type); }
void ShowAt(M& m, std::string content, Vector3 fromUIPos, int type) { m.Show(content, fromUIPos, type); }
void ShowOver(M& m, std::string content, Transform* fromUI, int type) { m.Show(content, fromUI, type); }
// The offset stands between the target and the type, so the type stays the last argument in each
// form.
void ShowOverBy(M& m, std::string content, Transform* fromUI, Vector3 offset, int type) {
  m.Show(content, fromUI, offset, type);
}
void Show3DOver(M& m, std::string content, Transform* obj3D, int type) { m.Show3D(content, obj3D, type); }
void Show3DOverBy(M& m, std::string content, Transform* obj3D, Vector3 offset, int type) {
  m.Show3D(content, obj3D, offset, type);
}
engine::Camera* CameraUI(M& m) { return m.CameraUI(); }
engine::Camera* Camera3D(M& m) { return m.Camera3D(); }
}  // namespace

// The wrappers bound under one name become forms of one entry. Show takes 2, 3, 3 or 4 arguments:
// the count picks ShowHere or ShowOverBy, while ShowAt and ShowOver differ only in whether the
// second argument is a Vector3 or a Transform. Show3D has forms of 3 and 4, told apart by count
// alone.
BindingTable TextTipManagerTable() {
  return Class<M>("TextTipManager")
      .NoCtor()
      .Method<&M::SetCamera>("SetCamera")
      .Method<&M::SetDefaultTextTip>("SetDefaultTextTip")
      .Method<&M::SetTextType>("SetTextType")
      .Method<&ShowHere>("Show")
      .Method<&ShowAt>("Show")
      .Method<&ShowOver>("Show")
      .Method<&ShowOverBy>("Show")
      .Method<&Show3DOver>("Show3D")
      .Method<&Show3DOverBy>("Show3D")
      .Method<&M::GetOrAddItem>("GetOrAddItem")
      .Method<&M::GetItemInCache>("GetItemInCache")
      .Method<&M::CacheItem>("CacheItem")
      .Field<&M::texts>("texts")
      .Field<&M::defaultTextItem>("defaultTextItem")
      .Property<&CameraUI>("CameraUI")
      .Property<&Camera3D>("Camera3D")
      .Build();
}

}  // namespace binding::widgets
