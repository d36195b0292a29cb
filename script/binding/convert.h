#pragma once
// Converters between script values and host parameter and result types.
//
// Converter<T> gives, for a script value v:
//   Fits(state, v)   does v fit a parameter of type T? (decides overloads)
//   From(state, v)   the host value; only called after Fits said yes
//   To(state, x)     the script value of a host value
//
// Fit rules: integers fit numbers that are whole and in the type's range
// (NaN, 1.5 and 2^31 do not fit an int32); floats fit any number; bools fit
// only booleans; texts fit only strings, and std::optional<std::string> also
// null and undefined; numbers never fit bools or texts. Host objects and
// callbacks fit null and undefined (they are references), values do not.
// 64-bit integers cross as BigInt (a parameter also takes a whole Number
// up to 2^53, which a double holds exactly).
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <v8.h>

#include "script/binding/call_args.h"

#include "platform/js/convert.h"
#include "platform/js/function.h"
#include "platform/js/value.h"
#include "script/binding/host_state.h"

namespace binding {

template <class T, class Enable = void>
struct Converter;  // no converter for this type: declare one or use another parameter type

namespace detail {
inline v8::Local<v8::Value> Checked(v8::MaybeLocal<v8::Value> value) {
  v8::Local<v8::Value> out;
  if (!value.ToLocal(&out)) throw ScriptThrew{};
  return out;
}
// Largest integer a double holds exactly.
inline constexpr double kMaxSafeInteger = 9007199254740991.0;

template <class I>
bool WholeInRange(double d) {
  if (!std::isfinite(d) || std::trunc(d) != d) return false;
  if constexpr (sizeof(I) >= 8) {
    if (d > kMaxSafeInteger || d < (std::is_signed_v<I> ? -kMaxSafeInteger : 0.0)) return false;
    return true;
  } else {
    return d >= static_cast<double>(std::numeric_limits<I>::min()) &&
           d <= static_cast<double>(std::numeric_limits<I>::max());
  }
}
}  // namespace detail

// Integers (not bool) of up to 32 bits: script Numbers.
template <class I>
struct Converter<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool> && (sizeof(I) <= 4)>> {
  static bool Fits(HostState&, v8::Local<v8::Value> v) {
    if (quick::IsSmallInteger(v)) {
      if constexpr (std::is_same_v<I, int32_t>) {
        return true;
      } else {
        return detail::WholeInRange<I>(quick::SmallIntegerValue(v));
      }
    }
    if (v->IsInt32()) {
      int32_t i = v.As<v8::Int32>()->Value();
      if constexpr (std::is_same_v<I, int32_t>) {
        return true;
      } else {
        return detail::WholeInRange<I>(i);
      }
    }
    return v->IsNumber() && detail::WholeInRange<I>(v.As<v8::Number>()->Value());
  }
  static I From(HostState&, v8::Local<v8::Value> v) {
    if (quick::IsSmallInteger(v)) return static_cast<I>(quick::SmallIntegerValue(v));
    if (v->IsInt32()) return static_cast<I>(v.As<v8::Int32>()->Value());
    return static_cast<I>(v.As<v8::Number>()->Value());
  }
  static v8::Local<v8::Value> To(HostState& s, I value) {
    if constexpr (std::is_signed_v<I>) {
      return v8::Integer::New(s.Isolate(), static_cast<int32_t>(value));
    } else {
      return v8::Integer::NewFromUnsigned(s.Isolate(), static_cast<uint32_t>(value));
    }
  }
  static void Return(v8::ReturnValue<v8::Value> rv, HostState&, I value) { rv.Set(value); }
};

// 64-bit integers cross as BigInt both ways, so every bit arrives: a result
// is always a BigInt; a parameter takes a BigInt in the type's range or an
// integral Number (exact only up to 2^53, so larger Numbers do not fit).
template <class I>
struct Converter<I, std::enable_if_t<std::is_integral_v<I> && (sizeof(I) == 8)>> {
  static bool Fits(HostState&, v8::Local<v8::Value> v) {
    if (v->IsBigInt()) {
      bool lossless = false;
      if constexpr (std::is_signed_v<I>) {
        v.As<v8::BigInt>()->Int64Value(&lossless);
      } else {
        v.As<v8::BigInt>()->Uint64Value(&lossless);
      }
      return lossless;
    }
    return v->IsNumber() && detail::WholeInRange<I>(v.As<v8::Number>()->Value());
  }
  static I From(HostState&, v8::Local<v8::Value> v) {
    if (v->IsBigInt()) {
      if constexpr (std::is_signed_v<I>) {
        return static_cast<I>(v.As<v8::BigInt>()->Int64Value());
      } else {
        return static_cast<I>(v.As<v8::BigInt>()->Uint64Value());
      }
    }
    return static_cast<I>(v.As<v8::Number>()->Value());
  }
  static v8::Local<v8::Value> To(HostState& s, I value) {
    if constexpr (std::is_signed_v<I>) {
      return v8::BigInt::New(s.Isolate(), static_cast<int64_t>(value));
    } else {
      return v8::BigInt::NewFromUnsigned(s.Isolate(), static_cast<uint64_t>(value));
    }
  }
};

template <class F>
struct Converter<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  [[gnu::always_inline]] static bool Fits(HostState&, v8::Local<v8::Value> v) {
    return quick::IsSmallInteger(v) || v->IsNumber();
  }
  [[gnu::always_inline]] static F From(HostState&, v8::Local<v8::Value> v) {
    if (quick::IsSmallInteger(v)) return static_cast<F>(quick::SmallIntegerValue(v));
    return static_cast<F>(v.As<v8::Number>()->Value());
  }
  static v8::Local<v8::Value> To(HostState& s, F value) { return v8::Number::New(s.Isolate(), value); }
  static void Return(v8::ReturnValue<v8::Value> rv, HostState&, F value) { rv.Set(static_cast<double>(value)); }
};

template <>
struct Converter<bool> {
  static bool Fits(HostState&, v8::Local<v8::Value> v) { return v->IsBoolean(); }
  static bool From(HostState& s, v8::Local<v8::Value> v) { return v->BooleanValue(s.Isolate()); }
  static v8::Local<v8::Value> To(HostState& s, bool value) { return v8::Boolean::New(s.Isolate(), value); }
  static void Return(v8::ReturnValue<v8::Value> rv, HostState&, bool value) { rv.Set(value); }
};

// Enums cross as their integer values; a number that is not one of the
// underlying type's does not fit.
template <class E>
struct Converter<E, std::enable_if_t<std::is_enum_v<E>>> {
  using U = std::underlying_type_t<E>;
  static bool Fits(HostState& s, v8::Local<v8::Value> v) { return Converter<U>::Fits(s, v); }
  static E From(HostState& s, v8::Local<v8::Value> v) { return static_cast<E>(Converter<U>::From(s, v)); }
  static v8::Local<v8::Value> To(HostState& s, E value) { return Converter<U>::To(s, static_cast<U>(value)); }
};

template <>
struct Converter<std::string> {
  static bool Fits(HostState&, v8::Local<v8::Value> v) { return v->IsString(); }
  static std::string From(HostState& s, v8::Local<v8::Value> v) { return js::ToUtf8(s.Isolate(), v); }
  static v8::Local<v8::Value> To(HostState& s, std::string_view value) { return js::ToV8String(s.Isolate(), value); }
};
template <>
struct Converter<std::string_view> : Converter<std::string> {};

// Nullable values: null and undefined are "no value".
template <class T>
struct Converter<std::optional<T>> {
  static bool Fits(HostState& s, v8::Local<v8::Value> v) { return v->IsNullOrUndefined() || Converter<T>::Fits(s, v); }
  static std::optional<T> From(HostState& s, v8::Local<v8::Value> v) {
    if (v->IsNullOrUndefined()) return std::nullopt;
    return Converter<T>::From(s, v);
  }
  static v8::Local<v8::Value> To(HostState& s, const std::optional<T>& value) {
    return value ? Converter<T>::To(s, *value) : v8::Local<v8::Value>(v8::Null(s.Isolate()));
  }
};

// Script values taken as they are.
template <>
struct Converter<v8::Local<v8::Value>> {
  static bool Fits(HostState&, v8::Local<v8::Value>) { return true; }
  static v8::Local<v8::Value> From(HostState&, v8::Local<v8::Value> v) { return v; }
  static v8::Local<v8::Value> To(HostState&, v8::Local<v8::Value> v) { return v; }
};
template <>
struct Converter<js::Value> {
  static bool Fits(HostState&, v8::Local<v8::Value>) { return true; }
  static js::Value From(HostState& s, v8::Local<v8::Value> v) { return js::Value(s.Engine(), v); }
  static v8::Local<v8::Value> To(HostState& s, const js::Value& v) {
    return v.IsEmpty() ? v8::Local<v8::Value>(v8::Undefined(s.Isolate())) : v.Get(s.Isolate());
  }
};
template <>
struct Converter<js::Function> {
  static bool Fits(HostState&, v8::Local<v8::Value> v) { return v->IsFunction() || v->IsNullOrUndefined(); }
  static js::Function From(HostState& s, v8::Local<v8::Value> v) {
    return v->IsFunction() ? js::Function(s.Engine(), v.As<v8::Function>()) : js::Function();
  }
  static v8::Local<v8::Value> To(HostState& s, const js::Function& f) {
    return f.IsEmpty() ? v8::Local<v8::Value>(v8::Null(s.Isolate())) : v8::Local<v8::Value>(f.Get(s.Isolate()));
  }
};

// Arrays and lists: a script array whose every element fits.
template <class T>
struct Converter<std::vector<T>> {
  static bool Fits(HostState& s, v8::Local<v8::Value> v) {
    if (!v->IsArray()) return false;
    auto array = v.As<v8::Array>();
    auto context = s.Context();
    for (uint32_t i = 0, n = array->Length(); i < n; ++i) {
      if (!Converter<T>::Fits(s, detail::Checked(array->Get(context, i)))) return false;
    }
    return true;
  }
  static std::vector<T> From(HostState& s, v8::Local<v8::Value> v) {
    auto array = v.As<v8::Array>();
    auto context = s.Context();
    std::vector<T> out;
    out.reserve(array->Length());
    for (uint32_t i = 0, n = array->Length(); i < n; ++i) {
      out.push_back(Converter<T>::From(s, detail::Checked(array->Get(context, i))));
    }
    return out;
  }
  static v8::Local<v8::Value> To(HostState& s, const std::vector<T>& values) {
    auto array = v8::Array::New(s.Isolate(), static_cast<int>(values.size()));
    auto context = s.Context();
    for (size_t i = 0; i < values.size(); ++i) {
      if (array->Set(context, static_cast<uint32_t>(i), Converter<T>::To(s, values[i])).IsNothing()) throw ScriptThrew{};
    }
    return array;
  }
};

// A dictionary of text to text in enumeration order: a plain script object
// whose own enumerable properties all hold strings.
template <>
struct Converter<std::vector<std::pair<std::string, std::string>>> {
  using Dictionary = std::vector<std::pair<std::string, std::string>>;
  static bool Fits(HostState& s, v8::Local<v8::Value> v);
  static Dictionary From(HostState& s, v8::Local<v8::Value> v);
  static v8::Local<v8::Value> To(HostState& s, const Dictionary& values);
};

// Sets a result, through the converter's fast path when it has one.
template <class T, class U>
void SetReturn(const CallArgs& info, HostState& s, U&& value) {
  if constexpr (requires { Converter<T>::Return(info.GetReturnValue(), s, std::forward<U>(value)); }) {
    Converter<T>::Return(info.GetReturnValue(), s, std::forward<U>(value));
  } else {
    info.GetReturnValue().Set(Converter<T>::To(s, std::forward<U>(value)));
  }
}

}  // namespace binding

#include "script/binding/convert_object.h"
#include "script/binding/convert_value.h"
#include "script/binding/convert_callback.h"
