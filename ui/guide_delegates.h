#pragma once
// The callbacks the guide's simulated click asks (MouseSimulator.SendClickEvent):
// whether a click stays on the blocker or may reach an object under it, and
// whether it may pass through at all.
#include <functional>
#include <string>

#include "platform/engine/ui/event_data.h"

using DelegateClickCheck = std::function<bool(engine::PointerEvent* pointData, std::string goName, bool bPenetrate)>;
using DelegatePenetrateCheck = std::function<bool(engine::PointerEvent* pointData)>;
