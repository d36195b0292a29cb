// TransformExtensionOrigin: hierarchy walks, layers and disposal.
#include "platform/engine/scene_object.h"
#include "runtime/extensions/game_object_extends.h"
#include "runtime/extensions/transform_extension_origin.h"

using engine::SceneObject;
using engine::Transform;

namespace {

// Returns the checked pointer, so the check fits inside an expression and raises before a walk or
// disposal begins.
Transform* T(Transform* t) { return extensions::Require(t, "transform"); }

// Each node before its children, inactive ones included.
template <class Visit>
void Walk(Transform* node, const Visit& visit) {
  // The visitor's result is not used and the walk always continues, so a visitor that returns
  // early skips its own node but not the children.
  node->GetSceneObject()->WalkSubtree([&](engine::SceneObject* o) {
    visit(o->Transform());
    return engine::SceneObject::WalkStep::Continue;
  });
}

// The active descendants (not node itself), each before its children.
void CollectActive(Transform* node, std::vector<Transform*>& out) {
  engine::SceneObject* top = node->GetSceneObject();
  top->WalkSubtree([&](engine::SceneObject* o) {
    // The top is passed over without an active test, because getChilds has already put it in the
    // list.
    if (o == top) return engine::SceneObject::WalkStep::Continue;
    if (!o->ActiveInHierarchy()) return engine::SceneObject::WalkStep::SkipChildren;
    out.push_back(o->Transform());
    return engine::SceneObject::WalkStep::Continue;
  });
}

// Saving and restoring must build the key the same way, narrowed to the table's int, or
// SetLayerByDic would not find the saved entries.
int KeyOf(const Transform* node) { return static_cast<int>(node->InstanceId()); }

}  // namespace

using TEO = TransformExtensionOrigin;

std::vector<Transform*> TEO::getChilds(Transform* t) {
  // The check runs while the list is built, before CollectActive uses the pointer. The transform
  // itself is listed even when it is inactive.
  std::vector<Transform*> out{T(t)};
  CollectActive(t, out);
  return out;
}

std::string TEO::GetHierarchyPath(Transform* tran) { return GameObjectExtends::GetHierarchyPath(T(tran)->GetSceneObject()); }

void TEO::SetLayer(Transform* tran, std::string_view layerName) {
  SetLayer(tran, engine::LayerNames::IndexOf(layerName), nullptr, nullptr);
}

void TEO::SetLayer(Transform* tran, int layer, const NodeFilter& filter, const NodeAction& doSomething) {
  Walk(T(tran), [&](Transform* node) {
    if (filter && !filter(node)) return;
    node->GetSceneObject()->SetLayer(layer);
    // Runs after the node has its new layer and before its children are visited, so the action
    // sees the new value.
    if (doSomething) doSomething(node);
  });
}

void TEO::SetLayer(Transform* tran, int layer, int ignoreLayer) {
  // Compares the layer the node has on arrival. With layer 8 and ignoreLayer 5, a node on 5 stays
  // there while its child on 0 becomes 8.
  SetLayer(tran, layer, [ignoreLayer](Transform* node) { return node->GetSceneObject()->Layer() != ignoreLayer; },
           nullptr);
}

void TEO::SetLayerAndSaveDic(Transform* tran, int layer, LayerTable* layerDic) {
  Walk(T(tran), [&](Transform* node) {
    SceneObject* go = node->GetSceneObject();
    // Must come before SetLayer, or the new layer would be saved. A node on 3 that is set to 8 and
    // later to 9 with the same table still has 3 saved. Without a table the layers are set but not
    // recorded.
    if (layerDic) layerDic->try_emplace(KeyOf(node), go->Layer());
    go->SetLayer(layer);
  });
}

void TEO::SetLayerByDic(Transform* tran, const LayerTable* layerDic) {
  Walk(T(tran), [&](Transform* node) {
    if (!layerDic) return;
    auto it = layerDic->find(KeyOf(node));
    if (it != layerDic->end()) node->GetSceneObject()->SetLayer(it->second);
  });
}

void TEO::Dispose(Transform* trans) { GameObjectExtends::Dispose(T(trans)->GetSceneObject()); }

void TEO::DisposeChildren(Transform* tran) { GameObjectExtends::DisposeChildren(T(tran)->GetSceneObject()); }
