/*
 * Turns input set at any moment into per-frame state with edges. Button, key and text setters
 * write only pending values; Latch, run as a pre-frame hook, calls the optional source, then
 * shifts current state to previous and pending to current. The button and key getters read those
 * latched copies, so their answers hold still between latches. The mouse position skips the latch
 * and is visible at once.
 */
#include "platform/engine/input/input.h"

#include <map>
#include <set>

#include "platform/engine/engine.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/frame_driver.h"

namespace engine {
namespace {

struct InputState {
  bool installed = false;
  bool simulateMouse = true;
  std::function<void()> source;
  Vector2 mouse;
  // Pending state holds only the last value set, so a press and release both made between two
  // latches leave it false and no edge appears.
  bool set[Input::kMouseButtons] = {};
  bool now[Input::kMouseButtons] = {};
  bool before[Input::kMouseButtons] = {};
  std::set<std::string, std::less<>> keysSet, keysNow, keysBefore;
  std::string textSet, textNow;
};

InputState& State() {
  // Allocated once and never freed, so code that runs during program exit can still use it.
  static auto* s = new InputState();
  return *s;
}

void Latch() {
  auto& s = State();
  if (s.source) {
    auto source = s.source;  // it may replace itself
    try {
      source();
    } catch (const std::exception& e) {
      EngineLog::Exception(e);  // the latch still runs
    }
  }
  for (int i = 0; i < Input::kMouseButtons; ++i) {
    // The old value must be saved before the next line overwrites it. With set held true, the
    // first latch gives before false and now true (down); the second gives both true (held, no
    // edge).
    s.before[i] = s.now[i];
    s.now[i] = s.set[i];
  }
  s.keysBefore = std::move(s.keysNow);
  // Copied, while the text below is moved out: a held key must stay down until it is released, but
  // typed text counts for one frame.
  s.keysNow = s.keysSet;
  s.textNow = std::move(s.textSet);
  s.textSet.clear();
}

bool Valid(int button) { return button >= 0 && button < Input::kMouseButtons; }

const bool kResetRegistered = [] {
  // This clears the installed flag and the source as well, so the next setter that calls
  // EnsureInstalled adds the hook again.
  AddResetStep([] { State() = InputState{}; });
  return true;
}();

}  // namespace

void Input::EnsureInstalled() {
  auto& s = State();
  if (s.installed) return;
  s.installed = true;
  FrameDriver::AddPreFrameHook(Latch);
}

bool Input::SimulateMouseWithTouches() { return State().simulateMouse; }
void Input::SetSimulateMouseWithTouches(bool on) { State().simulateMouse = on; }

void Input::SetSource(std::function<void()> source) {
  EnsureInstalled();
  State().source = std::move(source);
}

Vector2 Input::MousePosition() { return State().mouse; }
void Input::SetMousePosition(Vector2 screen) { State().mouse = screen; }

bool Input::GetMouseButton(int b) { return Valid(b) && State().now[b]; }
bool Input::GetMouseButtonDown(int b) { return Valid(b) && State().now[b] && !State().before[b]; }
bool Input::GetMouseButtonUp(int b) { return Valid(b) && !State().now[b] && State().before[b]; }

void Input::SetMouseButton(int b, bool pressed) {
  if (!Valid(b)) return;
  EnsureInstalled();
  State().set[b] = pressed;
}

bool Input::GetKey(std::string_view name) { return State().keysNow.count(name) > 0; }
bool Input::GetKeyDown(std::string_view name) {
  return State().keysNow.count(name) > 0 && State().keysBefore.count(name) == 0;
}
bool Input::GetKeyUp(std::string_view name) {
  return State().keysNow.count(name) == 0 && State().keysBefore.count(name) > 0;
}

const std::string& Input::InputString() { return State().textNow; }

void Input::AddInputText(std::string_view utf8) {
  EnsureInstalled();
  State().textSet.append(utf8);
}

void Input::SetKey(std::string_view name, bool pressed) {
  EnsureInstalled();
  auto& keys = State().keysSet;
  if (pressed) {
    keys.emplace(name);
  } else if (auto it = keys.find(name); it != keys.end()) {
    keys.erase(it);
  }
}

}  // namespace engine
