/*
 * Keeps one process-wide index of declared script classes and answers lookups by script name, C++
 * type and nearest bound class. Declare fills the index, so a class is found only once it is
 * declared. NearestBound stores its answers there until the next Declare drops them, while Depth
 * and IsA walk the base_ chain instead.
 */
#include "script/binding/class_info.h"

#include <unordered_map>

namespace binding {

namespace {
struct Index {
  std::unordered_map<std::string, const ClassInfo*> byName;
  std::unordered_map<std::type_index, const ClassInfo*> byType;
  // Answers of NearestBound for unbound dynamic types (null: none bound).
  std::unordered_map<std::type_index, const ClassInfo*> nearest;
};
Index& TheIndex() {
  // Allocated once and not deleted, so lookups still work while other statics are being destroyed.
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

const ClassInfo* ClassInfo::NearestBound(const engine::Object& object) {
  std::type_index type(typeid(object));
  if (const ClassInfo* exact = ByType(type)) return exact;
  auto& index = TheIndex();
  if (auto it = index.nearest.find(type); it != index.nearest.end()) return it->second;
  const ClassInfo* best = nullptr;
  if (const auto* component = dynamic_cast<const engine::Component*>(&object)) {
    for (const auto& [declared, cls] : index.byType) {
      // The greater depth wins: a match with two bound bases above it replaces one with a single
      // base.
      if (cls->MatchesComponent(*component) && (!best || cls->Depth() > best->Depth())) best = cls;
    }
  }
  // Null is stored too, so an unbound type is searched for once.
  index.nearest[type] = best;
  return best;
}

int ClassInfo::Depth() const {
  int depth = 0;
  for (const ClassInfo* c = base_; c; c = c->base_) ++depth;
  return depth;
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
  // emplace leaves a taken short name with its first holder: after A.Text, declaring B.Text adds
  // only the full name.
  if (dot != std::string::npos) index.byName.emplace(name_.substr(dot + 1), this);
  index.byType[type_] = this;
  // A newly bound class may be nearer than an earlier answer.
  index.nearest.clear();
}

}  // namespace binding
