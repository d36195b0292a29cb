#pragma once
// Values that cross between native code and Java, and the JNI type descriptors
// derived from them. Class names are written as Java writes them
// ("java.lang.String", "[Ljava.lang.String;", "a.b.Outer$Inner").
#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace android {

enum class JavaKind { Void, Boolean, Int, Long, Float, Double, String, Object, ByteArray, StringArray };

// A parameter, field or return type: a kind, and for objects the class.
struct JavaType {
  JavaKind kind = JavaKind::Void;
  std::string className;  // objects only

  static JavaType Void() { return {JavaKind::Void, {}}; }
  static JavaType Boolean() { return {JavaKind::Boolean, {}}; }
  static JavaType Int() { return {JavaKind::Int, {}}; }
  static JavaType Long() { return {JavaKind::Long, {}}; }
  static JavaType Float() { return {JavaKind::Float, {}}; }
  static JavaType Double() { return {JavaKind::Double, {}}; }
  static JavaType String() { return {JavaKind::String, {}}; }
  static JavaType Object(std::string className) { return {JavaKind::Object, std::move(className)}; }
  static JavaType ByteArray() { return {JavaKind::ByteArray, {}}; }
  static JavaType StringArray() { return {JavaKind::StringArray, {}}; }

  // "V", "Z", "I", "J", "F", "D", "Ljava/lang/String;", "[B", "[Ljava/lang/String;", "La/b/C;"
  std::string Descriptor() const;
  bool operator==(const JavaType&) const = default;
};

// Owned by an implementation of the Java access: a class or object reference
// that it releases when the last copy goes.
class JavaHandle {
 public:
  virtual ~JavaHandle() = default;
};

// A Java object. `className` is the type it is passed as (the declared type
// of the parameter it fills), which is what a method signature names.
struct JavaObjectRef {
  std::shared_ptr<JavaHandle> handle;
  std::string className;

  // The same object passed as another (super) type, e.g. an activity as a Context.
  JavaObjectRef As(std::string superClass) const { return {handle, std::move(superClass)}; }
  bool operator==(const JavaObjectRef& other) const { return handle == other.handle; }
};

// Java's null, typed so that a signature can still be derived from it.
struct JavaNull {
  std::string className = "java.lang.Object";
  bool operator==(const JavaNull&) const = default;
};

using JavaBytes = std::vector<std::uint8_t>;
using JavaStrings = std::vector<std::string>;

// Strings are UTF-8 on this side; the implementation converts.
using JavaValue = std::variant<JavaNull, bool, std::int32_t, std::int64_t, float, double, std::string,
                               JavaObjectRef, JavaBytes, JavaStrings>;

// The type a value is passed as: its own kind, or for null and objects their class.
JavaType TypeOf(const JavaValue& value);

// "(Ljava/lang/String;I)V": the JNI method signature for these arguments and result.
std::string JniSignature(std::span<const JavaValue> args, const JavaType& returns);

// The descriptor of a class given by its Java name ("a.b.C" -> "La/b/C;").
std::string ClassDescriptor(std::string_view className);
// The JNI name of a class ("a.b.C" -> "a/b/C"); arrays keep their descriptor form.
std::string JniClassName(std::string_view className);

// The Java name of a reference type ("java.lang.String", "[B", "a.b.C"), as a
// typed null carries it.
std::string ReferenceClassName(const JavaType& type);

// Readable form for logs and test failures: "null", "true", "7", "7L", "\"text\"", ...
std::string ToDebugString(const JavaValue& value);
void PrintTo(const JavaValue& value, std::ostream* out);

bool IsNull(const JavaValue& value);

}  // namespace android
