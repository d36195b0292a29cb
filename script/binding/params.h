#pragma once
// How one host parameter takes its script argument.
//
//   T, const T&          converted by Converter<T> (std::string_view as a text)
//   T& (T a number, text, enum or engine value)
//                        a reference argument: the script passes a box
//                        ([value]); slot 0 is read before the call (a value
//                        that does not fit reads as T{}) and written after it;
//                        a member declared with OutRefs takes them as pure
//                        out parameters: slot 0 is not read (T{} goes in) and
//                        is written once, after the call
//   U& / const U& (U a host object class)
//                        the object itself; null or a destroyed engine object
//                        raise the host's missing-object error
//   Rest<T>              the last parameter only: every remaining argument
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/js/box.h"
#include "runtime/errors.h"
#include "script/binding/convert.h"

namespace binding {

template <class T>
struct Rest {
  std::vector<T> items;
};

namespace detail {

template <class T>
inline constexpr bool kIsRest = false;
template <class T>
inline constexpr bool kIsRest<Rest<T>> = true;

// A reference to an engine object's pointer (a member that clears the
// caller's variable) crosses as a box holding the object's handle.
template <class T>
inline constexpr bool kIsEngineObjectPointer =
    std::is_pointer_v<T> && std::is_base_of_v<engine::Object, std::remove_pointer_t<T>>;

template <class T>
inline constexpr bool kBoxable = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
                                 ValueTraits<T>::kIsValue || kIsEngineObjectPointer<T>;

template <class T>
struct StoredOf {
  using type = T;
};
template <>
struct StoredOf<std::string_view> {
  using type = std::string;
};

[[noreturn]] void ThrowMissingArgument(bool destroyed);

template <class T>
concept HasConverter = requires(HostState& s, v8::Local<v8::Value> v) { Converter<T>::Fits(s, v); };
// A handle converter that tests and converts what the call learnt of an argument.
template <class T>
concept HeldConverter = requires(HeldArg& held) { Converter<T>::FitsHeld(held); };

// Box values that cross as script Numbers: they can go through the shared
// number slots of the entry's script wrapper (out_wrapper.h).
template <class T>
inline constexpr bool kNumberBoxable =
    (std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && sizeof(T) <= 4) || std::is_same_v<T, double> ||
    (std::is_enum_v<T> && sizeof(T) <= 4);

}  // namespace detail

template <class P, class Enable = void>
struct Param {
  using D = std::remove_cvref_t<P>;
  using Slot = typename detail::StoredOf<D>::type;
  static constexpr bool kRest = false;
  // Handles are looked up once per call, whichever forms test them.
  [[gnu::always_inline]] static bool Fits(HostState& s, const CallArgs& info, int i) {
    if constexpr (detail::HeldConverter<Slot>) {
      return Converter<Slot>::FitsHeld(info.Held(i));
    } else {
      return Converter<Slot>::Fits(s, info[i]);
    }
  }
  [[gnu::always_inline]] static Slot Load(HostState& s, const CallArgs& info, int i) {
    if constexpr (detail::HeldConverter<Slot>) {
      return Converter<Slot>::FromHeld(info.Held(i));
    } else {
      return Converter<Slot>::From(s, info[i]);
    }
  }
  static decltype(auto) Pass(Slot& slot) { return (slot); }
  static void Finish(HostState&, const CallArgs&, int, Slot&) {}
};

// Reference arguments through a box.
template <class P>
struct Param<P, std::enable_if_t<std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>> &&
                                 detail::kBoxable<std::remove_cvref_t<P>>>> {
  using Slot = std::remove_cvref_t<P>;
  static constexpr bool kRest = false;
  static constexpr bool kBox = true;
  [[gnu::always_inline]] static bool Fits(HostState&, const CallArgs& info, int i) {
    return quick::IsObject(info[i]);
  }
  // Fits has already found a box (an object): slot 0 is read and written by
  // index straight away (a read that throws reads as undefined).
  static Slot Load(HostState& s, const CallArgs& info, int i) {
    v8::Local<v8::Value> current;
    if (!info[i].As<v8::Object>()->Get(s.Context(), 0).ToLocal(&current)) current = v8::Undefined(info.GetIsolate());
    return Converter<Slot>::Fits(s, current) ? Converter<Slot>::From(s, current) : Slot{};
  }
  static Slot& Pass(Slot& slot) { return slot; }
  static void Finish(HostState& s, const CallArgs& info, int i, Slot& slot) {
    if (!info[i].As<v8::Object>()->Set(s.Context(), 0, Converter<Slot>::To(s, slot)).FromMaybe(false)) {
      throw ScriptThrew{};
    }
  }
  // A number box whose value the entry's wrapper writes: into its slot of
  // the shared array, marked in the hand-over word's bits.
  static constexpr bool kNumberBox = detail::kNumberBoxable<Slot>;
  static void Hand(const CallArgs& info, int i, const Slot& slot, uint32_t& handed) {
    const int at = info.ScriptIndex(i);
    if constexpr (std::is_enum_v<Slot>) {
      info.NumberOuts()[1 + at] = static_cast<double>(static_cast<std::underlying_type_t<Slot>>(slot));
    } else {
      info.NumberOuts()[1 + at] = static_cast<double>(slot);
    }
    handed |= 1u << at;
  }
};

// Host objects by reference.
template <class P>
struct Param<P, std::enable_if_t<std::is_lvalue_reference_v<P> && std::is_class_v<std::remove_cvref_t<P>> &&
                                 !detail::HasConverter<std::remove_cvref_t<P>> &&
                                 !detail::kIsRest<std::remove_cvref_t<P>>>> {
  using D = std::remove_cvref_t<P>;
  using Slot = D*;
  static constexpr bool kRest = false;
  static bool Fits(HostState&, const CallArgs& info, int i) { return Converter<D*>::FitsHeld(info.Held(i)); }
  static Slot Load(HostState&, const CallArgs& info, int i) {
    HeldArg& held = info.Held(i);
    D* object = Converter<D*>::FromHeld(held);
    if (!object) detail::ThrowMissingArgument(held.holder != nullptr);
    return object;
  }
  static D& Pass(Slot& slot) { return *slot; }
  static void Finish(HostState&, const CallArgs&, int, Slot&) {}
};

// Whether a member's reference arguments are read before the call.
enum class RefArgs { InOut, Out };
inline constexpr RefArgs OutRefs = RefArgs::Out;

template <class P>
inline constexpr bool kIsBoxParam = requires { Param<P>::kBox; };
template <class P>
inline constexpr bool kIsNumberBoxParam = [] {
  if constexpr (kIsBoxParam<P>) {
    return Param<P>::kNumberBox;
  } else {
    return false;
  }
}();

// Param<P>::Load, except that a pure out box is not read.
template <class P, RefArgs kRefs>
[[gnu::always_inline]] inline typename Param<P>::Slot LoadParam(HostState& s, const CallArgs& info, int i) {
  if constexpr (kRefs == RefArgs::Out && requires { Param<P>::kBox; }) {
    return typename Param<P>::Slot{};
  } else {
    return Param<P>::Load(s, info, i);
  }
}

template <class T>
struct Param<Rest<T>, void> {
  using Slot = Rest<T>;
  static constexpr bool kRest = true;
  static bool Fits(HostState& s, const CallArgs& info, int first) {
    for (int i = first; i < info.Length(); ++i) {
      if (!Converter<T>::Fits(s, info[i])) return false;
    }
    return true;
  }
  static Slot Load(HostState& s, const CallArgs& info, int first) {
    Slot out;
    for (int i = first; i < info.Length(); ++i) out.items.push_back(Converter<T>::From(s, info[i]));
    return out;
  }
  static Slot& Pass(Slot& slot) { return slot; }
  static void Finish(HostState&, const CallArgs&, int, Slot&) {}
};
template <class T>
struct Param<const Rest<T>&, void> : Param<Rest<T>, void> {};

}  // namespace binding
