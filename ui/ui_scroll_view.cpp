/*
 * Matches a list of cell objects to a count and lets a callback fill them. Init comes first: it
 * parks earlier cells, stores the callbacks and hides the template. ShowList then records the
 * count, and UpdateList moves cells between the live and parked lists through GetPoolsObj and
 * SetPoolsObj before rendering.
 */
#include "ui/ui_scroll_view.h"

#include <algorithm>
#include <cstdlib>

#include "platform/engine/engine_log.h"
#include "platform/engine/transform.h"
#include "platform/engine/clone.h"

namespace {

// Under parent with local position and rotation zero and scale one.
void PlaceReset(engine::SceneObject* o, engine::SceneObject* parent) {
  o->SetParent(parent, false);
  engine::Transform* t = o->Transform();
  t->SetLocalPosition(engine::Vector3::Zero());
  t->SetLocalRotation(engine::Quaternion::Identity());
  t->SetLocalScale(engine::Vector3::One());
}

}  // namespace

void UIScrollView::OnCreate() {
  engine::SceneObject* pool = engine::SceneObject::Create("poolParent", GetSceneObject());
  // An inactive parent keeps everything parked under it hidden.
  pool->SetActive(false);
  PlaceReset(pool, GetSceneObject());
  poolParent = pool;
}

void UIScrollView::Init(CellCallback onItemRender, CellCallback onItemClick) {
  // Must precede the assignments below, because it clears both callbacks.
  DisposeAll();
  OnItemRender = std::move(onItemRender);
  OnItemClick = std::move(onItemClick);
  if (!m_CellGameObject) {
    engine::SceneObject* content = m_Content.Get();
    if (content && content->ChildCount() > 0) m_CellGameObject = content->Child(0);
  }
  engine::SceneObject* cellTemplate = m_CellGameObject.Get();
  if (!cellTemplate) {
    engine::EngineLog::Error("UIScrollView on \"" + Name() + "\": no cell template (set m_CellGameObject or give the content a child)");
    return;
  }
  cellTemplate->SetActive(false);
  // Moving the template out of the content keeps it from being laid out among the cells.
  if (engine::SceneObject* pool = poolParent.Get()) PlaceReset(cellTemplate, pool);
}

void UIScrollView::ShowList(int count) {
  m_count = std::max(0, count);
  UpdateList();
}

void UIScrollView::UpdateList() {
  if (!cellsMade_) {
    cells.reserve(10);
    cellsMade_ = true;
  }
  // Taken once, since the loop changes the size. With 5 cells and a count of 3, d is -2 and two
  // cells are parked; with 3 cells and a count of 5, two are added.
  const int d = m_count - static_cast<int>(cells.size());
  for (int i = 0; i < std::abs(d); ++i) {
    if (d < 0) {
      engine::Ref<engine::SceneObject> last = cells.back();
      cells.pop_back();
      SetPoolsObj(last.Get());
    } else if (!GetPoolsObj()) {
      break;  // no template: logged, the list stays short
    }
  }
  if (!OnItemRender) return;
  // By index: a render callback may change the list.
  for (size_t i = 0; i < cells.size(); ++i) {
    // The local copy keeps the function alive if the callback calls Init or DisposeAll, which
    // replace OnItemRender while it runs.
    CellCallback render = OnItemRender;
    if (!render) return;
    render(static_cast<int>(i), cells[i].Get());
  }
}

void UIScrollView::UpdateCell(int index) {
  if (!cellsMade_ || index < 0 || index >= static_cast<int>(cells.size()) || !OnItemRender) return;
  CellCallback render = OnItemRender;
  render(index, cells[index].Get());
}

engine::SceneObject* UIScrollView::GetPoolsObj() {
  engine::SceneObject* cell = nullptr;
  if (!poolsObj.empty()) {
    cell = poolsObj.back().Get();
    poolsObj.pop_back();
  }
  // Also reached when the parked reference no longer leads to an object; a new cell is then
  // cloned.
  if (!cell) {
    if (!m_CellGameObject) {
      engine::EngineLog::Error("UIScrollView on \"" + Name() + "\": no cell template to clone");
      return nullptr;
    }
    cell = engine::Instantiate(m_CellGameObject.Get());
    if (!cell) return nullptr;
  }
  if (engine::SceneObject* content = m_Content.Get()) cell->SetParent(content, true);
  cell->Transform()->SetLocalScale(engine::Vector3::One());
  cell->SetActive(true);
  cells.emplace_back(cell);
  return cell;
}

void UIScrollView::SetPoolsObj(engine::SceneObject* cell) {
  if (!cell) return;
  poolsObj.emplace_back(cell);
  cell->SetActive(false);
  if (engine::SceneObject* pool = poolParent.Get()) cell->SetParent(pool, true);
}

void UIScrollView::DisposeAll() {
  OnItemRender = nullptr;
  OnItemClick = nullptr;
  while (!cells.empty()) {
    engine::Ref<engine::SceneObject> last = cells.back();
    cells.pop_back();
    SetPoolsObj(last.Get());
  }
}

void UIScrollView::OnDestroy() {
  OnItemRender = nullptr;
  OnItemClick = nullptr;
  cells.clear();
  poolsObj.clear();
}
