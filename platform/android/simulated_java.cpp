/*
 * Plays Java classes, objects and members from tables and dispatches calls on them to handlers.
 * The defining methods fill the class table; a call then builds its JNI signature, is logged, may
 * fail with a queued exception, looks its handler up, runs it and has the answer checked against
 * the expected type. One non-recursive mutex guards the classes, the log, the queued failure and
 * the object ids, so methods whose names end in Locked expect the caller to hold it, and handlers
 * run after it is released. Answers for the host go separately through the poster.
 */
#include "platform/android/simulated_java.h"

#include <ostream>
#include <stdexcept>

#include "platform/android/java_exception.h"
#include "platform/engine/messages.h"

namespace android {
namespace {

// The simulated side's class and object references.
struct SimulatedClass : JavaHandle {
  explicit SimulatedClass(std::string n) : name(std::move(n)) {}
  std::string name;
};
struct SimulatedObject : JavaHandle {
  SimulatedObject(std::int64_t i, std::string c) : id(i), runtimeClass(std::move(c)) {}
  std::int64_t id;
  std::string runtimeClass;
};

// The signature starts with "(", so it also separates name from types: "open" with "(I)V" becomes
// "open(I)V", and overloads get entries of their own.
std::string Key(std::string_view name, std::string_view signature) {
  return std::string(name) + std::string(signature);
}

std::vector<JavaValue> Copy(std::span<const JavaValue> args) { return {args.begin(), args.end()}; }

// Kinds that are references in Java. CheckResult lets a null answer through for these, while a
// null for a primitive kind has to face the type comparison.
bool CanHoldNull(JavaKind kind) {
  return kind == JavaKind::String || kind == JavaKind::Object || kind == JavaKind::ByteArray ||
         kind == JavaKind::StringArray;
}

}  // namespace

const char* JavaCallKindName(JavaCallKind kind) {
  switch (kind) {
    case JavaCallKind::FindClass: return "FindClass";
    case JavaCallKind::CallStatic: return "CallStatic";
    case JavaCallKind::GetStaticField: return "GetStaticField";
    case JavaCallKind::NewObject: return "NewObject";
    case JavaCallKind::CallMethod: return "CallMethod";
  }
  // Reached only by a value outside the enumeration, since the switch has a case for each
  // enumerator.
  return "?";
}

void PrintTo(const JavaCall& call, std::ostream* out) {
  *out << JavaCallKindName(call.kind) << " " << call.className << "." << call.member << call.signature << "(";
  for (std::size_t i = 0; i < call.args.size(); ++i) *out << (i ? ", " : "") << ToDebugString(call.args[i]);
  *out << ")";
}

MessagePoster EngineMessagePoster() {
  return [](const std::string& objectName, const std::string& method, const std::string& text) {
    engine::MainThreadMessages::Post(objectName, method, text);
  };
}

// An empty poster is refused here, because otherwise the error would surface only when the first
// answer is posted.
SimulatedJava::SimulatedJava(MessagePoster poster) : poster_(std::move(poster)) {
  if (!poster_) throw std::invalid_argument("the simulated Java side needs a way to send answers");
}

// Defining a class again changes just its super class; members already defined on it stay.
void SimulatedJava::DefineClass(const std::string& className, const std::string& superClass) {
  std::lock_guard lock(mutex_);
  DefineLocked(className).superClass = superClass;
}

// Finds or creates the class entry; the caller holds mutex_. The default super class is set only
// on creation, so adding a member later does not undo what DefineClass chose.
SimulatedJava::Class& SimulatedJava::DefineLocked(const std::string& className) {
  auto [it, added] = classes_.try_emplace(className);
  if (added) it->second.superClass = "java.lang.Object";
  return it->second;
}

void SimulatedJava::DefineStatic(const std::string& className, const std::string& method,
                                 const std::string& signature, StaticHandler handler) {
  std::lock_guard lock(mutex_);
  // The same name and signature replaces the earlier handler. An empty handler is still an entry:
  // the method exists and answers null.
  DefineLocked(className).statics[Key(method, signature)] = std::move(handler);
}

void SimulatedJava::DefineMethod(const std::string& className, const std::string& method,
                                 const std::string& signature, MethodHandler handler) {
  std::lock_guard lock(mutex_);
  DefineLocked(className).methods[Key(method, signature)] = std::move(handler);
}

void SimulatedJava::DefineConstructor(const std::string& className, const std::string& signature,
                                      ConstructorHandler handler) {
  std::lock_guard lock(mutex_);
  DefineLocked(className).constructors[signature] = std::move(handler);
}

void SimulatedJava::DefineFillingMethod(const std::string& className, const std::string& method,
                                        FillingHandler handler) {
  std::lock_guard lock(mutex_);
  DefineLocked(className).fillingMethods[method] = std::move(handler);
}

void SimulatedJava::SetStaticField(const std::string& className, const std::string& field, const JavaType& type,
                                   JavaValue value) {
  std::lock_guard lock(mutex_);
  DefineLocked(className).fields[field] = Field{type, std::move(value)};
}

// Gives the object a fresh id and makes sure its class exists, so a later method lookup has a
// place to start. The declared name travels with the reference, but dispatch goes by the run-time
// class kept in the handle.
JavaObjectRef SimulatedJava::CreateObject(const std::string& runtimeClass, std::string declaredAs) {
  std::lock_guard lock(mutex_);
  DefineLocked(runtimeClass);
  auto object = std::make_shared<SimulatedObject>(nextObjectId_++, runtimeClass);
  return JavaObjectRef{object, declaredAs.empty() ? runtimeClass : std::move(declaredAs)};
}

// There is one slot, so a second request before the next failing call replaces the first.
void SimulatedJava::FailNextCall(std::string javaClass, std::string message) {
  std::lock_guard lock(mutex_);
  failNext_ = std::make_pair(std::move(javaClass), std::move(message));
}

std::vector<JavaCall> SimulatedJava::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

// Class lookups and field reads are left out, so a field that shares its name with a method does
// not add to the result. For instance calls className has to be the object's run-time class, even
// when the method was inherited.
std::vector<JavaCall> SimulatedJava::CallsTo(const std::string& className, const std::string& member) const {
  std::lock_guard lock(mutex_);
  std::vector<JavaCall> out;
  for (const JavaCall& call : calls_) {
    if (call.kind != JavaCallKind::FindClass && call.kind != JavaCallKind::GetStaticField &&
        call.className == className && call.member == member) {
      out.push_back(call);
    }
  }
  return out;
}

std::size_t SimulatedJava::Count(JavaCallKind kind) const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (const JavaCall& call : calls_) n += call.kind == kind;
  return n;
}

void SimulatedJava::ClearCalls() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

// Runs without the lock, so the poster may call back into this object. That needs poster_ to stay
// unchanged after construction.
void SimulatedJava::Post(const std::string& objectName, const std::string& method, const std::string& text) const {
  poster_(objectName, method, text);
}

// Takes the mutex itself, so callers must not hold it yet. The call is logged before the throw,
// which means a failed call still shows up in Calls().
void SimulatedJava::RecordAndMaybeFail(JavaCall call) {
  std::lock_guard lock(mutex_);
  bool fails = call.kind != JavaCallKind::FindClass && failNext_.has_value();
  calls_.push_back(std::move(call));
  if (fails) {
    // The slot is emptied before throwing, so exactly one call fails and the one after it runs
    // normally.
    auto failure = std::move(*failNext_);
    failNext_.reset();
    throw JavaException(failure.first, failure.second);
  }
}

// Returns null for an unknown class. The caller holds mutex_ and keeps using the pointer only
// under that lock, since a definition on another thread may change the entry.
const SimulatedJava::Class* SimulatedJava::FindLocked(std::string_view className) const {
  auto it = classes_.find(className);
  return it == classes_.end() ? nullptr : &it->second;
}

// A null handle and a handle of another type both fail the cast and raise the Java null pointer
// exception. Callers do this before recording, so such a call is neither logged nor uses up a
// queued failure.
std::string SimulatedJava::RuntimeClassOf(const JavaObjectRef& object) {
  auto* simulated = dynamic_cast<const SimulatedObject*>(object.handle.get());
  if (!simulated) throw JavaException("java.lang.NullPointerException", "call on a null object");
  return simulated->runtimeClass;
}

// Checks what a handler answered. For a void method the answer is dropped, whatever it was.
// Otherwise only the kinds are compared, not the class names of objects, and a mismatch is raised
// as std::logic_error, not as a JavaException.
JavaValue SimulatedJava::CheckResult(JavaValue result, const JavaType& returns, const std::string& where) {
  if (returns.kind == JavaKind::Void) return JavaNull{};
  if (IsNull(result) && CanHoldNull(returns.kind)) return result;
  JavaType actual = TypeOf(result);
  bool fits = actual.kind == returns.kind ||
              (returns.kind == JavaKind::Object && actual.kind == JavaKind::Object);
  if (!fits) {
    throw std::logic_error("simulated " + where + " answered " + actual.Descriptor() + " for " +
                           returns.Descriptor());
  }
  return result;
}

JavaClassRef SimulatedJava::FindClass(std::string_view className) {
  // Logged even when the class turns out to be unknown, and exempt from a queued failure, which
  // stays in place for the next call of another kind.
  RecordAndMaybeFail({JavaCallKind::FindClass, std::string(className), "", {}, ""});
  std::lock_guard lock(mutex_);
  if (!FindLocked(className)) throw JavaException(kClassNotFound, std::string(className));
  return JavaClassRef{std::make_shared<SimulatedClass>(std::string(className)), std::string(className)};
}

JavaValue SimulatedJava::CallStatic(const JavaClassRef& cls, std::string_view method, std::span<const JavaValue> args,
                                    const JavaType& returns) {
  // The signature comes from the actual arguments and the expected return type, so a definition is
  // found only if it matches both exactly. Super classes are not searched for static methods.
  std::string signature = JniSignature(args, returns);
  RecordAndMaybeFail({JavaCallKind::CallStatic, cls.name, std::string(method), Copy(args), signature});
  StaticHandler handler;
  {
    std::lock_guard lock(mutex_);
    const Class* c = FindLocked(cls.name);
    // The empty iterator merely gives both branches one type; the test of c below comes first, so
    // it is never compared.
    auto it = c ? c->statics.find(Key(method, signature)) : decltype(c->statics.end()){};
    if (!c || it == c->statics.end()) {
      throw JavaException(kNoSuchMethod, "no static method \"" + std::string(method) + signature + "\" in class " + cls.name);
    }
    // The handler is copied out and then run without the lock, so it can use this object, for
    // example to create an object or post an answer. Running it under the mutex would deadlock.
    handler = it->second;
  }
  JavaValue result = handler ? handler(Copy(args)) : JavaValue{JavaNull{}};
  return CheckResult(std::move(result), returns, cls.name + "." + std::string(method));
}

JavaValue SimulatedJava::GetStaticField(const JavaClassRef& cls, std::string_view field, const JavaType& type) {
  std::string descriptor = type.Descriptor();
  RecordAndMaybeFail({JavaCallKind::GetStaticField, cls.name, std::string(field), {}, descriptor});
  std::lock_guard lock(mutex_);
  const Class* c = FindLocked(cls.name);
  auto it = c ? c->fields.find(std::string(field)) : decltype(c->fields.end()){};
  // A field with the right name but another descriptor counts as missing, since JNI looks fields
  // up by name and type together.
  if (!c || it == c->fields.end() || it->second.type.Descriptor() != descriptor) {
    throw JavaException(kNoSuchField, "no static field \"" + std::string(field) + "\" of type " + descriptor +
                                          " in class " + cls.name);
  }
  return it->second.value;
}

JavaObjectRef SimulatedJava::NewObject(const JavaClassRef& cls, std::span<const JavaValue> args) {
  // A JNI constructor signature has a void return type, so constructors are stored and searched as
  // "(...)V".
  std::string signature = JniSignature(args, JavaType::Void());
  RecordAndMaybeFail({JavaCallKind::NewObject, cls.name, "<init>", Copy(args), signature});
  ConstructorHandler handler;
  {
    std::lock_guard lock(mutex_);
    const Class* c = FindLocked(cls.name);
    auto it = c ? c->constructors.find(signature) : decltype(c->constructors.end()){};
    if (!c || it == c->constructors.end()) {
      throw JavaException(kNoSuchMethod, "no constructor \"<init>" + signature + "\" in class " + cls.name);
    }
    handler = it->second;
  }
  // Comes after the lookup, so a missing constructor uses up no object id, and outside the block
  // above because CreateObject locks the mutex itself.
  JavaObjectRef created = CreateObject(cls.name);
  if (handler) handler(created, Copy(args));
  return created;
}

JavaValue SimulatedJava::CallMethod(const JavaObjectRef& object, std::string_view method,
                                    std::span<const JavaValue> args, const JavaType& returns) {
  std::string signature = JniSignature(args, returns);
  std::string runtimeClass = RuntimeClassOf(object);
  RecordAndMaybeFail({JavaCallKind::CallMethod, runtimeClass, std::string(method), Copy(args), signature});
  MethodHandler handler;
  // A separate flag is needed because a method defined without a handler is found and yet leaves
  // handler empty.
  bool found = false;
  {
    std::lock_guard lock(mutex_);
    // Overrides first: from the run-time class up through its super classes.
    for (const Class* c = FindLocked(runtimeClass); c && !found; c = FindLocked(c->superClass)) {
      auto it = c->methods.find(Key(method, signature));
      if (it != c->methods.end()) {
        handler = it->second;
        found = true;
      }
      if (c->superClass.empty() || c->superClass == runtimeClass) break;
    }
  }
  if (!found) {
    throw JavaException(kNoSuchMethod, "no method \"" + std::string(method) + signature + "\" in class " + runtimeClass);
  }
  JavaValue result = handler ? handler(object, Copy(args)) : JavaValue{JavaNull{}};
  return CheckResult(std::move(result), returns, runtimeClass + "." + std::string(method));
}

// The class and its super classes, nearest first (a class naming itself as
// its super class ends the chain).
std::vector<const SimulatedJava::Class*> SimulatedJava::ChainLocked(std::string_view className) const {
  std::vector<const Class*> chain;
  std::string current(className);
  while (const Class* c = FindLocked(current)) {
    chain.push_back(c);
    // The size limit ends a chain that runs in a circle, such as A above B above A, after 65
    // entries.
    if (c->superClass.empty() || c->superClass == current || chain.size() > 64) break;
    current = c->superClass;
  }
  return chain;
}

// Compares names, so an ancestor counts even if it was only named as a super class and never
// defined.
bool SimulatedJava::DerivesFromLocked(std::string_view className, std::string_view ancestor) const {
  if (className == ancestor) return true;
  for (const Class* c : ChainLocked(className)) {
    if (c->superClass == ancestor) return true;
  }
  return false;
}

std::int32_t SimulatedJava::CallFillingBytes(const JavaObjectRef& object, const JavaClassRef& declaring,
                                             std::string_view method, JavaBytes& buffer) {
  constexpr const char* kSignature = "([B)I";
  const std::string runtimeClass = RuntimeClassOf(object);
  // The log gets the buffer as it was passed in, before the handler writes to it.
  RecordAndMaybeFail({JavaCallKind::CallMethod, runtimeClass, std::string(method), {JavaValue(buffer)}, kSignature});
  FillingHandler handler;
  {
    std::lock_guard lock(mutex_);
    // The method is looked up through the declaring class in JNI, so the object must derive from
    // that class before its own overrides are considered.
    if (!DerivesFromLocked(runtimeClass, declaring.name)) {
      throw JavaException("java.lang.IncompatibleClassChangeError", runtimeClass + " is no " + declaring.name);
    }
    // Overrides first: from the run-time class up through its super classes.
    for (const Class* c : ChainLocked(runtimeClass)) {
      if (auto it = c->fillingMethods.find(std::string(method)); it != c->fillingMethods.end()) {
        handler = it->second;
        break;
      }
    }
  }
  // Unlike in CallMethod, an empty handler counts as a missing method here, because there is no
  // default count to answer.
  if (!handler) {
    throw JavaException(kNoSuchMethod, "no method \"" + std::string(method) + kSignature + "\" in class " + runtimeClass);
  }
  const std::size_t size = buffer.size();
  const std::int32_t result = handler(object, buffer);
  buffer.resize(size);  // a Java array keeps its length
  return result;
}

}  // namespace android
