#include "script/binding/class_info.h"

#include <unordered_map>

namespace binding {

namespace {
struct Index {
  std::unordered_map<std::string, const ClassInfo*> byName;
  std::unordered_map<std::type_index, const ClassInfo*> byType;
};
Index& TheIndex() {
  static auto* index = new Index();
  return *index;
}
}  // namespace

const ClassInfo* ClassInfo::ByName(std::string_view name) {
  auto& map = TheIndex().byName;
  auto it = map.find(std::string(name));
  return it == map.end() ? nullptr : it->second;
}

const ClassInfo* ClassInfo::ByType(std::type_index type) {
  auto& map = TheIndex().byType;
  auto it = map.find(type);
  return it == map.end() ? nullptr : it->second;
}

bool ClassInfo::IsA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base_) {
    if (c == &other) return true;
  }
  return false;
}

void ClassInfo::Declare(std::string name, const BindingTable* table) {
  name_ = std::move(name);
  table_ = table;
  auto& index = TheIndex();
  index.byName[name_] = this;
  auto dot = name_.rfind('.');
  if (dot != std::string::npos) index.byName.emplace(name_.substr(dot + 1), this);
  index.byType[type_] = this;
}

}  // namespace binding
