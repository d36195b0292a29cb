#pragma once
// Named actions of engine objects, the calls an event's persistent listeners
// make (the listeners a scene description authors; ui_event.h). A type
// declares each action once, by name:
//
//   EventActions::Register<UIButtonAudio>("Play", &UIButtonAudio::Play);
//   EventActions::Register<SceneObject, bool>("SetActive", &SceneObject::SetActive);
//
// An action takes nothing or one fixed argument (bool, integer, float,
// string) that the listener carries. The same name may be declared by
// several types; a target takes the first declaration its class fits.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component_registry.h"
#include "platform/engine/object.h"

namespace engine {

class EventActions {
 public:
  using Call = std::function<void(Object& target)>;

  template <class T>
  static void Register(std::string name, void (T::*method)()) {
    Add({std::move(name), &Fits<T>, [method](const nlohmann::json& argument) -> Call {
           if (!argument.is_null()) throw FieldError("the action takes no argument");
           return [method](Object& o) { (dynamic_cast<T&>(o).*method)(); };
         }});
  }
  template <class T, class A>
  static void Register(std::string name, void (T::*method)(A)) {
    using V = std::remove_cvref_t<A>;
    Add({std::move(name), &Fits<T>, [method](const nlohmann::json& argument) -> Call {
           if (argument.is_null()) throw FieldError("the action needs an \"argument\"");
           V value = ReadField<V>(argument);
           return [method, value](Object& o) { (dynamic_cast<T&>(o).*method)(value); };
         }});
  }

  // The call of `name` on target with its argument (null: none). Throws
  // FieldError when the target's class has no such action or the argument
  // does not fit it.
  static Call Bind(const Object& target, std::string_view name, const nlohmann::json& argument);
  static bool Has(const Object& target, std::string_view name);

 private:
  struct Entry {
    std::string name;
    bool (*fits)(const Object&);
    std::function<Call(const nlohmann::json&)> make;
  };
  template <class T>
  static bool Fits(const Object& o) {
    return dynamic_cast<const T*>(&o) != nullptr;
  }
  static std::vector<Entry>& Entries();
  static void Add(Entry entry);
  static const Entry* Find(const Object& target, std::string_view name);
};

}  // namespace engine
