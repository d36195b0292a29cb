/*
 * Keeps a material's colours in an ordered map keyed by property name, where reads never insert
 * and a clone owns a separate map.
 */
#include "platform/engine/render/material.h"

namespace engine {

std::shared_ptr<Material> Material::Create(std::string name) {
  return std::shared_ptr<Material>(new Material(std::move(name)));
}

std::shared_ptr<Material> Material::Clone() const {
  std::shared_ptr<Material> copy(new Material(Name()));
  copy->colors_ = colors_;
  copy->instance_ = true;
  return copy;
}

Color Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::White() : it->second;
}

void Material::SetColor(std::string_view property, Color c) {
  // The map's transparent comparator takes the string_view as it is, so a std::string is built
  // only when the property is new.
  auto it = colors_.find(property);
  if (it == colors_.end()) {
    colors_.emplace(std::string(property), c);
  } else {
    it->second = c;
  }
}

bool Material::HasProperty(std::string_view property) const { return colors_.find(property) != colors_.end(); }

std::vector<std::string> Material::PropertyNames() const {
  std::vector<std::string> out;
  for (const auto& [name, c] : colors_) out.push_back(name);
  return out;
}

}  // namespace engine
