#pragma once
// Materials as data: a name and named colour properties. The main colour is
// the property kMainColor. Renderers hand out per-renderer copies (see
// renderer.h), so changing a copy leaves every other user of the original alone.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class Material final : public Object {
 public:
  static constexpr const char* kMainColor = "color";

  static std::shared_ptr<Material> Create(std::string name);
  // A copy with the same properties, marked as an instance.
  std::shared_ptr<Material> Clone() const;

  bool IsInstance() const { return instance_; }

  Color MainColor() const { return GetColor(kMainColor); }
  void SetMainColor(Color c) { SetColor(kMainColor, c); }
  // An unset property reads as white.
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, Color c);
  bool HasProperty(std::string_view property) const;
  std::vector<std::string> PropertyNames() const;

 private:
  explicit Material(std::string name) : Object(std::move(name)) {}
  std::map<std::string, Color, std::less<>> colors_;
  bool instance_ = false;
};

}  // namespace engine
