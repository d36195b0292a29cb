/*
 * Holds the process-wide screen size, its pixel buffer and the callbacks run around a resize.
 * SetSize() calls the listeners but leaves the buffer alone; Surface() makes it fit when next
 * asked. A reset step registered at program start goes through SetSize() too, so listeners also
 * hear a reset that changes the size.
 */
#include "platform/engine/render/screen.h"

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/engine_log.h"

namespace engine {
namespace {

struct ScreenState {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  std::vector<std::pair<std::function<void()>, std::function<void()>>> listeners;
  std::vector<Color32> pixels;
};

ScreenState& State() {
  static auto* s = new ScreenState();
  return *s;
}

const bool kResetRegistered = [] {
  AddResetStep([] {
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    // Dropped separately, since SetSize() returns early when the size is already the default and
    // the old picture would survive the reset.
    State().pixels = {};
  });
  return true;
}();

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
Vector2 Screen::Size() { return {static_cast<float>(State().width), static_cast<float>(State().height)}; }

void Screen::SetSize(int width, int height) {
  if (width < 1 || height < 1) {
    EngineLog::Error("screen size must be at least 1x1, got " + std::to_string(width) + "x" +
                     std::to_string(height));
    return;
  }
  auto& s = State();
  if (s.width == width && s.height == height) return;
  // Iterates over a copy, so a listener may add another one without invalidating the loop; the
  // newcomer first hears the next change.
  auto listeners = s.listeners;
  auto run = [](const std::function<void()>& f) {
    try {
      if (f) f();
    } catch (const std::exception& e) {
      EngineLog::Exception(e);
    }
  };
  for (auto& l : listeners) run(l.first);
  s.width = width;
  s.height = height;
  for (auto& l : listeners) run(l.second);
}

PixelSurface Screen::Surface() {
  auto& s = State();
  const size_t count = static_cast<size_t>(s.width) * s.height;
  if (s.pixels.size() != count) s.pixels.assign(count, Color32(0, 0, 0, 0));
  return {s.width, s.height, s.pixels.data()};
}

void Screen::AddSizeListener(std::function<void()> before, std::function<void()> after) {
  State().listeners.emplace_back(std::move(before), std::move(after));
}

}  // namespace engine
