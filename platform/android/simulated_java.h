#pragma once
// A Java side for machines without Android: classes, static methods and
// fields, objects and their methods are defined by tests (or by a preset),
// every call is recorded before it is dispatched, and answers go back the way
// a device sends them, as main-thread engine messages, never from inside the
// call itself.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/android/java_vm.h"

namespace android {

enum class JavaCallKind { FindClass, CallStatic, GetStaticField, NewObject, CallMethod };

const char* JavaCallKindName(JavaCallKind kind);

struct JavaCall {
  JavaCallKind kind;
  std::string className;  // for CallMethod: the object's run-time class
  std::string member;     // method or field; "<init>" for NewObject; "" for FindClass
  std::vector<JavaValue> args;
  std::string signature;  // JNI signature, or the field's descriptor

  bool operator==(const JavaCall&) const = default;
};

void PrintTo(const JavaCall& call, std::ostream* out);

// Delivers an answer text to a method of a named scene object on the main thread.
using MessagePoster = std::function<void(const std::string& objectName, const std::string& method,
                                         const std::string& text)>;

// The engine's main-thread message delivery: posted now, delivered to the
// named scene object at the start of the next frame.
MessagePoster EngineMessagePoster();

class SimulatedJava : public IJavaVM {
 public:
  using StaticHandler = std::function<JavaValue(const std::vector<JavaValue>& args)>;
  using MethodHandler = std::function<JavaValue(const JavaObjectRef& self, const std::vector<JavaValue>& args)>;
  using ConstructorHandler = std::function<void(const JavaObjectRef& created, const std::vector<JavaValue>& args)>;
  // A "([B)I" method: fills the array (already of the caller's size) and answers its int.
  using FillingHandler = std::function<std::int32_t(const JavaObjectRef& self, JavaBytes& buffer)>;

  // `poster` receives every answer; EngineMessagePoster() is the engine's own
  // main-thread delivery, which a device's answers take too.
  explicit SimulatedJava(MessagePoster poster = EngineMessagePoster());

  // --- Defining the Java side (a class is defined by its first member too) ---
  void DefineClass(const std::string& className, const std::string& superClass = "java.lang.Object");
  void DefineStatic(const std::string& className, const std::string& method, const std::string& signature,
                    StaticHandler handler = {});
  void DefineMethod(const std::string& className, const std::string& method, const std::string& signature,
                    MethodHandler handler = {});
  void DefineConstructor(const std::string& className, const std::string& signature,
                         ConstructorHandler handler = {});
  // The "([B)I" method `method` of className, reached through CallFillingBytes.
  void DefineFillingMethod(const std::string& className, const std::string& method, FillingHandler handler);
  void SetStaticField(const std::string& className, const std::string& field, const JavaType& type,
                      JavaValue value);
  // An object that exists on the Java side, passed as `declaredAs` (its class by default).
  JavaObjectRef CreateObject(const std::string& runtimeClass, std::string declaredAs = {});

  // The next call of any kind but FindClass is recorded and then fails with this exception.
  void FailNextCall(std::string javaClass, std::string message);

  // --- What happened ---
  std::vector<JavaCall> Calls() const;
  // Calls of CallStatic/CallMethod/NewObject kind to `member` (of any class).
  std::vector<JavaCall> CallsTo(const std::string& className, const std::string& member) const;
  std::size_t Count(JavaCallKind kind) const;
  void ClearCalls();

  // Sends an answer as the device would.
  void Post(const std::string& objectName, const std::string& method, const std::string& text) const;

  // --- IJavaVM ---
  JavaClassRef FindClass(std::string_view className) override;
  JavaValue CallStatic(const JavaClassRef& cls, std::string_view method, std::span<const JavaValue> args,
                       const JavaType& returns) override;
  JavaValue GetStaticField(const JavaClassRef& cls, std::string_view field, const JavaType& type) override;
  JavaObjectRef NewObject(const JavaClassRef& cls, std::span<const JavaValue> args) override;
  JavaValue CallMethod(const JavaObjectRef& object, std::string_view method, std::span<const JavaValue> args,
                       const JavaType& returns) override;
  std::int32_t CallFillingBytes(const JavaObjectRef& object, const JavaClassRef& declaring, std::string_view method,
                                JavaBytes& buffer) override;

 private:
  struct Field {
    JavaType type;
    JavaValue value;
  };
  struct Class {
    std::string superClass;
    std::map<std::string, StaticHandler> statics;       // key: name + signature
    std::map<std::string, MethodHandler> methods;       // key: name + signature
    std::map<std::string, ConstructorHandler> constructors;  // key: signature
    std::map<std::string, FillingHandler> fillingMethods;    // key: name
    std::map<std::string, Field> fields;
  };

  Class& DefineLocked(const std::string& className);
  void RecordAndMaybeFail(JavaCall call);
  const Class* FindLocked(std::string_view className) const;
  static std::string RuntimeClassOf(const JavaObjectRef& object);
  std::vector<const Class*> ChainLocked(std::string_view className) const;
  bool DerivesFromLocked(std::string_view className, std::string_view ancestor) const;
  static JavaValue CheckResult(JavaValue result, const JavaType& returns, const std::string& where);

  MessagePoster poster_;
  mutable std::mutex mutex_;
  std::map<std::string, Class, std::less<>> classes_;
  std::vector<JavaCall> calls_;
  std::optional<std::pair<std::string, std::string>> failNext_;
  std::int64_t nextObjectId_ = 1;
};

}  // namespace android
