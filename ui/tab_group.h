#pragma once
// A row of tab buttons made from a template (clones under btnRoot) or from
// the children already under btnRoot, each filled by a script callback; the
// chosen tab shows its "img_choose" child and the others their "img_normal".
//
// Which of the two ways is fixed at the first InitTabBtns: clones exactly
// when btnRoot then has one child (the template). In the children's way a
// count beyond btnRoot's children is logged and stops at the last child.
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"

class TabGroup : public engine::Component {
 public:
  using CreateItem = std::function<void(engine::SceneObject* tab, int index)>;

  TabGroup() : engine::Component(engine::StepMask::None) {}

  engine::Ref<engine::SceneObject> btnItem;
  engine::Ref<engine::SceneObject> btnRoot;
  CreateItem onCreateItem;
  bool bCreateItem = true;
  int oriBtnItemCount = -1;
  int btnCount = 0;
  int curChooseIndex = 0;
  std::vector<engine::Ref<engine::SceneObject>> btnsArray;

  int curChoose() const { return curChooseIndex; }
  void SetCurChoose(int index);
  void InitTabBtns(int nCount);
  void UpdateChoose();
  engine::SceneObject* GetItem(int index) const;

 protected:
  void OnDestroy() override;
};
