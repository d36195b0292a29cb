#pragma once
// Teaches the script utility library's drag pass-through which objects are
// long-press buttons (QuorvExtention::SetLongPressHooks): a drag handed on
// from a covering element ends their presses.
namespace ui {
void InstallLongPressHooks();
}
