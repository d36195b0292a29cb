// HttpUtil for the scripts: the pieces of the encrypted HTTP envelope, all
// static. Envelope failures arrive as script errors.
#include "script/binding/bind_sdk_support.h"
#include "script/binding/class_builder.h"
#include "sdk/http_envelope/http_util.h"

namespace binding::sdklib {

namespace {

using VQ::SDK::HttpUtil;

// The content is held as a text of its own: a view would outlive the
// converted argument.
void Log(std::string_view tag, const std::optional<std::string>& content) {
  HttpUtil::log(tag, content ? std::optional<std::string_view>(*content) : std::nullopt);
}

}  // namespace

BindingTable HttpUtilTable() {
  return Class<HttpUtil>("HttpUtil")
      .Ctor<>()
      .Static<&HttpUtil::init>("init")
      .Static<&HttpUtil::GetAesKey>("GetAesKey")
      .Static<&HttpUtil::GetIv>("GetIv")
      .Static<&HttpUtil::GetAuthParam>("GetAuthParam")
      .Static<&HttpUtil::getHeaders>("getHeaders")
      .Static<&HttpUtil::getBody>("getBody")
      .Static<&HttpUtil::decryptData>("decryptData")
      .Static<&HttpUtil::setLogger>("setLogger")
      .Static<&Log>("log")
      .Build();
}

}  // namespace binding::sdklib
