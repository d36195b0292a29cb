#pragma once
// A recycling grid on a scroll view: a number of cells laid out in lines
// along one direction, with scene objects only for the cells in view; the
// others are parked (hidden, under the content) and reused as the view
// scrolls. The script fills a cell through a callback given the cell and its
// 1-based index (the cell's name holds its 0-based index).
//
// Positions are the cells' top-left corners inside the content, y growing
// upwards: vertical, cell i at (c (W + S), -r (H + S)) with r = i / row and
// c = i % row; horizontal, at (q (W + S), -rr (H + S)) with q = i / row and
// rr = i % row. A cell is in view while (vertical) its y plus the content's
// anchored y lies within [-viewport height, H], or (horizontal) its x plus
// the content's anchored x lies within [-W, viewport width].
//
// Faults raise a checked error: ShowList or UpdateCell before Init, Init
// without a scroll view on the object or without a template, an index outside
// the list, a cell renamed to something other than a number. m_Row below 1
// counts as 1.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui/event_handlers.h"

namespace engine {
class ScrollRect;
class UIRect;
}  // namespace engine

namespace CircularScrollView {

enum class e_Direction { Horizontal = 0, Vertical = 1 };

class UIUtils {
 public:
  // Shows or hides the object; nothing for a missing one.
  static void SetActive(engine::SceneObject* object, bool active);
};

class UICircularScrollView : public engine::Component,
                             public engine::IBeginDragHandler,
                             public engine::IEndDragHandler,
                             public engine::IDragHandler {
 public:
  struct CellInfo {
    engine::Vector3 pos;
    engine::Ref<engine::SceneObject> obj;
  };
  using CellCallback = std::function<void(engine::SceneObject* cell, int index)>;
  using ButtonCallback = std::function<void(int index, bool expanded, engine::SceneObject* button)>;

  UICircularScrollView() : engine::Component(engine::StepMask::None) {}

  engine::Ref<engine::SceneObject> m_PointingFirstArrow;
  engine::Ref<engine::SceneObject> m_PointingEndArrow;
  e_Direction m_Direction = e_Direction::Horizontal;
  bool m_IsShowArrow = true;  // not consulted
  int m_Row = 1;
  float m_Spacing = 0;
  engine::Ref<engine::SceneObject> m_CellGameObject;
  CellCallback m_FuncCallBackFunc;
  CellCallback m_FuncOnClickCallBack;
  ButtonCallback m_FuncOnButtonClickCallBack;

  void Init(CellCallback callBack) { Init(std::move(callBack), nullptr); }
  virtual void Init(CellCallback callBack, CellCallback onClickCallBack, ButtonCallback onButtonClickCallBack);
  virtual void Init(CellCallback callBack, CellCallback onClickCallBack);
  virtual void UpdateList();
  void UpdateCell(int index);
  virtual void ShowList(const std::string& numStr) {}
  virtual void ShowList(int num);
  void UpdateSize();
  virtual void ScrollRectListener(engine::Vector2 value);
  virtual engine::SceneObject* GetPoolsObj();
  virtual void SetPoolsObj(engine::SceneObject* cell);
  void DisposeAll();
  virtual void OnClickCell(engine::SceneObject* cell) {}
  virtual void OnClickExpand(engine::SceneObject* button) {}
  virtual void SetToPageIndex(int index) {}
  void OnBeginDrag(engine::PointerEvent& e) override {}
  void OnDrag(engine::PointerEvent& e) override {}
  void OnEndDrag(engine::PointerEvent& e) override {}

  // Read-outs for tests and host code.
  const std::vector<CellInfo>& CellInfos() const { return m_CellInfos; }
  int PooledCount() const { return static_cast<int>(poolsObj.size()); }
  int MinIndex() const { return m_MinIndex; }
  int MaxIndex() const { return m_MaxIndex; }
  int MaxCount() const { return m_MaxCount; }
  float ContentHeight() const { return m_ContentHeight; }
  float ContentWidth() const { return m_ContentWidth; }
  engine::ScrollRect* ScrollView() const { return m_ScrollRect.Get(); }
  engine::SceneObject* Content() const { return m_Content.Get(); }

 protected:
  explicit UICircularScrollView(engine::StepMask steps) : engine::Component(steps) {}
  void OnDestroy() override { DisposeAll(); }

  // Captures the layout the first time (m_isInited then blocks it).
  virtual void CaptureLayout();
  void RequireInit(const char* member) const;
  int Rows() const { return m_Row < 1 ? 1 : m_Row; }
  bool Vertical() const { return m_Direction == e_Direction::Vertical; }
  engine::Vector3 GridPosition(int index) const;
  // The content's offset and the viewport's size, read once for a pass over
  // many cells (a scroll check of a long list).
  struct ViewWindow {
    engine::Vector2 contentAt;
    engine::Vector2 viewSize;
  };
  ViewWindow Window() const;
  bool IsOutRange(engine::Vector3 pos) const { return IsOutRange(pos, Window()); }
  bool IsOutRange(engine::Vector3 pos, const ViewWindow& w) const;
  // The 0-based index a cell's name holds (a checked error otherwise).
  static int IndexOfName(const engine::SceneObject* cell);
  // The filler with (cell, index from the name + 1), when set.
  void Render(engine::SceneObject* cell);
  void PlaceCell(engine::SceneObject* cell, engine::Vector3 pos);
  void ParkEntry(CellInfo& info);
  void NoteInView(int index);
  void OnDragListener(engine::Vector2 value);
  engine::Vector2 ContentAnchored() const;
  engine::UIRect* ContentRect() const { return m_ContentRectTrans.Get(); }
  static void CheckAnchor(engine::UIRect* rect, bool vertical);

  engine::Ref<engine::UIRect> rectTrans;
  float m_PlaneWidth = 0, m_PlaneHeight = 0;
  float m_ContentWidth = 0, m_ContentHeight = 0;
  float m_CellObjectWidth = 0, m_CellObjectHeight = 0;
  engine::Ref<engine::SceneObject> m_Content;
  engine::Ref<engine::UIRect> m_ContentRectTrans;
  bool m_isInited = false;
  std::vector<CellInfo> m_CellInfos;
  bool m_IsInited = false;
  engine::Ref<engine::ScrollRect> m_ScrollRect;
  int m_MaxCount = -1;
  int m_MinIndex = -1, m_MaxIndex = -1;
  bool m_IsClearList = false;
  std::vector<engine::Ref<engine::SceneObject>> poolsObj;  // top at the back
};

}  // namespace CircularScrollView
