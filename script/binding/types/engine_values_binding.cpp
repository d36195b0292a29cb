// Engine values as script objects of their own: vectors, quaternions,
// colours and rectangles, with their number fields and a few helpers.
#include "platform/engine/math.h"
#include "script/binding/class_builder.h"
#include "script/binding/types/tables.h"

namespace binding::types {

using engine::Color;
using engine::Quaternion;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {
// The wrappers down to RectContains that take a value first are bound with Method, where that
// first parameter stands for the script object the member is called on.
float Magnitude2(const Vector2& v) { return v.Magnitude(); }
Vector2 Normalized2(const Vector2& v) { return v.Normalized(); }
float Magnitude3(const Vector3& v) { return v.Magnitude(); }
Vector3 Normalized3(const Vector3& v) { return v.Normalized(); }
Quaternion Euler(float x, float y, float z) { return Quaternion::Euler(x, y, z); }
Quaternion Identity() { return Quaternion::Identity(); }
Vector3 EulerAngles(const Quaternion& q) { return q.EulerAngles(); }
bool RectContains(const Rect& r, Vector2 p) { return r.Contains(p); }
}  // namespace

// Constructor forms differ in argument count: none or two numbers. Magnitude and Normalized are
// methods, so scripts call them with parentheses, while Distance, Dot and Lerp are called on the
// class.
BindingTable Vector2Table() {
  return Class<Vector2>("Vector2", true)
      .Ctor<>()
      .Ctor<float, float>()
      .ValueFields()
      .Method<&Magnitude2>("Magnitude")
      .Method<&Normalized2>("Normalized")
      .Static<&Vector2::Distance>("Distance")
      .Static<&Vector2::Dot>("Dot")
      .Static<&Vector2::Lerp>("Lerp")
      .Build();
}

// Has the same shape as Vector2 with a third number in the constructor, plus the static Cross.
BindingTable Vector3Table() {
  return Class<Vector3>("Vector3", true)
      .Ctor<>()
      .Ctor<float, float, float>()
      .ValueFields()
      .Method<&Magnitude3>("Magnitude")
      .Method<&Normalized3>("Normalized")
      .Static<&Vector3::Distance>("Distance")
      .Static<&Vector3::Dot>("Dot")
      .Static<&Vector3::Cross>("Cross")
      .Static<&Vector3::Lerp>("Lerp")
      .Build();
}

BindingTable Vector4Table() {
  return Class<Vector4>("Vector4", true).Ctor<>().Ctor<float, float, float, float>().ValueFields().Build();
}

// Four numbers given to the constructor are raw components; angles go through the static Euler,
// which takes three. identity is a static property without a setter, so it is read without
// parentheses and cannot be replaced.
BindingTable QuaternionTable() {
  return Class<Quaternion>("Quaternion", true)
      .Ctor<>()
      .Ctor<float, float, float, float>()
      .ValueFields()
      .Static<&Euler>("Euler")
      .StaticProperty<&Identity>("identity")
      .Method<&EulerAngles>("EulerAngles")
      .Build();
}

// With three numbers the fourth component is left to Color's own three-argument constructor.
BindingTable ColorTable() {
  return Class<Color>("Color", true)
      .Ctor<>()
      .Ctor<float, float, float>()
      .Ctor<float, float, float, float>()
      .ValueFields()
      .Static<&Color::Lerp>("Lerp")
      .Build();
}

// Contains takes its point as a Vector2, not as two numbers.
BindingTable RectTable() {
  return Class<Rect>("Rect", true)
      .Ctor<>()
      .Ctor<float, float, float, float>()
      .ValueFields()
      .Method<&RectContains>("Contains")
      .Build();
}

}  // namespace binding::types
