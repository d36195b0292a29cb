// The circular scroll views as scripts reach them: the base type's members
// dispatch to the kind of view the object carries (paging, tips, groups).
#include "platform/engine/ui/event_data.h"
#include "script/binding/bind_widgets_support.h"
#include "script/binding/class_builder.h"
#include "ui/circular/ui_circular_scroll_view.h"

namespace binding::widgets {

namespace {
using CircularScrollView::UICircularScrollView;
using V = UICircularScrollView;
using Filler = V::CellCallback;

// Adapts the members of the circular scroll view to free functions that scripts can call, and
// gathers them with its directly bound members and fields into one binding table. Each wrapper has
// a single fixed parameter list, so the binder can register several of them under one script name.
// Callbacks arrive by value and are moved on into the view, while counts, events and scene objects
// are handed straight to the member.
void InitOne(V& v, Filler fill) { v.Init(std::move(fill)); }
void InitTwo(V& v, Filler fill, Filler click) { v.Init(std::move(fill), std::move(click)); }
void InitThree(V& v, Filler fill, Filler click, V::ButtonCallback button) {
  v.Init(std::move(fill), std::move(click), std::move(button));
}
void ShowCount(V& v, int n) { v.ShowList(n); }
void ShowText(V& v, std::string groups) { v.ShowList(groups); }
// The event goes through by reference, so the view works on the very object this wrapper received.
void BeginDrag(V& v, engine::PointerEvent& e) { v.OnBeginDrag(e); }
void Drag(V& v, engine::PointerEvent& e) { v.OnDrag(e); }
void EndDrag(V& v, engine::PointerEvent& e) { v.OnEndDrag(e); }
void ClickCell(V& v, engine::SceneObject* cell) { v.OnClickCell(cell); }
void ClickExpand(V& v, engine::SceneObject* button) { v.OnClickExpand(button); }
}  // namespace

BindingTable UICircularScrollViewTable() {
  // Three wrappers share the name Init and take one, two or three callbacks; two share ShowList,
  // one for a count and one for text. The quoted names are what scripts use, so renaming a C++
  // member leaves scripts working as long as its text here stays.
  return Class<V>("CircularScrollView.UICircularScrollView")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&InitOne>("Init")
      .Method<&InitTwo>("Init")
      .Method<&InitThree>("Init")
      .Method<&V::UpdateList>("UpdateList")
      .Method<&V::UpdateCell>("UpdateCell")
      .Method<&ShowCount>("ShowList")
      .Method<&ShowText>("ShowList")
      .Method<&V::UpdateSize>("UpdateSize")
      .Method<&V::DisposeAll>("DisposeAll")
      .Method<&ClickCell>("OnClickCell")
      .Method<&ClickExpand>("OnClickExpand")
      .Method<&V::SetToPageIndex>("SetToPageIndex")
      .Method<&BeginDrag>("OnBeginDrag")
      .Method<&Drag>("OnDrag")
      .Method<&EndDrag>("OnEndDrag")
      .Field<&V::m_PointingFirstArrow>("m_PointingFirstArrow")
      .Field<&V::m_PointingEndArrow>("m_PointingEndArrow")
      .Field<&V::m_Direction>("m_Direction")
      .Field<&V::m_IsShowArrow>("m_IsShowArrow")
      .Field<&V::m_Row>("m_Row")
      .Field<&V::m_Spacing>("m_Spacing")
      .Field<&V::m_CellGameObject>("m_CellGameObject")
      .Build();
}

}  // namespace binding::widgets
