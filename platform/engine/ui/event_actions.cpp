/*
 * Keeps the process-wide table of named actions and turns the listeners of a scene description
 * into ready calls. ReadPersistentCalls checks each JSON item, resolves its target and has Bind
 * find the matching entry, whose maker converts the argument. A wrong name or argument therefore
 * fails while the description is read, not when the event fires.
 */
#include "platform/engine/ui/event_actions.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/ui_event.h"

namespace engine {

std::vector<EventActions::Entry>& EventActions::Entries() {
  static auto* entries = [] {
    auto* list = new std::vector<Entry>();
    // The scene object's own actions, declared here so every description can use them.
    list->push_back({"SetActive", &Fits<SceneObject>, [](const nlohmann::json& argument) -> Call {
                       // Converted once, at binding; the returned call carries the plain bool and
                       // never sees the JSON again.
                       const bool on = ReadField<bool>(argument);
                       return [on](Object& o) { dynamic_cast<SceneObject&>(o).SetActive(on); };
                     }});
    return list;
  }();
  return *entries;
}

void EventActions::Add(Entry entry) {
  auto& entries = Entries();
  // A type declaring a name again replaces its earlier declaration.
  for (Entry& e : entries) {
    // Fits is instantiated per type, so equal pointers mean the same type. Replacing in place also
    // keeps the entry's rank in Find, where the earliest match wins.
    if (e.name == entry.name && e.fits == entry.fits) {
      e = std::move(entry);
      return;
    }
  }
  entries.push_back(std::move(entry));
}

const EventActions::Entry* EventActions::Find(const Object& target, std::string_view name) {
  for (const Entry& e : Entries()) {
    if (e.name == name && e.fits(target)) return &e;
  }
  return nullptr;
}

bool EventActions::Has(const Object& target, std::string_view name) { return Find(target, name) != nullptr; }

EventActions::Call EventActions::Bind(const Object& target, std::string_view name, const nlohmann::json& argument) {
  const Entry* e = Find(target, name);
  if (!e) throw FieldError("\"" + target.Name() + "\" has no action \"" + std::string(name) + "\"");
  return e->make(argument);
}

std::vector<PersistentCall> ReadPersistentCalls(const nlohmann::json& v) {
  if (!v.is_array()) throw FieldError("expected an array of listeners");
  std::vector<PersistentCall> out;
  for (const auto& item : v) {
    if (!item.is_object() || !item.contains("target") || !item.contains("method")) {
      throw FieldError("a listener needs a \"target\" and a \"method\"");
    }
    // Strict on purpose of the format: a misspelt "arguments" throws here instead of leaving the
    // listener without its argument.
    for (const auto& [key, value] : item.items()) {
      if (key != "target" && key != "method" && key != "argument") throw FieldError("unknown listener member \"" + key + "\"");
    }
    Ref<Object> target = ReadField<Ref<Object>>(item.at("target"));
    if (!target) throw FieldError("a listener's target is null");
    std::string method = ReadField<std::string>(item.at("method"));
    // A missing argument becomes JSON null, which the makers read as "none given".
    nlohmann::json argument = item.contains("argument") ? item.at("argument") : nlohmann::json();
    EventActions::Call call = EventActions::Bind(*target, method, argument);
    out.push_back({target, std::move(method), std::move(argument), std::move(call)});
  }
  return out;
}

}  // namespace engine
