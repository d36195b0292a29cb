#pragma once
// Named arguments authored on a template for the script that drives it:
// text values and engine-object values, looked up by name (first match).
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

struct ValueBind {
  std::string name;
  std::string value;
};

struct ObjectBind {
  std::string name;
  engine::Ref<engine::Object> value;
};

class ArgsBinder : public engine::Component {
 public:
  ArgsBinder() : engine::Component(engine::StepMask::None) {}

  std::vector<ValueBind> ValueArgs;
  std::vector<ObjectBind> ObjectArgs;

  // The value of the first entry of that name, else defaultValue (which may
  // be missing: the scripts may pass null).
  std::optional<std::string> GetArgValue(const std::string& name, std::optional<std::string> defaultValue) const;
  int GetArgCount() const { return static_cast<int>(ValueArgs.size()); }
  // The object of the first entry of that name, else null.
  engine::Object* GetObjectArgValue(const std::string& name) const;
  int GetObjectArgCount() const { return static_cast<int>(ObjectArgs.size()); }
};
