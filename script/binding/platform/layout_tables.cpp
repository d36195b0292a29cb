// The UI toolkit's layout groups and size fitter, the event system and the
// event trigger.
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/event_trigger.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/pointer_input.h"
#include "platform/engine/ui/ui_rect.h"
#include "script/binding/class_builder.h"
#include "script/binding/platform/platform_tables.h"

namespace binding::platform {

namespace {

using engine::Vector2;

// Binds the UI layout groups, the content size fitter, layout rebuilding, the event system and
// event triggers for scripts. Most functions pass a field or a call straight through, while
// AddTrigger does more: it wraps a script callback in an engine listener and carries the used mark
// back to the engine's event. LayoutTables lists the layout base class ahead of the groups that
// derive from it. None of these classes can be constructed from script.
float HSpacing(engine::HorizontalLayoutGroup& g) { return g.spacing; }
void SetHSpacing(engine::HorizontalLayoutGroup& g, float v) { g.spacing = v; }
float VSpacing(engine::VerticalLayoutGroup& g) { return g.spacing; }
void SetVSpacing(engine::VerticalLayoutGroup& g, float v) { g.spacing = v; }
Vector2 CellSize(engine::GridLayoutGroup& g) { return g.cellSize; }
void SetCellSize(engine::GridLayoutGroup& g, Vector2 v) { g.cellSize = v; }
Vector2 GridSpacing(engine::GridLayoutGroup& g) { return g.spacing; }
void SetGridSpacing(engine::GridLayoutGroup& g, Vector2 v) { g.spacing = v; }
int ConstraintCount(engine::GridLayoutGroup& g) { return g.constraintCount; }
void SetConstraintCount(engine::GridLayoutGroup& g, int n) { g.constraintCount = n; }
// Enums cross as plain integers. Both fit modes have getters alone, so scripts can read them but
// not assign them.
int HorizontalFit(engine::ContentSizeFitter& f) { return static_cast<int>(f.horizontalFit); }
int VerticalFit(engine::ContentSizeFitter& f) { return static_cast<int>(f.verticalFit); }
void Rebuild(engine::UIRect* root) { engine::LayoutRebuilder::ForceRebuildImmediate(root); }
void MarkRebuild(engine::UIRect* root) { engine::LayoutRebuilder::MarkLayoutForRebuild(root); }
// An empty tag: the rebuild functions are static in script and need no object, but a table needs a
// class.
struct RebuilderApi {};

engine::EventSystem* Current() { return engine::EventSystem::Current(); }
engine::SceneObject* Selected(engine::EventSystem& es) { return es.SelectedObject(); }
// Bound both as the setter of currentSelectedGameObject and as the method SetSelectedGameObject,
// so the two ways of selecting stay the same.
void SetSelected(engine::EventSystem& es, engine::SceneObject* object) { es.SetSelectedObject(object); }
bool AlreadySelecting(engine::EventSystem& es) { return es.AlreadySelecting(); }
// The event system argument is unused. It is there so that the function binds as an instance
// method, while the answer comes from PointerInput, whichever event system is asked.
bool IsPointerOver(engine::EventSystem&) { return engine::PointerInput::IsPointerOverObject(); }
bool IsPointerOverId(engine::EventSystem&, int pointerId) { return engine::PointerInput::IsPointerOverObject(pointerId); }

// Counts entries, not distinct event types.
int TriggerCount(engine::EventTrigger& t) { return static_cast<int>(t.triggers.size()); }
// A listener for one event type; the script sees a copy of the event, whose
// Use() reaches the original (as QuorvExtention.AddEventTrigger does).
void AddTrigger(engine::EventTrigger& t, engine::EventTriggerType type,
                const ScriptCallback<void(std::shared_ptr<engine::BaseEventData>)>& callback) {
  // Each call makes an entry of its own, even for a type that already has one: two calls with the
  // same type raise triggerCount by 2.
  engine::EventTrigger::Entry entry;
  entry.eventID = type;
  // The callback is captured by value because the listener runs long after AddTrigger has returned
  // and its reference parameter is gone.
  entry.callback.AddListener([callback](engine::BaseEventData& event) {
    std::shared_ptr<engine::BaseEventData> copy;
    // The dynamic type decides the copy. Copying a pointer event as BaseEventData would slice off
    // its pointer fields, so the derived type has to be tested first.
    if (auto* pointer = dynamic_cast<engine::PointerEvent*>(&event)) {
      copy = std::make_shared<engine::PointerEvent>(*pointer);
    } else {
      copy = std::make_shared<engine::BaseEventData>(event);
    }
    // An empty callback is skipped, and the event then goes on as if there were no listener.
    if (callback) callback(copy);
    // The used mark is looked at once, straight after the callback. A script may keep the shared
    // copy, but calling Use() on it later has no effect on the engine's event, and other changes
    // to the copy are not carried back.
    if (copy->Used()) event.Use();
  });
  // The entry is moved in last, once its type and listener are set.
  t.triggers.push_back(std::move(entry));
}
// Empties the trigger's whole list, including entries that were not added through AddTrigger.
void ClearTriggers(engine::EventTrigger& t) { t.triggers.clear(); }

}  // namespace

std::vector<BindingTable> LayoutTables() {
  std::vector<BindingTable> out;
  // Has no members of its own here; it serves as the common script base of the groups below.
  out.push_back(Class<engine::LayoutGroup>("LayoutGroup", true).Base<engine::Component>().NoCtor().Build());
  out.push_back(Class<engine::HorizontalLayoutGroup>("HorizontalLayoutGroup", true)
                    .Base<engine::LayoutGroup>()
                    .NoCtor()
                    .Property<&HSpacing, &SetHSpacing>("spacing")
                    .Build());
  out.push_back(Class<engine::VerticalLayoutGroup>("VerticalLayoutGroup", true)
                    .Base<engine::LayoutGroup>()
                    .NoCtor()
                    .Property<&VSpacing, &SetVSpacing>("spacing")
                    .Build());
  // Spacing is a Vector2 here, with one value per axis, whereas the horizontal and vertical groups
  // use a single float under the same name.
  out.push_back(Class<engine::GridLayoutGroup>("GridLayoutGroup", true)
                    .Base<engine::LayoutGroup>()
                    .NoCtor()
                    .Property<&CellSize, &SetCellSize>("cellSize")
                    .Property<&GridSpacing, &SetGridSpacing>("spacing")
                    .Property<&ConstraintCount, &SetConstraintCount>("constraintCount")
                    .Build());
  out.push_back(Class<engine::ContentSizeFitter>("ContentSizeFitter", true)
                    .Base<engine::Component>()
                    .NoCtor()
                    .Property<&HorizontalFit>("horizontalFit")
                    .Property<&VerticalFit>("verticalFit")
                    .Build());
  out.push_back(Class<RebuilderApi>("LayoutRebuilder", true).NoCtor().Static<&Rebuild>("ForceRebuildLayoutImmediate")
                    .Static<&MarkRebuild>("MarkLayoutForRebuild")
                    .Build());
  // IsPointerOverGameObject is bound twice, without arguments and with a pointer id.
  out.push_back(Class<engine::EventSystem>("EventSystem", true)
                    .Base<engine::Component>()
                    .NoCtor()
                    .StaticProperty<&Current>("current")
                    .Property<&Selected, &SetSelected>("currentSelectedGameObject")
                    .Method<&SetSelected>("SetSelectedGameObject")
                    .Property<&AlreadySelecting>("alreadySelecting")
                    .Method<&IsPointerOver>("IsPointerOverGameObject")
                    .Method<&IsPointerOverId>("IsPointerOverGameObject")
                    .Build());
  out.push_back(Class<engine::EventTrigger>("EventTrigger", true)
                    .Base<engine::Component>()
                    .NoCtor()
                    .Property<&TriggerCount>("triggerCount")
                    .Method<&AddTrigger>("AddListener")
                    .Method<&ClearTriggers>("RemoveAllListeners")
                    .Build());
  return out;
}

}  // namespace binding::platform
