#pragma once
// A list of cells under a content object kept in step with a count: the
// script fills each cell through a render callback. Cells the count no longer
// needs are parked, hidden, under a private "poolParent" object and reused
// (last parked first) before new ones are cloned from the cell template.
// Every cell up to the count exists; the content's own layout places them.
//
// DisposeAll parks the live cells (last first) as well as dropping the
// callbacks, so a second Init starts from an empty list without leaving the
// old cells shown. A missing template is logged, not cloned.
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"

class UIScrollView : public engine::Component {
 public:
  using CellCallback = std::function<void(int index, engine::SceneObject* cell)>;

  UIScrollView() : engine::Component(engine::StepMask::None) {}

  engine::Ref<engine::SceneObject> m_CellGameObject;
  engine::Ref<engine::SceneObject> m_Content;
  CellCallback OnItemRender;
  CellCallback OnItemClick;  // stored by Init; nothing calls it
  engine::Ref<engine::SceneObject> poolParent;

  int Count() const { return m_count; }
  void SetCount(int count) { ShowList(count); }
  const std::vector<engine::Ref<engine::SceneObject>>& Cells() const { return cells; }
  int PooledCount() const { return static_cast<int>(poolsObj.size()); }

  void Init(CellCallback onItemRender) { Init(std::move(onItemRender), nullptr); }
  void Init(CellCallback onItemRender, CellCallback onItemClick);
  virtual void ShowList(int count);
  virtual void UpdateList();
  void UpdateCell(int index);
  virtual engine::SceneObject* GetPoolsObj();
  virtual void SetPoolsObj(engine::SceneObject* cell);
  void DisposeAll();

 protected:
  void OnCreate() override;
  // The callbacks go; the cells end with their parents.
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<engine::SceneObject>> cells;
  bool cellsMade_ = false;
  int m_count = 0;
  std::vector<engine::Ref<engine::SceneObject>> poolsObj;  // top at the back
};
