/*
 * Checks how Java argument lists and result types become JNI method descriptors. The kind of value
 * each argument holds selects its part of the text, and object references and typed nulls add
 * their class name with dots turned into slashes. A second path goes from a type to its class name
 * and back through a typed null, and must end at the same descriptor.
 */
#include "platform/android/java_value.h"

#include <gtest/gtest.h>

namespace android {
namespace {

TEST(JniSignature, FollowsTheKindsOfArgumentsAndResult) {
  // The handle is null because a signature depends only on the class name stored beside it.
  auto activity = JavaObjectRef{nullptr, "android.app.Activity"};
  struct Case {
    std::vector<JavaValue> args;
    JavaType returns;
    std::string expected;
  };
  const Case cases[] = {
      {{}, JavaType::Void(), "()V"},
      {{std::string("md5"), false}, JavaType::Void(), "(Ljava/lang/String;Z)V"},
      {{1.0, 2.0, 3.0}, JavaType::Void(), "(DDD)V"},
      {{std::int32_t{1}, std::int64_t{2}, 3.0f}, JavaType::String(), "(IJF)Ljava/lang/String;"},
      {{std::string("a"), std::string("b"), activity, std::string("")}, JavaType::Void(),
       "(Ljava/lang/String;Ljava/lang/String;Landroid/app/Activity;Ljava/lang/String;)V"},
      {{activity.As("android.content.Context"), JavaNull{"a.b.Outer$Listener"}}, JavaType::Void(),
       "(Landroid/content/Context;La/b/Outer$Listener;)V"},
      {{JavaNull{"java.lang.String"}, JavaNull{}}, JavaType::Int(), "(Ljava/lang/String;Ljava/lang/Object;)I"},
      {{JavaBytes{1, 2}, JavaStrings{"x"}, JavaNull{"[Ljava.lang.String;"}}, JavaType::ByteArray(),
       "([B[Ljava/lang/String;[Ljava/lang/String;)[B"},
      {{}, JavaType::Object("android.app.Activity"), "()Landroid/app/Activity;"},
      {{}, JavaType::StringArray(), "()[Ljava/lang/String;"},
      {{}, JavaType::Boolean(), "()Z"},
      {{}, JavaType::Long(), "()J"},
  };
  for (const Case& c : cases) EXPECT_EQ(JniSignature(c.args, c.returns), c.expected);
}

TEST(JniSignature, TextLiteralsAreStringsNotBooleans) {
  // In C++ a text literal converts to bool more readily than to std::string, so without special
  // care this would give (Z)V.
  std::vector<JavaValue> args{"text"};
  EXPECT_EQ(JniSignature(args, JavaType::Void()), "(Ljava/lang/String;)V");
}

TEST(JavaType, ReferenceNamesRoundTripThroughTypedNulls) {
  const JavaType types[] = {JavaType::String(), JavaType::ByteArray(), JavaType::StringArray(),
                            JavaType::Object("a.b.C")};
  for (const JavaType& type : types) {
    EXPECT_EQ(TypeOf(JavaNull{ReferenceClassName(type)}).Descriptor(), type.Descriptor());
  }
  // Primitive types have no reference class name, so asking for one throws.
  EXPECT_THROW(ReferenceClassName(JavaType::Int()), std::invalid_argument);
}

}  // namespace
}  // namespace android
