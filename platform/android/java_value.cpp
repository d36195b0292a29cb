/*
 * Maps C++ values to the type text that JNI needs. TypeOf picks a JavaType from the variant's
 * active alternative, Descriptor turns it into a JNI descriptor, and JniSignature joins the
 * descriptors of the arguments and the result. Nothing here keeps state; class names stay dotted
 * until a descriptor or JNI name is built.
 */
#include "platform/android/java_value.h"

#include <stdexcept>

namespace android {
namespace {

// Merges several lambdas into one callable, so std::visit picks the branch by overload resolution;
// an alternative that no lambda accepts fails to compile.
template <class... F>
struct Overload : F... {
  using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

std::string Slashed(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c == '.') c = '/';
  }
  return out;
}

}  // namespace

std::string ClassDescriptor(std::string_view className) {
  if (className.empty()) throw std::invalid_argument("a Java object type needs a class name");
  // An array name is already a descriptor apart from its dots: "[Ljava.lang.String;" becomes
  // "[Ljava/lang/String;", while "a.b.C" also needs the wrapping and becomes "La/b/C;".
  if (className.front() == '[') return Slashed(className);
  return "L" + Slashed(className) + ";";
}

std::string JniClassName(std::string_view className) { return Slashed(className); }

std::string JavaType::Descriptor() const {
  switch (kind) {
    case JavaKind::Void: return "V";
    case JavaKind::Boolean: return "Z";
    case JavaKind::Int: return "I";
    case JavaKind::Long: return "J";
    case JavaKind::Float: return "F";
    case JavaKind::Double: return "D";
    case JavaKind::String: return "Ljava/lang/String;";
    case JavaKind::Object: return ClassDescriptor(className);
    case JavaKind::ByteArray: return "[B";
    case JavaKind::StringArray: return "[Ljava/lang/String;";
  }
  // Reached only when kind holds a value outside the enumeration, since each enumerator returns
  // above.
  throw std::logic_error("unknown Java kind");
}

std::string ReferenceClassName(const JavaType& type) {
  switch (type.kind) {
    case JavaKind::String: return "java.lang.String";
    case JavaKind::Object: return type.className;
    case JavaKind::ByteArray: return "[B";
    case JavaKind::StringArray: return "[Ljava.lang.String;";
    default: throw std::invalid_argument("not a reference type: " + type.Descriptor());
  }
}

// Null and objects report the class name they carry, not a run-time class, so an activity passed
// through As("android.content.Context") yields a signature that names Context.
JavaType TypeOf(const JavaValue& value) {
  return std::visit(Overload{
                        [](const JavaNull& n) { return JavaType::Object(n.className); },
                        [](bool) { return JavaType::Boolean(); },
                        [](std::int32_t) { return JavaType::Int(); },
                        [](std::int64_t) { return JavaType::Long(); },
                        [](float) { return JavaType::Float(); },
                        [](double) { return JavaType::Double(); },
                        [](const std::string&) { return JavaType::String(); },
                        [](const JavaObjectRef& o) { return JavaType::Object(o.className); },
                        [](const JavaBytes&) { return JavaType::ByteArray(); },
                        [](const JavaStrings&) { return JavaType::StringArray(); },
                    },
                    value);
}

std::string JniSignature(std::span<const JavaValue> args, const JavaType& returns) {
  std::string signature = "(";
  // The C++ integer width decides the Java type: a string and an int32 with a void result give
  // "(Ljava/lang/String;I)V", while an int64 would give "J" and so name a different method.
  for (const JavaValue& arg : args) signature += TypeOf(arg).Descriptor();
  signature += ")";
  signature += returns.Descriptor();
  return signature;
}

bool IsNull(const JavaValue& value) { return std::holds_alternative<JavaNull>(value); }

std::string ToDebugString(const JavaValue& value) {
  return std::visit(Overload{
                        [](const JavaNull&) -> std::string { return "null"; },
                        [](bool b) -> std::string { return b ? "true" : "false"; },
                        [](std::int32_t i) { return std::to_string(i); },
                        [](std::int64_t l) { return std::to_string(l) + "L"; },
                        [](float f) { return std::to_string(f) + "f"; },
                        [](double d) { return std::to_string(d); },
                        [](const std::string& s) { return "\"" + s + "\""; },
                        [](const JavaObjectRef& o) { return "<" + o.className + ">"; },
                        [](const JavaBytes& b) { return "byte[" + std::to_string(b.size()) + "]"; },
                        [](const JavaStrings& s) {
                          std::string out = "{";
                          // The separator precedes each element but the first, so an empty list
                          // prints as {}.
                          for (std::size_t i = 0; i < s.size(); ++i) out += (i ? ",\"" : "\"") + s[i] + "\"";
                          return out + "}";
                        },
                    },
                    value);
}

void PrintTo(const JavaValue& value, std::ostream* out) { *out << ToDebugString(value); }

}  // namespace android
