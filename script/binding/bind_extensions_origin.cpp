// TransformExtensionOrigin for the scripts: every member static and taking
// the transform first. Layer save tables cross as plain script objects
// (instance id -> layer) that the members read and write back.
#include <map>
#include <string>

#include "platform/engine/render/particle_system.h"
#include "runtime/extensions/transform_extension_origin.h"
#include "script/binding/bind_extensions_support.h"
#include "script/binding/class_builder.h"

namespace binding::extlib {

namespace {

using T = TransformExtensionOrigin;
using engine::Transform;
using engine::Vector3;

// Exposes the transform helpers to scripts, most of them bound directly by member pointer.
// Overloaded members go through this macro, whose cast picks the overload with exactly the given
// parameter list. The two members that use a layer table need wrappers, since a script object is
// not a C++ map: ReadLayerTable copies the object into a map, the member works on that copy, and
// WriteLayerTable copies entries back when the member is meant to save. A missing table travels as
// an empty optional and reaches the member as a null pointer.
#define TEO(ret, name, ...) static_cast<ret (*)(__VA_ARGS__)>(&T::name)

// A layer table: null, or an object whose own keys are instance ids and
// whose values are layers. Keys or values that are not integers are refused.
std::optional<T::LayerTable> ReadLayerTable(v8::Local<v8::Value> value) {
  // Null and undefined mean "no table", which is kept apart from an empty object: the latter
  // yields a table with no entries.
  if (value->IsNullOrUndefined()) return std::nullopt;
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  auto context = isolate->GetCurrentContext();
  if (!value->IsObject()) throw runtime::ArgumentError("a layer table is an object of instance ids to layers");
  auto object = value.As<v8::Object>();
  v8::Local<v8::Array> keys;
  // Lists own enumerable properties and skips symbols, so nothing inherited from a prototype is
  // taken for an id. An empty result means that script code threw, for instance in a proxy trap,
  // and ScriptThrew passes that on.
  if (!object->GetOwnPropertyNames(context).ToLocal(&keys)) throw ScriptThrew{};
  T::LayerTable table;
  for (uint32_t i = 0; i < keys->Length(); ++i) {
    v8::Local<v8::Value> key, layer;
    // Reading a property can run a getter, so each read may fail with a script exception.
    if (!keys->Get(context, i).ToLocal(&key) || !object->Get(context, key).ToLocal(&layer)) throw ScriptThrew{};
    v8::Local<v8::Number> id;
    // Property names may arrive as text, since a name such as "-12" is not an array index; the
    // conversion turns it into the number -12.
    if (!key->ToNumber(context).ToLocal(&id)) throw ScriptThrew{};
    // A name like "abc" has become NaN by now and "1.5" a fraction, so neither passes as an int32.
    // Layers get no conversion: the number 5 is accepted, the text "5" is refused.
    if (!v8::Local<v8::Value>(id)->IsInt32() || !layer->IsInt32()) {
      throw runtime::ArgumentError("a layer table holds integer ids and layers");
    }
    // Names that read as the same number, such as 7 and "7.0", share one entry, and the one listed
    // later wins.
    table[id.As<v8::Int32>()->Value()] = layer.As<v8::Int32>()->Value();
  }
  return table;
}

// Expects a value that ReadLayerTable has already accepted as an object, because the cast below
// does not check. It only sets entries: a property whose id is no longer in the table stays on the
// script's object.
void WriteLayerTable(v8::Local<v8::Value> value, const T::LayerTable& table) {
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  auto context = isolate->GetCurrentContext();
  auto object = value.As<v8::Object>();
  for (const auto& [id, layer] : table) {
    // A setter or proxy may throw here; entries written before that remain on the object.
    if (object->Set(context, id, v8::Integer::New(isolate, layer)).IsNothing()) throw ScriptThrew{};
  }
}

// The script's object is touched only after the member returns, so an exception from the member
// leaves it as it was.
void SetLayerAndSaveDic(Transform* tran, int layer, v8::Local<v8::Value> layerDic) {
  auto table = ReadLayerTable(layerDic);
  // Points into the local optional, so the member fills this function's copy and the pointer is
  // good only during the call.
  T::SetLayerAndSaveDic(tran, layer, table ? &*table : nullptr);
  if (table) WriteLayerTable(layerDic, *table);
}

// Reads the table without writing it back: the script's object stays as it is, whatever the member
// does with the copy.
void SetLayerByDic(Transform* tran, v8::Local<v8::Value> layerDic) {
  auto table = ReadLayerTable(layerDic);
  T::SetLayerByDic(tran, table ? &*table : nullptr);
}

}  // namespace

BindingTable TransformExtensionOriginTable() {
  // GetHierarchyPath and getHierarchyPath are separate entries, as script names are
  // case-sensitive. The three SetLayer forms take a layer name, two integers, or a layer with a
  // filter and an action. GetDuration is the one name listed for particle-system handles.
  return Class<TransformExtensionOrigin>("TransformExtensionOrigin")
      .NoCtor()
      .Static<&T::setX>("setX")
      .Static<&T::setY>("setY")
      .Static<&T::setZ>("setZ")
      .Static<&T::setXY>("setXY")
      .Static<&T::setYZ>("setYZ")
      .Static<&T::setXZ>("setXZ")
      .Static<&T::translateX>("translateX")
      .Static<&T::translateY>("translateY")
      .Static<&T::translateZ>("translateZ")
      .Static<&T::translateXY>("translateXY")
      .Static<&T::translateXZ>("translateXZ")
      .Static<&T::translateYZ>("translateYZ")
      .Static<&T::resetPosition>("resetPosition")
      .Static<&T::setLocalX>("setLocalX")
      .Static<&T::setLocalY>("setLocalY")
      .Static<&T::setLocalZ>("setLocalZ")
      .Static<&T::setLocalXY>("setLocalXY")
      .Static<&T::setLocalYZ>("setLocalYZ")
      .Static<&T::setLocalXZ>("setLocalXZ")
      .Static<&T::setLocajsw>("setLocajsw")
      .Static<&T::translateLocal>("translateLocal")
      .Static<&T::translateLocalX>("translateLocalX")
      .Static<&T::translateLocalY>("translateLocalY")
      .Static<&T::translateLocalZ>("translateLocalZ")
      .Static<&T::translateLocalXY>("translateLocalXY")
      .Static<&T::translateLocalYZ>("translateLocalYZ")
      .Static<&T::translateLocajsw>("translateLocajsw")
      .Static<&T::resetLocalPosition>("resetLocalPosition")
      .Static<&T::setScaleX>("setScaleX")
      .Static<&T::setScaleY>("setScaleY")
      .Static<&T::setScaleZ>("setScaleZ")
      .Static<&T::setScaleXY>("setScaleXY")
      .Static<&T::setScaleYZ>("setScaleYZ")
      .Static<&T::setScaleXZ>("setScaleXZ")
      .Static<&T::setScaleXYZ>("setScaleXYZ")
      .Static<&T::resetScale>("resetScale")
      .Static<&T::scaleX>("scaleX")
      .Static<&T::scaleY>("scaleY")
      .Static<&T::scaleZ>("scaleZ")
      .Static<&T::scaleXY>("scaleXY")
      .Static<&T::scaleYZ>("scaleYZ")
      .Static<&T::scaleXZ>("scaleXZ")
      .Static<&T::scaleXYZ>("scaleXYZ")
      .Static<&T::flipX>("flipX")
      .Static<&T::flipY>("flipY")
      .Static<&T::flipZ>("flipZ")
      .Static<&T::flipXY>("flipXY")
      .Static<&T::flipYZ>("flipYZ")
      .Static<&T::flipXZ>("flipXZ")
      .Static<&T::flipXYZ>("flipXYZ")
      .Static<&T::resetFilpXYZ>("resetFilpXYZ")
      .Static<&T::setRotation>("setRotation")
      .Static<&T::setRotationX>("setRotationX")
      .Static<&T::setRotationY>("setRotationY")
      .Static<&T::setRotationZ>("setRotationZ")
      .Static<&T::setLocalRotation>("setLocalRotation")
      .Static<&T::setLocalRotationX>("setLocalRotationX")
      .Static<&T::setLocalRotationY>("setLocalRotationY")
      .Static<&T::setLocalRotationZ>("setLocalRotationZ")
      .Static<&T::rotateX>("rotateX")
      .Static<&T::rotateY>("rotateY")
      .Static<&T::rotateZ>("rotateZ")
      .Static<&T::ResetTransfrom>("ResetTransfrom")
      .Static<&T::resetLocal>("resetLocal")
      .Static<&T::resetGlobal>("resetGlobal")
      .Static<TEO(void, ResetParent, Transform*, Transform*)>("ResetParent")
      .Static<TEO(void, ResetParent, Transform*, Transform*, Vector3)>("ResetParent")
      .Static<&T::getChilds>("getChilds")
      .Static<&T::GetHierarchyPath>("GetHierarchyPath")
      .Static<&T::getHierarchyPath>("getHierarchyPath")
      .Static<TEO(void, SetLayer, Transform*, std::string_view)>("SetLayer")
      .Static<TEO(void, SetLayer, Transform*, int, int)>("SetLayer")
      .Static<TEO(void, SetLayer, Transform*, int, const T::NodeFilter&, const T::NodeAction&)>("SetLayer")
      .Static<&SetLayerAndSaveDic>("SetLayerAndSaveDic")
      .Static<&SetLayerByDic>("SetLayerByDic")
      .Static<&T::SetRenderLayer>("SetRenderLayer")
      .Static<&T::Dispose>("Dispose")
      .Static<&T::DisposeChildren>("DisposeChildren")
      .Static<&T::ParticleSystemLength>("ParticleSystemLength")
      .Static<&T::GetDuration>("GetDuration")
      .OnHandles<Transform>({}, {"GetDuration"})
      .OnHandles<engine::ParticleSystem>({"GetDuration"})
      .Build();
}

}  // namespace binding::extlib
