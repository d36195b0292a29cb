// Every member of the extension libraries and the SDK types called with one
// argument more than its largest form raises exactly
// "invalid arguments to <name>".
#include <map>

#include "platform/android/java_runtime.h"
#include "platform/android/publisher_sdk_preset.h"
#include "runtime/message_manager.h"
#include "script/binding/convert.h"
#include "script/binding/registry.h"
#include "sdk/android_util/android_bridge_mgr.h"
#include "sdk/android_util/quorv_to_android.h"
#include "sdk/orvi/sdk_adapter_orvi.h"
#include "tests/script/binding/binding_test_support.h"

namespace bindingtest {
namespace {

// Walks the binding tables of the listed types and calls each method that takes a fixed number of
// arguments with one null too many, expecting the error to name that method. Static members are
// called on the type's path under CS, the others on a live receiver that was first published as a
// script global. The simulated Java runtime is installed before any receiver is fetched and
// removed at the end, and the number of checked members is compared with a fixed sum.
class LibsSweepTest : public BindingTest {};

TEST_F(LibsSweepTest, OneArgumentTooMany) {
  auto java = std::make_shared<android::SimulatedJava>();
  android::PublisherSdkPreset preset(*java);
  android::JavaRuntime::Install(java);
  auto adapter = std::make_shared<VQ::SDK::SDKAdapter_Orvi>();
  binding::HostState& s = binding::HostState::For(Engine());
  // make is a plain function pointer, so the lambdas passed to it can capture nothing. The object
  // therefore travels beside it as void* and is cast back to its real type inside the lambda.
  auto give = [&](const char* name, v8::Local<v8::Value> (*make)(binding::HostState&, void*), void* object) {
    Engine().SetGlobal(name, [&s, make, object](v8::Local<v8::Context>) { return make(s, object); });
  };
  give("qta", [](binding::HostState& st, void* o) {
    return binding::Converter<QuorvToAndroid*>::To(st, static_cast<QuorvToAndroid*>(o));
  }, QuorvToAndroid::GetInstance());
  give("bridge", [](binding::HostState& st, void* o) {
    return binding::Converter<AndroidBridgeMgr*>::To(st, static_cast<AndroidBridgeMgr*>(o));
  }, AndroidBridgeMgr::GetInstance());
  // The adapter is held by a shared_ptr, which the void* helper could not carry, so its lambda
  // captures the pointer itself.
  Engine().SetGlobal("adapter", [&s, adapter](v8::Local<v8::Context>) {
    return binding::Converter<std::shared_ptr<VQ::SDK::SdkAdapterBase>>::To(s, adapter);
  });
  const std::map<std::string, std::string> receivers = {
      {"QuorvToAndroid", "qta"}, {"AndroidBridgeMgr", "bridge"}, {"VQ.SDK.SdkAdapterBase", "adapter"}};

  const char* types[] = {"QuorvObjectExtends",
                         "QuorvExtention",
                         "TransformExtensionOrigin",
                         "QuorvObjectExtends_Ex",
                         "VQ.SDK.SdkMgr",
                         "VQ.SDK.SdkAdapterBase",
                         "QuorvToAndroid",
                         "AndroidBridgeMgr",
                         "HttpUtil"};
  int checked = 0;
  for (const char* type : types) {
    const binding::BindingTable* table = binding::Registry::Find(type);
    ASSERT_NE(table, nullptr) << type;
    for (const binding::Entry& entry : table->entries) {
      bool callable = entry.kind == binding::EntryKind::Method || entry.kind == binding::EntryKind::Static;
      if (!callable) continue;
      // A name may have several forms; the widest one decides how many arguments are still
      // allowed.
      int most = 0;
      bool rest = false;
      for (const auto& form : entry.forms) {
        most = std::max(most, form.arity);
        rest = rest || form.rest;
      }
      if (rest) continue;  // takes any number
      std::string args;
      // The loop includes most itself, giving one argument more than fits: a widest form of 2
      // yields null, null, null.
      for (int i = 0; i <= most; ++i) args += i ? ", null" : "null";
      std::string target = "CS." + table->type;
      if (!entry.isStatic) {
        auto it = receivers.find(table->type);
        ASSERT_NE(it, receivers.end()) << "no receiver for " << table->type;
        target = it->second;
      }
      EXPECT_EQ(ErrorOf(target + "." + entry.name + "(" + args + ")"), "Error: invalid arguments to " + entry.name)
          << table->type << "." << entry.name;
      ++checked;
    }
  }
  // Every member of the four libraries but FormatString (any number), and
  // the SDK types' callable members (the records have only fields).
  EXPECT_EQ(checked, 76 + 52 - 1 + 77 + 11 + 3 + 3 + 31 + 4 + 9);
  android::JavaRuntime::Uninstall();
  MessageManager::Singleton().Clear();
}

}  // namespace
}  // namespace bindingtest
