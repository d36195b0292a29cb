#pragma once
// A drop-down grid of options: the drop button opens and closes a list body
// whose height is tweened (0.2 s), the options are laid out in rows of a
// fixed number of columns and filled by a script callback, and the chosen
// option shows its "img_choose" child while its "name" text becomes the
// caption.
//
// Sound forms: a negative option count counts as 0; choosing before the
// options are built shows defaultChooseText; a missing "drop_box/options",
// "img_choose" or "name" is logged and skipped; GetItem outside the options
// raises an error naming the index.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"

class DropList : public engine::Component {
 public:
  using CreateItem = std::function<engine::SceneObject*(engine::SceneObject* option, int index)>;
  static constexpr float kTweenSeconds = 0.2f;

  DropList() : engine::Component(engine::StepMask::None) {}

  engine::Ref<engine::SceneObject> optionItem;
  engine::Ref<engine::SceneObject> content;
  engine::Ref<engine::SceneObject> row;
  engine::Ref<engine::SceneObject> btnMask;
  engine::Ref<engine::Button> btnDropClick;
  engine::Ref<engine::Text> curChooseText;
  engine::Ref<engine::Image> imageArrow;
  std::string defaultChooseText;
  int curChooseIndex = 0;
  float height = 0;
  engine::Ref<engine::SceneObject> options;
  engine::Ref<engine::UIRect> rtDropRect;
  engine::Ref<engine::UIRect> rtContent;
  std::vector<engine::Ref<engine::SceneObject>> rows;
  std::optional<std::vector<engine::Ref<engine::SceneObject>>> optionItems;
  CreateItem funcOnCreateItem;

  int curChoose() const { return curChooseIndex; }
  void SetCurChoose(int index);
  void InitDropListOptions(int nCount, int nColumn, CreateItem OnCreateItem);
  void Hide();
  void UpdateChoose();
  engine::SceneObject* GetItem(int index) const;

  // The drop button's and the mask's click steps.
  void OnDropClick();
  void OnMaskClick();

 protected:
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  // Tweens the content's height to 0, then hides the content and the options.
  void CloseTo0(bool hideOptions);
  void SetArrow(float y);

  int dropListener_ = 0;
  int maskListener_ = 0;
  engine::Ref<engine::Button> maskButton_;
};
