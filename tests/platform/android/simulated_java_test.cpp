/*
 * Exercises SimulatedJava, which answers Java calls with C++ handlers registered by class, name
 * and signature, and logs the calls made to it. A test first defines what it needs, then looks the
 * class up with FindClass and passes the reference on to the call. The fixture hands it a
 * recorder's poster; the engine test leaves that out, so answers land in the engine's main-thread
 * queue. That queue and JavaRuntime are reached through static functions and outlive a test, so
 * the tests that use them reset them before and after.
 */
#include "platform/android/simulated_java.h"

#include <gtest/gtest.h>

#include "platform/android/java_exception.h"
#include "platform/android/java_runtime.h"
#include "platform/engine/messages.h"
#include "tests/platform/android/message_recorder.h"

namespace android {
namespace {

constexpr const char* kUtil = "com.example.Util";

class SimulatedJavaTest : public ::testing::Test {
 protected:
  // Must stay declared before java_: members are initialised in declaration order, and java_ takes
  // its poster from this one.
  testing::MessageRecorder messages_;
  SimulatedJava java_{messages_.Poster()};

  // Passes when the call throws a JavaException naming exactly this class. Another exception type
  // is not caught here and fails the whole test.
  static void ExpectJavaException(const std::function<void()>& call, const std::string& javaClass) {
    try {
      call();
      ADD_FAILURE() << "no Java exception";
    } catch (const JavaException& e) {
      EXPECT_EQ(e.JavaClass(), javaClass) << e.what();
    }
  }
};

TEST_F(SimulatedJavaTest, RecordsTheCallBeforeTheHandlerRuns) {
  std::size_t seenByHandler = 0;
  // CallStatic is given no signature. The one looked up and recorded is built from the argument
  // types and the requested return type: a string and an int32 give (Ljava/lang/String;I), then
  // the String result.
  java_.DefineStatic(kUtil, "join", "(Ljava/lang/String;I)Ljava/lang/String;",
                     [&](const std::vector<JavaValue>& args) -> JavaValue {
                       seenByHandler = java_.Calls().size();
                       return std::get<std::string>(args[0]) + std::to_string(std::get<std::int32_t>(args[1]));
                     });
  JavaClassRef util = java_.FindClass(kUtil);
  std::vector<JavaValue> args{std::string("n"), std::int32_t{7}};
  JavaValue result = java_.CallStatic(util, "join", args, JavaType::String());

  EXPECT_EQ(result, JavaValue(std::string("n7")));
  // Two, because the running call is already in the log next to the FindClass before it.
  EXPECT_EQ(seenByHandler, 2u);
  std::vector<JavaCall> expected{
      {JavaCallKind::FindClass, kUtil, "", {}, ""},
      {JavaCallKind::CallStatic, kUtil, "join", args, "(Ljava/lang/String;I)Ljava/lang/String;"},
  };
  EXPECT_EQ(java_.Calls(), expected);
}

TEST_F(SimulatedJavaTest, MissingClassMethodOrFieldRaisesTheJavaException) {
  // Defined without a handler, since no call below matches it: each attempt differs in name,
  // argument type or return type.
  java_.DefineStatic(kUtil, "ping", "(Ljava/lang/String;)V");
  java_.SetStaticField(kUtil, "count", JavaType::Int(), std::int32_t{3});
  JavaClassRef util = java_.FindClass(kUtil);
  std::vector<JavaValue> text{std::string("x")};
  std::vector<JavaValue> number{std::int32_t{1}};

  ExpectJavaException([&] { java_.FindClass("com.example.Missing"); }, kClassNotFound);
  ExpectJavaException([&] { java_.CallStatic(util, "pong", text, JavaType::Void()); }, kNoSuchMethod);
  // Same name, other signature: a different method in Java.
  ExpectJavaException([&] { java_.CallStatic(util, "ping", number, JavaType::Void()); }, kNoSuchMethod);
  // The return type is part of the lookup. ping is defined as returning void, so asking for an int
  // is a miss even though name and arguments fit.
  ExpectJavaException([&] { java_.CallStatic(util, "ping", text, JavaType::Int()); }, kNoSuchMethod);
  // Field types must match exactly; an int field is not widened to a long.
  ExpectJavaException([&] { java_.GetStaticField(util, "count", JavaType::Long()); }, kNoSuchField);
  ExpectJavaException([&] { java_.GetStaticField(util, "total", JavaType::Int()); }, kNoSuchField);
  // No constructor was defined, and a missing constructor is reported like a missing method.
  ExpectJavaException([&] { java_.NewObject(util, text); }, kNoSuchMethod);

  // The ninth recorded call: one FindClass, the seven failures above and this read. The field
  // still holds 3 after the failed reads.
  EXPECT_EQ(java_.GetStaticField(util, "count", JavaType::Int()), JavaValue(std::int32_t{3}));
  // Every attempt was recorded, the failed ones too.
  EXPECT_EQ(java_.Calls().size(), 9u);
}

TEST_F(SimulatedJavaTest, FailsExactlyTheNextCallOnDemand) {
  int runs = 0;
  java_.DefineStatic(kUtil, "run", "()V", [&](const std::vector<JavaValue>&) {
    ++runs;
    return JavaValue{};
  });
  java_.FailNextCall("java.lang.IllegalStateException", "not ready");
  JavaClassRef util = java_.FindClass(kUtil);  // finding the class is not the failing call
  try {
    java_.CallStatic(util, "run", {}, JavaType::Void());
    ADD_FAILURE() << "did not fail";
  } catch (const JavaException& e) {
    EXPECT_EQ(e.JavaClass(), "java.lang.IllegalStateException");
    EXPECT_EQ(e.Message(), "not ready");
  }
  // The demanded failure comes instead of the handler, yet the call is logged, so the next check
  // still counts one.
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(java_.CallsTo(kUtil, "run").size(), 1u);
  // The failure was used up by one call, so the same call now reaches the handler.
  java_.CallStatic(util, "run", {}, JavaType::Void());
  EXPECT_EQ(runs, 1);
}

TEST_F(SimulatedJavaTest, ObjectsFindMethodsOnTheirClassAndItsSuperClasses) {
  java_.DefineClass("com.example.Base");
  java_.DefineClass("com.example.Derived", "com.example.Base");
  java_.DefineMethod("com.example.Base", "name", "()Ljava/lang/String;",
                     [](const JavaObjectRef&, const std::vector<JavaValue>&) -> JavaValue { return std::string("base"); });
  // Defined on Base alone, so a call on a Derived object has to climb to the super class.
  java_.DefineMethod("com.example.Base", "id", "()I",
                     [](const JavaObjectRef&, const std::vector<JavaValue>&) -> JavaValue { return std::int32_t{5}; });
  // Same name and signature as on Base; the search starts at the object's own class, so this one
  // has to win.
  java_.DefineMethod("com.example.Derived", "name", "()Ljava/lang/String;",
                     [](const JavaObjectRef&, const std::vector<JavaValue>&) -> JavaValue { return std::string("derived"); });
  JavaObjectRef created;
  // The constructor handler receives the new object as self. Keeping it lets the test check that
  // NewObject returns that same object.
  java_.DefineConstructor("com.example.Derived", "(Ljava/lang/String;)V",
                          [&](const JavaObjectRef& self, const std::vector<JavaValue>&) { created = self; });

  std::vector<JavaValue> args{std::string("arg")};
  JavaObjectRef object = java_.NewObject(java_.FindClass("com.example.Derived"), args);
  EXPECT_EQ(object, created);
  EXPECT_EQ(java_.CallMethod(object, "name", {}, JavaType::String()), JavaValue(std::string("derived")));
  EXPECT_EQ(java_.CallMethod(object, "id", {}, JavaType::Int()), JavaValue(std::int32_t{5}));
  EXPECT_THROW(java_.CallMethod(object, "missing", {}, JavaType::Void()), JavaException);
  // The failed call is logged under the object's own class, although the search covers Base as
  // well.
  EXPECT_EQ(java_.Calls().back().className, "com.example.Derived");
  EXPECT_THROW(java_.CallMethod(JavaObjectRef{}, "name", {}, JavaType::String()), JavaException);
}

TEST_F(SimulatedJavaTest, AHandlerAnsweringTheWrongTypeIsAFaultOfTheSimulation) {
  // The signature promises an int and the handler returns a string. The mismatch surfaces as
  // std::logic_error when the method is called, not when it is defined.
  java_.DefineStatic(kUtil, "count", "()I",
                     [](const std::vector<JavaValue>&) -> JavaValue { return std::string("three"); });
  EXPECT_THROW(java_.CallStatic(java_.FindClass(kUtil), "count", {}, JavaType::Int()), std::logic_error);
}

TEST(SimulatedJavaEngine, AnswersWaitForTheNextFrame) {
  engine::MainThreadMessages::ResetForTests();
  SimulatedJava java;  // the engine's own delivery
  // A count the queue will not have here, so a handler that did not run fails the check below.
  std::size_t pendingInsideCall = 99;
  java.DefineStatic(kUtil, "ask", "(Ljava/lang/String;Ljava/lang/String;)V", [&](const std::vector<JavaValue>& args) {
    // Posted while the Java call is still running. Delivering at once would run the receiver
    // inside its caller, so the message has to wait in the queue.
    java.Post(std::get<std::string>(args[0]), std::get<std::string>(args[1]), "answer");
    pendingInsideCall = engine::MainThreadMessages::PendingCount();
    return JavaValue{};
  });
  std::vector<JavaValue> args{std::string("Receiver"), std::string("OnAnswer")};
  java.CallStatic(java.FindClass(kUtil), "ask", args, JavaType::Void());
  EXPECT_EQ(pendingInsideCall, 1u);
  EXPECT_EQ(engine::MainThreadMessages::PendingCount(), 1u);  // queued, not delivered
  engine::MainThreadMessages::ResetForTests();
}

TEST(JavaRuntime, WithoutAnInstalledJavaEveryUseFails) {
  JavaRuntime::Uninstall();
  EXPECT_FALSE(JavaRuntime::Available());
  try {
    JavaRuntime::Require();
    ADD_FAILURE() << "Java reached";
  } catch (const JavaException& e) {
    EXPECT_EQ(e.JavaClass(), kNoJava);
  }
  // A poster that drops its messages; this test sends none.
  auto java = std::make_shared<SimulatedJava>([](auto&, auto&, auto&) {});
  JavaRuntime::Install(java);
  EXPECT_EQ(JavaRuntime::Require(), java);
  JavaRuntime::Uninstall();
}

}  // namespace
}  // namespace android
