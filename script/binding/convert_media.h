#pragma once
// Fonts cross as engine objects (weak handles) while the host shares them:
// a font a script hands back is the host's shared font again.
#include <memory>

#include "platform/engine/text/font.h"
#include "script/binding/convert.h"

namespace binding {

template <>
struct Converter<std::shared_ptr<engine::Font>> {
  static bool Fits(HostState& s, v8::Local<v8::Value> v) { return detail::ObjectFits<engine::Font>(v); }
  // Null for null, undefined and a font nobody holds any more.
  static std::shared_ptr<engine::Font> From(HostState& s, v8::Local<v8::Value> v) {
    engine::Font* font = Converter<engine::Font*>::From(s, v);
    return font ? font->weak_from_this().lock() : nullptr;
  }
  static v8::Local<v8::Value> To(HostState& s, const std::shared_ptr<engine::Font>& font) {
    return Converter<engine::Font*>::To(s, font.get());
  }
};

}  // namespace binding
