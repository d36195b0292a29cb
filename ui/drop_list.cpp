/*
 * Builds a grid of options and opens or closes it by tweening the height of its body. OnFirstFrame
 * finds the parts and hooks the buttons, InitDropListOptions clones the rows and computes height,
 * and OnDropClick tweens up to that height, while closing goes through CloseTo0. Building,
 * choosing and lookup share optionItems, which counts as zero options until InitDropListOptions
 * has run, so that call belongs before the first opening or choice.
 */
#include "ui/drop_list.h"

#include <stdexcept>

#include "platform/engine/clone.h"
#include "platform/engine/engine_log.h"
#include "platform/tween/tweens.h"
#include "runtime/extensions/quorv_extention.h"
#include "runtime/extensions/quorv_object_extends.h"

namespace {

float RectHeight(engine::SceneObject* o) {
  engine::UIRect* rect = engine::UIRect::Of(o);
  return rect ? rect->GetRect().height : 0;
}

engine::SceneObject* Show(engine::SceneObject* o, bool show) {
  if (o) o->SetActive(show);
  return o;
}

}  // namespace

void DropList::OnFirstFrame() {
  rtDropRect = engine::UIRect::Of(GetSceneObject());
  rtContent = engine::UIRect::Of(content.Get());
  options = GetSceneObject()->FindByPath("drop_box/options");
  if (!options) engine::EngineLog::Error("DropList on \"" + Name() + "\": no \"drop_box/options\" below it");
  if (engine::SceneObject* mask = btnMask.Get()) {
    if (engine::Button* button = mask->Get<engine::Button>()) {
      // Remembered so that OnDestroy removes the listener from this same button even if btnMask
      // has been reassigned.
      maskButton_ = button;
      engine::Ref<DropList> self(this);
      maskListener_ = button->onClick.AddListener([self] {
        if (DropList* list = self.Get()) list->OnMaskClick();
      });
    }
  }
  if (engine::Button* button = btnDropClick.Get()) {
    engine::Ref<DropList> self(this);
    dropListener_ = button->onClick.AddListener([self] {
      if (DropList* list = self.Get()) list->OnDropClick();
    });
  }
  // Starting hidden makes the first OnDropClick see the list as closed.
  Show(content.Get(), false);
}

void DropList::SetArrow(float y) {
  if (engine::Image* arrow = imageArrow.Get()) QuorvObjectExtends::SetLocalScaleY(arrow, y);
}

// Starts from the current height rather than the full one, so closing during an opening continues
// from where the body stands. Hiding waits for OnComplete, as hiding at once would cut the
// shrinking short.
void DropList::CloseTo0(bool hideOptions) {
  engine::SceneObject* body = content.Get();
  if (!body) return;
  engine::Ref<engine::SceneObject> target(body);
  engine::Ref<engine::SceneObject> opts = options;
  tween::Tweens::Float(RectHeight(body), 0, kTweenSeconds,
                       [target](float h) { QuorvObjectExtends::SetRectTransformSizeY(target.Get(), h); })
      ->SetTarget(body)
      .OnComplete([target, opts, hideOptions] {
        Show(target.Get(), false);
        if (hideOptions) Show(opts.Get(), false);
      });
}

void DropList::OnDropClick() {
  engine::SceneObject* body = content.Get();
  if (!body) return;
  // The body's active flag is the only record of being open. It stays set until the closing tween
  // completes, so the list counts as open until then.
  const bool open = body->ActiveSelf();
  // CloseTo0(true) hides the options object, so it has to be shown again before the body can
  // appear.
  Show(options.Get(), true);
  if (open) {
    CloseTo0(false);
  } else {
    body->SetActive(true);
    engine::Ref<engine::SceneObject> target(body);
    tween::Tweens::Float(0, height, kTweenSeconds,
                         [target](float h) { QuorvObjectExtends::SetRectTransformSizeY(target.Get(), h); })
        ->SetTarget(body);
  }
  SetArrow(open ? -1.0f : 1.0f);
}

void DropList::OnMaskClick() { CloseTo0(true); }

void DropList::Hide() {
  CloseTo0(true);
  SetArrow(-1);
}

void DropList::InitDropListOptions(int nCount, int nColumn, CreateItem OnCreateItem) {
  if (nCount < 0) nCount = 0;
  // Replaces any earlier vector with empty references, which stay null for options that are not
  // created.
  optionItems.emplace(static_cast<size_t>(nCount));
  funcOnCreateItem = std::move(OnCreateItem);
  // Rounds up: 7 options in 3 columns give 3 rows, the last holding one. A column count of 0 or
  // less gives no rows and avoids dividing by zero.
  const int rowCount = nColumn > 0 ? (nCount + nColumn - 1) / nColumn : 0;
  rows.assign(static_cast<size_t>(rowCount), nullptr);

  engine::SceneObject* body = content.Get();
  engine::SceneObject* rowTemplate = row.Get();
  if (!body || !rowTemplate) {
    engine::EngineLog::Error("DropList on \"" + Name() + "\": content or row template missing");
    return;
  }
  // Only the rows of an earlier call go: the template steps out meanwhile.
  rowTemplate->SetParent(GetSceneObject(), true);
  QuorvExtention::ClearAllChildren(body->Transform());
  rowTemplate->SetParent(body, true);

  // This is the target of the opening tween, so rows of height 40 and a count of 3 open to 150.
  height = RectHeight(rowTemplate) * static_cast<float>(rowCount) + 30;
  QuorvObjectExtends::SetRectTransformSizeY(body, height);

  int g = 0;
  for (int r = 0; r < rowCount; ++r) {
    engine::SceneObject* made = engine::Instantiate(rowTemplate, body);
    if (!made) break;
    // The clone brings the template's children along; they are cleared before the options are
    // added so that they do not sit among them.
    QuorvExtention::ClearAllChildren(made->Transform());
    // The template is hidden at the end of each build, so a clone made by a later call starts
    // inactive and must be switched on.
    made->SetActive(true);
    rows[r] = made;
    // g runs on across rows while inRow restarts, so option g lands in row g / nColumn and the
    // last row stops early.
    for (int inRow = 0; g < nCount && inRow < nColumn; ++inRow, ++g) {
      engine::SceneObject* option = engine::Instantiate(optionItem.Get(), made);
      if (!option) {
        engine::EngineLog::Error("DropList on \"" + Name() + "\": no option template");
        break;
      }
      option->SetActive(true);
      (*optionItems)[g] = option;
      // Calling a copy lets the callback reassign funcOnCreateItem while it runs. The object it
      // returns is not used.
      CreateItem fill = funcOnCreateItem;
      if (fill) fill(option, g);
    }
  }
  Show(optionItem.Get(), false);
  Show(rowTemplate, false);
}

void DropList::SetCurChoose(int index) {
  curChooseIndex = index;
  UpdateChoose();
}

// An index outside the options, which is any index before they are built, only sets the default
// caption.
void DropList::UpdateChoose() {
  engine::Text* caption = curChooseText.Get();
  const int count = optionItems ? static_cast<int>(optionItems->size()) : 0;
  if (curChooseIndex < 0 || curChooseIndex >= count) {
    if (caption) caption->SetText(defaultChooseText);
    return;
  }
  // Goes through all options, not just the chosen one, so that the mark of the previous choice is
  // switched off.
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* option = (*optionItems)[i].Get();
    engine::SceneObject* mark = option ? option->FindChild("img_choose") : nullptr;
    if (!mark) {
      engine::EngineLog::Error("DropList on \"" + Name() + "\": option " + std::to_string(i) + " has no \"img_choose\"");
      continue;
    }
    mark->SetActive(i == curChooseIndex);
  }
  engine::SceneObject* chosen = (*optionItems)[curChooseIndex].Get();
  engine::SceneObject* nameObject = chosen ? chosen->FindChild("name") : nullptr;
  engine::Text* name = nameObject ? nameObject->Get<engine::Text>() : nullptr;
  if (!name) {
    engine::EngineLog::Error("DropList on \"" + Name() + "\": the chosen option has no \"name\" text");
    return;
  }
  // The caption is a copy of the text, so an option renamed later shows there only after another
  // UpdateChoose.
  if (caption) caption->SetText(name->GetText());
}

// The index is 0-based. A valid index can still return null when its option was not created or has
// been destroyed.
engine::SceneObject* DropList::GetItem(int index) const {
  const int count = optionItems ? static_cast<int>(optionItems->size()) : 0;
  if (index < 0 || index >= count) {
    throw std::out_of_range("DropList.GetItem: index " + std::to_string(index) + " outside the " +
                            std::to_string(count) + " options");
  }
  return (*optionItems)[index].Get();
}

void DropList::OnDestroy() {
  funcOnCreateItem = nullptr;
  if (engine::Button* button = btnDropClick.Get()) button->onClick.RemoveListener(dropListener_);
  if (engine::Button* button = maskButton_.Get()) button->onClick.RemoveListener(maskListener_);
  // Both lists hold clones only, so the templates are left alone. Objects already gone give null
  // and are skipped.
  if (optionItems) {
    for (auto& option : *optionItems) {
      if (engine::SceneObject* o = option.Get()) engine::Destroy(o);
    }
  }
  for (auto& made : rows) {
    if (engine::SceneObject* o = made.Get()) engine::Destroy(o);
  }
}
