// The two direct lines to the Android side for the scripts: the publisher's
// utility calls with their receiving methods (QuorvToAndroid) and calls of
// the current activity by name (AndroidBridgeMgr). Both are components the
// scripts reach through the managers; they cannot make them.
#include "platform/js/convert.h"
#include "script/binding/bind_sdk_support.h"
#include "script/binding/class_builder.h"
#include "sdk/android_util/android_bridge_mgr.h"
#include "sdk/android_util/quorv_to_android.h"

namespace binding {

// Gives scripts their calls into Android and turns script values into Java ones on the way. Fits
// answers whether a value can be converted and From does the conversion, so a kind added to one
// must be added to the other. The two tables then bind the outgoing calls and the methods that
// receive replies. Null, undefined, booleans, numbers, BigInts and strings are handled here, and
// the rest is left to the JavaStrings converter.
bool Converter<android::JavaValue>::Fits(HostState& s, v8::Local<v8::Value> v) {
  return v->IsNullOrUndefined() || v->IsBoolean() || v->IsNumber() || v->IsBigInt() || v->IsString() ||
         Converter<android::JavaStrings>::Fits(s, v);
}

// The result type follows the script value: 5 gives a 32-bit integer, 5.5 and 2147483648 give a
// double, and 5n gives a 64-bit integer.
android::JavaValue Converter<android::JavaValue>::From(HostState& s, v8::Local<v8::Value> v) {
  if (v->IsNullOrUndefined()) return android::JavaNull{};
  if (v->IsBoolean()) return v->BooleanValue(s.Isolate());
  // Must come before the IsNumber test, which is also true for integers and would turn 5 into a
  // double.
  if (v->IsInt32()) return v.As<v8::Int32>()->Value();
  if (v->IsNumber()) return v.As<v8::Number>()->Value();
  if (v->IsBigInt()) {
    // Int64Value wraps a value that is too large and reports it through this flag.
    // 9223372036854775807n passes, while 9223372036854775808n would come out negative, so it is
    // refused with an exception.
    bool lossless = true;
    int64_t value = v.As<v8::BigInt>()->Int64Value(&lossless);
    if (!lossless) throw std::out_of_range("a BigInt outside the range of a Java long");
    return value;
  }
  if (v->IsString()) return js::ToUtf8(s.Isolate(), v);
  // Reached by values that matched no test above; Fits consults the same converter for them.
  return Converter<android::JavaStrings>::From(s, v);
}

namespace sdklib {

namespace {

using Q = QuorvToAndroid;
using A = AndroidBridgeMgr;

// The receiving methods share their names with outgoing static calls.
using Receiving = void (Q::*)(const std::string&);

// The pair gives one script name two argument counts. This form leaves the argument list out of
// the call altogether, whereas the next one passes on an optional that may be empty.
void QuorvCallJava1(const std::string& methodName) { Q::QuorvCallJava(methodName); }
void QuorvCallJava2(const std::string& methodName, const std::optional<Q::Args>& args) {
  Q::QuorvCallJava(methodName, args);
}

}  // namespace

// Six names, getChannel among them, are bound twice: once as a static that calls out and once as
// an instance method that takes the reply text. The casts choose between the C++ overloads, since
// the address of an overloaded name is ambiguous without a target type. showFeedAd, for example,
// takes three doubles going out and one string coming back.
BindingTable QuorvToAndroidTable() {
  return Class<QuorvToAndroid>("QuorvToAndroid")
      .NoCtor()
      // Outgoing calls.
      .Static<&Q::initSDK>("initSDK")
      .Static<static_cast<void (*)(Q::TextCallback)>(&Q::getChannel)>("getChannel")
      .Static<static_cast<void (*)()>(&Q::isShowRealNameView)>("isShowRealNameView")
      .Static<static_cast<void (*)()>(&Q::showRewardVideoAd)>("showRewardVideoAd")
      .Static<static_cast<void (*)(double, double, double)>(&Q::showFeedAd)>("showFeedAd")
      .Static<static_cast<void (*)()>(&Q::closeFeedAd)>("closeFeedAd")
      .Static<&Q::trackEvent>("trackEvent")
      .Static<static_cast<void (*)(Q::BoolCallback)>(&Q::isProtectionBtnVisible)>("isProtectionBtnVisible")
      .Static<&Q::openProtectionWindow>("openProtectionWindow")
      .Static<&Q::trackRegister>("trackRegister")
      .Static<&Q::showInterAd>("showInterAd")
      .Static<&Q::showFullVideoAd>("showFullVideoAd")
      .Static<&Q::onExit>("onExit")
      .Static<&Q::trackLogin>("trackLogin")
      .Static<&Q::trackingEvent>("trackingEvent")
      .Static<&Q::realNameSucc>("realNameSucc")
      .Static<&Q::checkRealName>("checkRealName")
      .Static<&Q::isShowRedeemCode>("isShowRedeemCode")
      .Static<&Q::redeemItems>("redeemItems")
      .Static<&QuorvCallJava1>("QuorvCallJava")
      .Static<&QuorvCallJava2>("QuorvCallJava")
      // Receiving methods.
      .Method<static_cast<Receiving>(&Q::getChannel)>("getChannel")
      .Method<static_cast<Receiving>(&Q::isShowRealNameView)>("isShowRealNameView")
      .Method<static_cast<Receiving>(&Q::showRewardVideoAd)>("showRewardVideoAd")
      .Method<static_cast<Receiving>(&Q::showFeedAd)>("showFeedAd")
      .Method<static_cast<Receiving>(&Q::closeFeedAd)>("closeFeedAd")
      .Method<static_cast<Receiving>(&Q::isProtectionBtnVisible)>("isProtectionBtnVisible")
      .Method<&Q::onIsShowRedeemCode>("onIsShowRedeemCode")
      .Method<&Q::onRedeemItems>("onRedeemItems")
      .Method<&Q::onRealNameChecked>("onRealNameChecked")
      .Method<&Q::ExecuteCommand>("ExecuteCommand")
      .Method<&Q::Init>("Init")
      .Field<&Q::jsExecuteCommand>("jsExecuteCommand")
      .Build();
}

BindingTable AndroidBridgeMgrTable() {
  return Class<AndroidBridgeMgr>("AndroidBridgeMgr")
      .NoCtor()
      .Method<&A::CallAndroidFunc>("CallAndroidFunc")
      .Method<&A::CallAndroidFuncAndReturnString>("CallAndroidFuncAndReturnString")
      .Method<&A::ExecuteCommand>("ExecuteCommand")
      .Method<&A::CallKeshFunc>("CallKeshFunc")
      .Field<&A::jsExecuteCommand>("jsExecuteCommand")
      .Build();
}

}  // namespace sdklib
}  // namespace binding
