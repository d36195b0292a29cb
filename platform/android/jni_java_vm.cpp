/*
 * Carries each IJavaVM operation to the virtual machine through JNI. A call gets the current
 * thread's JNIEnv, opens a LocalFrame, resolves the method or field by signature, converts the
 * arguments with ToJni and converts the result back with a cast or FromJniObject. ThrowIfPending
 * runs between these steps, because most JNI functions must not be called while an exception is
 * pending. Objects and classes leave a call only as global references owned by a JniRef, since
 * local ones die with the frame.
 */
#if defined(__ANDROID__)
#include "platform/android/jni_java_vm.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/android/java_exception.h"
#include "platform/android/utf16_text.h"

namespace android {
namespace {

// The host calls Java from its main thread; a thread that was not attached yet
// (the first call, or a release from elsewhere) is attached and stays so.
JNIEnv* EnvFor(JavaVM* vm) {
  JNIEnv* env = nullptr;
  jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  // Attaching is tried only for a thread the virtual machine does not know. Other failures give
  // null, which RequireEnv turns into an exception, while the destructors, which must not throw,
  // skip the release.
  if (status == JNI_EDETACHED && vm->AttachCurrentThread(&env, nullptr) == JNI_OK) return env;
  return status == JNI_OK ? env : nullptr;
}

JNIEnv* RequireEnv(JavaVM* vm) {
  JNIEnv* env = EnvFor(vm);
  if (!env) throw JavaException(kNoJava, "this thread cannot reach the Java virtual machine");
  return env;
}

// A global reference, released when the last copy of the handle goes.
struct JniRef : JavaHandle {
  // Takes ownership of g, which must already be a global reference.
  JniRef(JavaVM* v, jobject g) : vm(v), global(g) {}
  ~JniRef() override {
    // The last copy may go on a different thread from the one that made it, and a JNIEnv is valid
    // only on its own thread, so it is fetched anew instead of being stored.
    if (JNIEnv* env = EnvFor(vm)) env->DeleteGlobalRef(global);
  }
  JavaVM* vm;
  jobject global;
};

// The result is borrowed and lasts only as long as the handle. An empty handle, or one made by
// another IJavaVM implementation, gives null, which ToJni passes on as a Java null and the other
// callers turn into an exception.
jobject Global(const std::shared_ptr<JavaHandle>& handle) {
  auto* ref = dynamic_cast<JniRef*>(handle.get());
  return ref ? ref->global : nullptr;
}

// Every local reference made during one call is dropped when the call ends.
class LocalFrame {
 public:
  // The capacity covers the references the caller expects, and 16 more leave room for those made
  // along the way, such as the lookups in ThrowIfPending. CallStatic with three arguments asks for
  // 5 and reserves 21.
  LocalFrame(JNIEnv* env, std::size_t capacity) : env_(env) {
    if (env_->PushLocalFrame(static_cast<jint>(capacity + 16)) != 0) {
      // A failed push leaves a Java exception pending. Throwing from the constructor also means
      // the destructor does not run, so no frame is popped that was never pushed.
      env_->ExceptionClear();
      throw JavaException("java.lang.OutOfMemoryError", "no room for local references");
    }
  }
  ~LocalFrame() { env_->PopLocalFrame(nullptr); }

 private:
  JNIEnv* env_;
};

// Copies UTF-16 units instead of asking JNI for UTF-8, because JNI's modified UTF-8 writes
// characters beyond U+FFFF as two encoded surrogates and U+0000 as two bytes.
std::string ReadString(JNIEnv* env, jstring s) {
  jsize length = env->GetStringLength(s);
  std::u16string units(static_cast<std::size_t>(length), u'\0');
  env->GetStringRegion(s, 0, length, reinterpret_cast<jchar*>(units.data()));
  return Utf16ToUtf8(units);
}

// Turns a pending Java exception into a JavaException with its class and message.
void ThrowIfPending(JNIEnv* env) {
  if (!env->ExceptionCheck()) return;
  jthrowable thrown = env->ExceptionOccurred();
  // Cleared before the lookups below, which JNI does not allow while an exception is pending;
  // thrown remains usable as a local reference.
  env->ExceptionClear();
  std::string javaClass = "java.lang.Throwable";
  std::string message;
  jclass classClass = env->FindClass("java/lang/Class");
  jclass throwableClass = env->FindClass("java/lang/Throwable");
  if (classClass && throwableClass) {
    jmethodID getName = env->GetMethodID(classClass, "getName", "()Ljava/lang/String;");
    jmethodID getMessage = env->GetMethodID(throwableClass, "getMessage", "()Ljava/lang/String;");
    if (getName && getMessage) {
      auto name = static_cast<jstring>(env->CallObjectMethod(env->GetObjectClass(thrown), getName));
      if (!env->ExceptionCheck() && name) javaClass = ReadString(env, name);
      // Either call can itself throw. Clearing that second exception lets the first one still be
      // reported, with "java.lang.Throwable" or an empty message in place of the part that failed.
      // A null message also ends up empty.
      env->ExceptionClear();
      auto text = static_cast<jstring>(env->CallObjectMethod(thrown, getMessage));
      if (!env->ExceptionCheck() && text) message = ReadString(env, text);
    }
  }
  env->ExceptionClear();
  throw JavaException(javaClass, message);
}

jstring MakeString(JNIEnv* env, const std::string& text) {
  std::u16string units = Utf8ToUtf16(text);
  // NewString takes its length in UTF-16 units, so a character beyond U+FFFF counts as two, and it
  // needs no terminator.
  jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
  ThrowIfPending(env);
  return s;
}

// The union member filled here must match the descriptor TypeOf gives for the same value, because
// JNI reads each jvalue according to the method's signature. Strings and arrays become new local
// references that live until the caller's frame is popped; an object passes its existing global
// reference.
jvalue ToJni(JNIEnv* env, const JavaValue& value) {
  jvalue out{};
  if (auto* b = std::get_if<bool>(&value)) {
    out.z = *b ? JNI_TRUE : JNI_FALSE;
  } else if (auto* i = std::get_if<std::int32_t>(&value)) {
    out.i = *i;
  } else if (auto* l = std::get_if<std::int64_t>(&value)) {
    out.j = *l;
  } else if (auto* f = std::get_if<float>(&value)) {
    out.f = *f;
  } else if (auto* d = std::get_if<double>(&value)) {
    out.d = *d;
  } else if (auto* s = std::get_if<std::string>(&value)) {
    out.l = MakeString(env, *s);
  } else if (auto* o = std::get_if<JavaObjectRef>(&value)) {
    out.l = Global(o->handle);
  } else if (auto* bytes = std::get_if<JavaBytes>(&value)) {
    jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes->size()));
    ThrowIfPending(env);
    env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes->size()),
                            reinterpret_cast<const jbyte*>(bytes->data()));
    out.l = array;
  } else if (auto* texts = std::get_if<JavaStrings>(&value)) {
    jclass stringClass = env->FindClass("java/lang/String");
    ThrowIfPending(env);
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(texts->size()), stringClass, nullptr);
    ThrowIfPending(env);
    for (std::size_t k = 0; k < texts->size(); ++k) {
      jstring element = MakeString(env, (*texts)[k]);
      env->SetObjectArrayElement(array, static_cast<jsize>(k), element);
      // Dropped inside the loop because the frame is sized by the number of arguments, not by
      // array elements: 100 strings need one element reference at a time instead of 100.
      env->DeleteLocalRef(element);
    }
    out.l = array;
  }  // JavaNull: out.l stays null
  return out;
}

std::vector<jvalue> ToJni(JNIEnv* env, std::span<const JavaValue> args) {
  std::vector<jvalue> out;
  out.reserve(args.size());
  for (const JavaValue& arg : args) out.push_back(ToJni(env, arg));
  return out;
}

JavaValue FromJniObject(JNIEnv* env, JavaVM* vm, jobject object, const JavaType& type) {
  // A null result keeps the class of its declared type, so it can be passed on as an argument with
  // the right signature: a null String becomes a JavaNull that carries "java.lang.String".
  if (!object) return JavaNull{ReferenceClassName(type)};
  switch (type.kind) {
    case JavaKind::String:
      return ReadString(env, static_cast<jstring>(object));
    case JavaKind::ByteArray: {
      auto array = static_cast<jbyteArray>(object);
      JavaBytes bytes(static_cast<std::size_t>(env->GetArrayLength(array)));
      env->GetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<jbyte*>(bytes.data()));
      return bytes;
    }
    case JavaKind::StringArray: {
      auto array = static_cast<jobjectArray>(object);
      JavaStrings texts;
      jsize length = env->GetArrayLength(array);
      for (jsize k = 0; k < length; ++k) {
        auto element = static_cast<jstring>(env->GetObjectArrayElement(array, k));
        // JavaStrings cannot hold a null, so a null element becomes an empty string and the later
        // elements keep their positions.
        texts.push_back(element ? ReadString(env, element) : std::string());
        env->DeleteLocalRef(element);
      }
      return texts;
    }
    default:
      // The local reference ends with the caller's frame, so the handle gets a global one. The
      // object is labelled with the declared type, not its run-time class.
      return JavaObjectRef{std::make_shared<JniRef>(vm, env->NewGlobalRef(object)), type.className};
  }
}

jclass ClassOf(const JavaClassRef& cls) {
  auto c = static_cast<jclass>(Global(cls.handle));
  if (!c) throw JavaException(kClassNotFound, "no class handle for " + cls.name);
  return c;
}

}  // namespace

JniJavaVM::JniJavaVM(JavaVM* vm, jobject classLoader) : vm_(vm) {
  if (!vm_) throw std::invalid_argument("no Java virtual machine");
  if (!classLoader) return;
  JNIEnv* env = RequireEnv(vm_);
  LocalFrame frame(env, 2);
  // ClassLoader is a system class, so JNI's own lookup finds it on an attached thread too.
  jclass loaderClass = env->FindClass("java/lang/ClassLoader");
  ThrowIfPending(env);
  loadClass_ = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  ThrowIfPending(env);
  // Made last, because a constructor that throws does not run the destructor, and a global
  // reference created before a failing step would never be released.
  classLoader_ = env->NewGlobalRef(classLoader);
}

JniJavaVM::~JniJavaVM() {
  if (!classLoader_) return;
  if (JNIEnv* env = EnvFor(vm_)) env->DeleteGlobalRef(classLoader_);
}

JavaClassRef JniJavaVM::FindClass(std::string_view className) {
  JNIEnv* env = RequireEnv(vm_);
  LocalFrame frame(env, 2);
  jobject cls;
  // The two lookups want different spellings: loadClass takes "a.b.C", JNI's FindClass takes
  // "a/b/C".
  if (classLoader_) {
    cls = env->CallObjectMethod(classLoader_, loadClass_, MakeString(env, std::string(className)));
  } else {
    cls = env->FindClass(JniClassName(className).c_str());
  }
  ThrowIfPending(env);
  if (!cls) throw JavaException(kClassNotFound, std::string(className));
  return JavaClassRef{std::make_shared<JniRef>(vm_, env->NewGlobalRef(cls)), std::string(className)};
}

JavaValue JniJavaVM::CallStatic(const JavaClassRef& cls, std::string_view method, std::span<const JavaValue> args,
                                const JavaType& returns) {
  JNIEnv* env = RequireEnv(vm_);
  LocalFrame frame(env, args.size() + 2);
  jclass c = ClassOf(cls);
  // Java overloads are told apart by signature, and nothing is widened to fit: an int64 passed for
  // an int parameter finds no method and raises here.
  jmethodID id = env->GetStaticMethodID(c, std::string(method).c_str(), JniSignature(args, returns).c_str());
  ThrowIfPending(env);
  std::vector<jvalue> jargs = ToJni(env, args);
  const jvalue* a = jargs.data();
  JavaValue result = JavaNull{};
  // The JNI call function must match the return type in the signature, and both come from returns.
  // The object case checks for an exception before it touches the reference; the others share the
  // check after the switch, which discards a result that has no meaning after a throw.
  switch (returns.kind) {
    case JavaKind::Void: env->CallStaticVoidMethodA(c, id, a); break;
    case JavaKind::Boolean: result = env->CallStaticBooleanMethodA(c, id, a) == JNI_TRUE; break;
    case JavaKind::Int: result = static_cast<std::int32_t>(env->CallStaticIntMethodA(c, id, a)); break;
    case JavaKind::Long: result = static_cast<std::int64_t>(env->CallStaticLongMethodA(c, id, a)); break;
    case JavaKind::Float: result = static_cast<float>(env->CallStaticFloatMethodA(c, id, a)); break;
    case JavaKind::Double: result = static_cast<double>(env->CallStaticDoubleMethodA(c, id, a)); break;
    default: {
      jobject object = env->CallStaticObjectMethodA(c, id, a);
      ThrowIfPending(env);
      return FromJniObject(env, vm_, object, returns);
    }
  }
  ThrowIfPending(env);
  return result;
}

JavaValue JniJavaVM::GetStaticField(const JavaClassRef& cls, std::string_view field, const JavaType& type) {
  JNIEnv* env = RequireEnv(vm_);
  LocalFrame frame(env, 2);
  jclass c = ClassOf(cls);
  // The descriptor must name the field's declared type exactly; a superclass or subclass of it is
  // not found. The lookup also initialises the class, so a failing static initialiser surfaces in
  // the check that follows.
  jfieldID id = env->GetStaticFieldID(c, std::string(field).c_str(), type.Descriptor().c_str());
  ThrowIfPending(env);
  switch (type.kind) {
    case JavaKind::Void: throw std::invalid_argument("a field cannot be void");
    case JavaKind::Boolean: return env->GetStaticBooleanField(c, id) == JNI_TRUE;
    case JavaKind::Int: return static_cast<std::int32_t>(env->GetStaticIntField(c, id));
    case JavaKind::Long: return static_cast<std::int64_t>(env->GetStaticLongField(c, id));
    case JavaKind::Float: return static_cast<float>(env->GetStaticFloatField(c, id));
    case JavaKind::Double: return static_cast<double>(env->GetStaticDoubleField(c, id));
    default: return FromJniObject(env, vm_, env->GetStaticObjectField(c, id), type);
  }
}

JavaObjectRef JniJavaVM::NewObject(const JavaClassRef& cls, std::span<const JavaValue> args) {
  JNIEnv* env = RequireEnv(vm_);
  LocalFrame frame(env, args.size() + 2);
  jclass c = ClassOf(cls);
  // JNI names constructors "<init>" and gives them a void result, so a single string argument
  // looks up "(Ljava/lang/String;)V".
  jmethodID id = env->GetMethodID(c, "<init>", JniSignature(args, JavaType::Void()).c_str());
  ThrowIfPending(env);
  std::vector<jvalue> jargs = ToJni(env, args);
  jobject object = env->NewObjectA(c, id, jargs.data());
  ThrowIfPending(env);
  return JavaObjectRef{std::make_shared<JniRef>(vm_, env->NewGlobalRef(object)), cls.name};
}

JavaValue JniJavaVM::CallMethod(const JavaObjectRef& object, std::string_view method, std::span<const JavaValue> args,
                                const JavaType& returns) {
  jobject self = Global(object.handle);
  // Tested before JNI is used, because calling through a null reference there is undefined and
  // does not raise a Java exception.
  if (!self) throw JavaException("java.lang.NullPointerException", "call of " + std::string(method) + " on null");
  JNIEnv* env = RequireEnv(vm_);
  LocalFrame frame(env, args.size() + 2);
  // The search starts at the run-time class and goes on through its superclasses, so inherited
  // methods are found too; object.className plays no part.
  jclass c = env->GetObjectClass(self);
  jmethodID id = env->GetMethodID(c, std::string(method).c_str(), JniSignature(args, returns).c_str());
  ThrowIfPending(env);
  std::vector<jvalue> jargs = ToJni(env, args);
  const jvalue* a = jargs.data();
  JavaValue result = JavaNull{};
  switch (returns.kind) {
    case JavaKind::Void: env->CallVoidMethodA(self, id, a); break;
    case JavaKind::Boolean: result = env->CallBooleanMethodA(self, id, a) == JNI_TRUE; break;
    case JavaKind::Int: result = static_cast<std::int32_t>(env->CallIntMethodA(self, id, a)); break;
    case JavaKind::Long: result = static_cast<std::int64_t>(env->CallLongMethodA(self, id, a)); break;
    case JavaKind::Float: result = static_cast<float>(env->CallFloatMethodA(self, id, a)); break;
    case JavaKind::Double: result = static_cast<double>(env->CallDoubleMethodA(self, id, a)); break;
    default: {
      jobject out = env->CallObjectMethodA(self, id, a);
      ThrowIfPending(env);
      return FromJniObject(env, vm_, out, returns);
    }
  }
  ThrowIfPending(env);
  return result;
}

std::int32_t JniJavaVM::CallFillingBytes(const JavaObjectRef& object, const JavaClassRef& declaring,
                                         std::string_view method, JavaBytes& buffer) {
  jobject self = Global(object.handle);
  if (!self) throw JavaException("java.lang.NullPointerException", "call of " + std::string(method) + " on null");
  auto cls = static_cast<jclass>(Global(declaring.handle));
  if (!cls) throw JavaException(kClassNotFound, declaring.name);
  JNIEnv* env = RequireEnv(vm_);
  LocalFrame frame(env, 2);
  // The lookup uses the declaring class, of which object must be an instance, but CallIntMethod
  // still runs the override of the object's run-time class.
  jmethodID id = env->GetMethodID(cls, std::string(method).c_str(), "([B)I");
  ThrowIfPending(env);
  const auto size = static_cast<jsize>(buffer.size());
  jbyteArray array = env->NewByteArray(size);
  ThrowIfPending(env);
  const jint result = env->CallIntMethod(self, id, array);
  ThrowIfPending(env);
  // A result of 0, or of -1 as InputStream.read gives at the end of a stream, leaves buffer
  // untouched. With a buffer of 4096 bytes, a result of 100 copies 100 bytes and leaves the rest
  // as it was; a result above 4096 copies only 4096.
  if (result > 0) {
    env->GetByteArrayRegion(array, 0, std::min<jint>(result, size), reinterpret_cast<jbyte*>(buffer.data()));
    ThrowIfPending(env);
  }
  env->DeleteLocalRef(array);
  return static_cast<std::int32_t>(result);
}

}  // namespace android
#endif  // __ANDROID__
