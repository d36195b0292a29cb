// The pooled scroll list, the drop list and the tab group.
#include "script/binding/bind_widgets_support.h"
#include "script/binding/class_builder.h"
#include "ui/drop_list.h"
#include "ui/tab_group.h"
#include "ui/ui_scroll_view.h"

namespace binding::widgets {

namespace {
using CellFiller = std::function<void(int, engine::SceneObject*)>;
using OptionFiller = std::function<void(engine::SceneObject*, int)>;

// The callback arrives by value and is moved on, so the view gets it without another copy.
void InitOne(UIScrollView& v, CellFiller render) { v.Init(std::move(render)); }
// Both callbacks have the same signature, so their order is all that tells them apart: filling a
// cell first, its click second.
void InitTwo(UIScrollView& v, CellFiller render, CellFiller click) { v.Init(std::move(render), std::move(click)); }

// The option filler's result is not used, so a script may return anything.
void InitDropListOptions(DropList& d, int nCount, int nColumn, OptionFiller fill) {
  // Stays empty when the script gave no filler. Wrapping an empty function would hide that from
  // the drop list and throw at the first option.
  DropList::CreateItem create;
  // Captures the filler by copy, because the parameter is gone once this function returns while
  // the drop list may still hold the callback. It answers null for each option.
  if (fill) create = [fill](engine::SceneObject* option, int index) -> engine::SceneObject* {
    fill(option, index);
    return nullptr;
  };
  d.InitDropListOptions(nCount, nColumn, std::move(create));
}
}  // namespace

// The two Init entries share one script name and differ in whether a click callback is passed.
BindingTable UIScrollViewTable() {
  using V = UIScrollView;
  return Class<V>("UIScrollView")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&InitOne>("Init")
      .Method<&InitTwo>("Init")
      .Method<&V::UpdateList>("UpdateList")
      .Method<&V::UpdateCell>("UpdateCell")
      .Method<&V::ShowList>("ShowList")
      .Method<&V::DisposeAll>("DisposeAll")
      .Field<&V::m_CellGameObject>("m_CellGameObject")
      .Build();
}

// Assigning curChoose goes through SetCurChoose and not straight to the stored value, so whatever
// the setter does also happens for scripts.
BindingTable DropListTable() {
  using D = DropList;
  return Class<D>("DropList")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&D::Hide>("Hide")
      .Method<&InitDropListOptions>("InitDropListOptions")
      .Method<&D::UpdateChoose>("UpdateChoose")
      .Method<&D::GetItem>("GetItem")
      .Property<&D::curChoose, &D::SetCurChoose>("curChoose")
      .Field<&D::optionItem>("optionItem")
      .Field<&D::content>("content")
      .Field<&D::row>("row")
      .Field<&D::btnMask>("btnMask")
      .Field<&D::btnDropClick>("btnDropClick")
      .Field<&D::curChooseText>("curChooseText")
      .Field<&D::imageArrow>("imageArrow")
      .Field<&D::defaultChooseText>("defaultChooseText")
      .Build();
}

// Here too curChoose is written through its setter. onCreateItem has no adapter like the drop
// list's, so the field's own type decides what a script callback must return.
BindingTable TabGroupTable() {
  using T = TabGroup;
  return Class<T>("TabGroup")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&T::InitTabBtns>("InitTabBtns")
      .Method<&T::UpdateChoose>("UpdateChoose")
      .Method<&T::GetItem>("GetItem")
      .Property<&T::curChoose, &T::SetCurChoose>("curChoose")
      .Field<&T::btnItem>("btnItem")
      .Field<&T::btnRoot>("btnRoot")
      .Field<&T::onCreateItem>("onCreateItem")
      .Build();
}

}  // namespace binding::widgets
