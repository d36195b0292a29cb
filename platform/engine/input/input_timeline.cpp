/*
 * Reads a strict JSON list of timed events and feeds them to the engine's input as frames pass.
 * Parse builds the whole list through ReadEvent, whose checks throw on the first fault, and turns
 * that into an error text. Play registers a source that calls FeedDue, which hands each due event
 * to Input or PointerInput and marks it in fed_ so that it goes out once. Nothing rewinds a
 * timeline: playing it again feeds only what remains.
 */
#include "platform/engine/input/input_timeline.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/frame_time.h"
#include "platform/engine/input/input.h"

namespace engine {
namespace {

using Json = nlohmann::json;

struct TimelineError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw TimelineError(where + ": " + what); }

PointerAction ReadPointerAction(const std::string& text, const std::string& where) {
  if (text == "down") return PointerAction::Down;
  if (text == "up") return PointerAction::Up;
  if (text == "move") return PointerAction::Move;
  Fail(where, "expected \"down\", \"up\" or \"move\"");
}

Vector2 ReadPosition(const Json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) Fail(where, "expected [x, y]");
  const double x = v[0].get<double>(), y = v[1].get<double>();
  // The range is tested on the doubles, before narrowing, so the casts to float below cannot
  // overflow.
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e7 || std::fabs(y) > 1e7) {
    Fail(where, "expected screen pixels");
  }
  return {static_cast<float>(x), static_cast<float>(y)};
}

TimedInput ReadEvent(const Json& e, const std::string& where) {
  if (!e.is_object()) Fail(where, "an event must be an object");
  TimedInput out;
  std::optional<std::string> action;
  // Presence is tracked apart from the values, because a default pointer id or position looks the
  // same as one given in the text.
  bool hasPosition = false, hasPointer = false;
  // Members may come in any order, so the loop checks each value by itself; rules that span
  // several members wait until after it.
  for (const auto& [key, v] : e.items()) {
    const std::string at = where + "." + key;
    if (key == "frame") {
      if (!v.is_number_integer() || v.get<int64_t>() < 1) Fail(at, "expected a frame number from 1");
      out.frame = v.get<int64_t>();
    } else if (key == "seconds") {
      if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0) {
        Fail(at, "expected seconds from 0");
      }
      out.seconds = v.get<double>();
    } else if (key == "pointer") {
      if (!v.is_number_integer() || v.get<int64_t>() < kMouseMiddleId || v.get<int64_t>() > 255) {
        Fail(at, "expected a pointer id (-3..-1 mouse buttons, 0.. touches)");
      }
      out.pointer.pointerId = v.get<int>();
      hasPointer = true;
    } else if (key == "position") {
      out.pointer.position = ReadPosition(v, at);
      hasPosition = true;
    } else if (key == "key") {
      if (!v.is_string() || v.get_ref<const std::string&>().empty()) Fail(at, "expected a key name");
      out.key = v.get<std::string>();
      out.isKey = true;
    } else if (key == "text") {
      if (!v.is_string() || v.get_ref<const std::string&>().empty()) Fail(at, "expected a non-empty text");
      out.text = v.get<std::string>();
      out.isText = true;
    } else if (key == "action") {
      if (!v.is_string()) Fail(at, "expected a text");
      action = v.get<std::string>();
    } else {
      Fail(at, "unknown event member");
    }
  }
  // Equal flags mean that both times were given or neither was, and both cases fail.
  if (out.frame.has_value() == out.seconds.has_value()) Fail(where, "needs exactly one of \"frame\" and \"seconds\"");
  if (out.isText) {
    if (out.isKey || hasPointer || hasPosition || action) Fail(where, "a text event has only its time and \"text\"");
    return out;
  }
  if (!action) Fail(where, "needs an \"action\"");
  if (out.isKey) {
    if (hasPointer || hasPosition) Fail(where, "a key event has no pointer or position");
    // Keys accept a narrower set than pointers: "move" passes ReadPointerAction but is refused
    // here.
    if (*action != "down" && *action != "up") Fail(where + ".action", "expected \"down\" or \"up\"");
    out.keyDown = *action == "down";
  } else {
    out.pointer.action = ReadPointerAction(*action, where + ".action");
    if (!hasPosition) Fail(where, "a pointer event needs a \"position\"");
  }
  return out;
}

}  // namespace

std::optional<InputTimeline> InputTimeline::Parse(std::string_view jsonText, std::string* error) {
  // Both kinds of exception end here as nullopt. The list is a local, so a fault in the third
  // event discards the first two as well. An object without "events" is accepted and gives an
  // empty timeline.
  try {
    const Json doc = Json::parse(jsonText);
    if (!doc.is_object()) Fail("top level", "expected {\"events\": [...]}");
    InputTimeline out;
    for (const auto& [key, v] : doc.items()) {
      if (key != "events") Fail(key, "unknown member");
      if (!v.is_array()) Fail(key, "must be an array");
      for (size_t i = 0; i < v.size(); ++i) out.events_.push_back(ReadEvent(v[i], "events[" + std::to_string(i) + "]"));
    }
    // One flag per event at the same index; FeedDue and Remaining rely on the two lists having
    // equal length.
    out.fed_.assign(out.events_.size(), false);
    return out;
  } catch (const Json::exception& e) {
    if (error) *error = std::string("malformed JSON: ") + e.what();
  } catch (const TimelineError& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

size_t InputTimeline::Remaining() const {
  size_t n = 0;
  for (bool f : fed_) n += f ? 0 : 1;
  return n;
}

void InputTimeline::FeedDue() {
  const int64_t frame = FrameTime::FrameCount();
  const double now = FrameTime::UnscaledTimeAsDouble();
  for (size_t i = 0; i < events_.size(); ++i) {
    if (fed_[i]) continue;
    const TimedInput& e = events_[i];
    // Comparing with >= means an event whose point has already passed is fed at the next call, not
    // lost. The 1e-9 absorbs rounding in summed deltas: ten frames of 0.1 add up to
    // 0.9999999999999999, which would otherwise miss an event at 1.0 by a frame.
    const bool due = e.frame ? frame >= *e.frame : now + 1e-9 >= *e.seconds;
    if (!due) continue;
    // Marked before it is handed over, so an event whose delivery throws is not repeated every
    // frame.
    fed_[i] = true;
    if (e.isText) {
      Input::AddInputText(e.text);
    } else if (e.isKey) {
      Input::SetKey(e.key, e.keyDown);
    } else {
      PointerInput::Inject(e.pointer);
    }
  }
}

void InputTimeline::Play(std::shared_ptr<InputTimeline> timeline) {
  PointerInput::EnsureInstalled();
  if (!timeline) {
    // A null timeline stops playback by removing whatever source is set, even one that Play did
    // not install.
    Input::SetSource(nullptr);
    return;
  }
  // The lambda holds a share of the timeline, so it lives as long as it is the source, even if the
  // caller drops its own pointer.
  Input::SetSource([timeline] { timeline->FeedDue(); });
}

}  // namespace engine
