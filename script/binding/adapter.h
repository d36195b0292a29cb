/*
 * Builds the call forms through which scripts reach host functions, fields and constructors. Type
 * traits split a callable's signature, Shape decides which parameter is the receiver, and FormOf
 * packs a static entry point with arity and type facts into a Form. At call time Invoke tests the
 * arguments and returns false on a mismatch; otherwise it loads them into slots, calls the target,
 * sets the result and hands back reference arguments. CtorForm starts the same way but puts the
 * made object behind the script's this.
 */
#pragma once
// Forms made from host callables: static functions, member functions, free
// functions taking the receiver first, fields and properties. Each form is
// one instantiation that checks every argument's fit, converts, calls,
// converts the result and writes reference arguments back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/engine/object.h"
#include "script/binding/binding_table.h"
#include "script/binding/out_wrapper.h"
#include "script/binding/params.h"
#include "script/binding/reach.h"

namespace binding::detail {

// Splits a function pointer type into result, arguments and, for members, the class. The const and
// noexcept variants inherit from plainer ones, since each is a distinct type that would otherwise
// match no specialization.
template <class F>
struct FnTraits;
template <class R, class... A>
struct FnTraits<R (*)(A...)> {
  using Ret = R;
  using Args = std::tuple<A...>;
  static constexpr bool kMember = false;
};
template <class R, class... A>
struct FnTraits<R (*)(A...) noexcept> : FnTraits<R (*)(A...)> {};
template <class R, class C, class... A>
struct FnTraits<R (C::*)(A...)> {
  using Ret = R;
  using Class = C;
  using Args = std::tuple<A...>;
  static constexpr bool kMember = true;
};
template <class R, class C, class... A>
struct FnTraits<R (C::*)(A...) const> : FnTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct FnTraits<R (C::*)(A...) noexcept> : FnTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct FnTraits<R (C::*)(A...) const noexcept> : FnTraits<R (C::*)(A...)> {};

// Drops the first type, so a free function's receiver is not counted as a script argument.
template <class Tuple>
struct TupleTail;
template <class H, class... T>
struct TupleTail<std::tuple<H, T...>> {
  using type = std::tuple<T...>;
};

[[noreturn]] void ThrowIllegalReceiver();

// The object an instance entry is called on. Engine values are copies.
template <class T>
auto Receiver(HostState& s, const CallArgs& info) {
  if constexpr (ValueTraits<T>::kIsValue) {
    // A wrong receiver throws instead of returning false, so it ends the call and is not treated
    // as an argument mismatch.
    if (!Converter<T>::Fits(s, info.This())) ThrowIllegalReceiver();
    return Converter<T>::From(s, info.This());
  } else {
    Holder* h = HostState::HolderOf(info.This());
    if (!h || !HolderFits<T>(*h)) ThrowIllegalReceiver();
    if constexpr (EngineObjectType<T>) {
      // The holder's type can fit while the engine object behind it is already gone; the null
      // pointer then raises the destroyed error.
      T* object = EngineObjectAs<T>(*h);
      if (!object) engine::detail::ThrowDestroyed();
      return object;
    } else {
      return static_cast<T*>(h->object);
    }
  }
}

// Yields an lvalue reference whether the receiver is a pointer or a local copy, so Invoke can use
// one call syntax for both.
template <class T>
decltype(auto) Deref(T& self) {
  if constexpr (std::is_pointer_v<T>) {
    return (*self);
  } else {
    return (self);
  }
}

// Whether a form's boxes can all be written by its entry's script wrapper:
// it has boxes, every one a number box within the shared slots.
template <class... A>
constexpr bool HandsNumberBoxes() {
  // The trailing false keeps the arrays from having zero length when there are no parameters.
  constexpr bool box[] = {kIsBoxParam<A>..., false};
  constexpr bool number[] = {kIsNumberBoxParam<A>..., false};
  bool any = false;
  for (size_t i = 0; i < sizeof...(A); ++i) {
    if (!box[i]) continue;
    // One box of another kind, or one past the slots, rejects the whole form, and its boxes are
    // then left to Finish.
    if (!number[i] || i >= static_cast<size_t>(kNumberBoxSlots)) return false;
    any = true;
  }
  return any;
}
template <class... A>
inline constexpr bool kHandsNumberBoxes = HandsNumberBoxes<A...>();

// One bit per parameter position: for (int, number box, number box) the bits are 2 and 4, giving
// 6.
template <class... A, size_t... I>
constexpr uint32_t NumberBoxesOf(std::index_sequence<I...>) {
  if constexpr (kHandsNumberBoxes<A...>) {
    return ((kIsNumberBoxParam<A> ? (1u << I) : 0u) | ... | 0u);
  } else {
    return 0;
  }
}

// Self: void for static forms, else the receiver class. F takes the receiver
// first unless it is a member function.
template <auto F, class Self, RefArgs kRefs, class... A, size_t... I>
bool Invoke(const CallArgs& info, HostState& s, std::index_sequence<I...>) {
  using Tr = FnTraits<decltype(F)>;
  using R = typename Tr::Ret;
  // The receiver is resolved inside the lambda, after the arguments are loaded. The decltype(auto)
  // return keeps a reference result a reference.
  auto call = [&](auto&&... args) -> decltype(auto) {
    if constexpr (std::is_void_v<Self>) {
      return F(std::forward<decltype(args)>(args)...);
    } else {
      auto self = Receiver<Self>(s, info);
      if constexpr (Tr::kMember) {
        return (Deref(self).*F)(std::forward<decltype(args)>(args)...);
      } else {
        return F(Deref(self), std::forward<decltype(args)>(args)...);
      }
    }
  };
  // Every fit is checked before the first load, so a refused form has converted nothing and called
  // nothing.
  if (!(Param<A>::Fits(s, info, static_cast<int>(I)) && ...)) return false;
  // The braces make the loads run left to right, and the slots stay alive until the write-back
  // below.
  std::tuple<typename Param<A>::Slot...> slots{LoadParam<A, kRefs>(s, info, static_cast<int>(I))...};
  if constexpr (std::is_void_v<R>) {
    call(Param<A>::Pass(std::get<I>(slots))...);
  } else {
    decltype(auto) result = call(Param<A>::Pass(std::get<I>(slots))...);
    SetReturn<std::remove_cvref_t<R>>(info, s, std::forward<decltype(result)>(result));
  }
  if constexpr (kHandsNumberBoxes<A...>) {
    // When the caller supplies a number array, the boxes are handed over through it, entry 0
    // receives the handed mask, and the return skips Finish. Without the array, Finish runs for
    // each parameter instead.
    if (info.NumberOuts()) {
      uint32_t handed = 0;
      auto hand = [&](auto index, auto& slot) {
        using P = std::tuple_element_t<decltype(index)::value, std::tuple<A...>>;
        if constexpr (kIsNumberBoxParam<P>) Param<P>::Hand(info, decltype(index)::value, slot, handed);
      };
      (hand(std::integral_constant<size_t, I>{}, std::get<I>(slots)), ...);
      info.NumberOuts()[0] = handed;
      return true;
    }
  }
  (Param<A>::Finish(s, info, static_cast<int>(I), std::get<I>(slots)), ...);
  return true;
}

// The handle class a parameter takes, null when it is no handle.
template <class D>
inline constexpr bool kHandleShape = std::is_pointer_v<D>;
template <class T>
inline constexpr bool kHandleShape<std::shared_ptr<T>> = true;
template <class T>
inline constexpr bool kHandleShape<engine::Ref<T>> = true;

// Also null when the parameter reaches no class or more than one, so a result is given just when
// it is unambiguous. An lvalue reference to a class is looked up like a handle.
template <class P>
const ClassInfo* HandleClassOf() {
  ReachList reached;
  using D = std::remove_cvref_t<P>;
  if constexpr (kHandleShape<D> || (std::is_lvalue_reference_v<P> && std::is_class_v<D>)) ReachParam<P>(reached);
  return reached.size() == 1 ? reached[0] : nullptr;
}

template <class P>
inline constexpr bool kTakesAnyValue =
    std::is_same_v<std::remove_cvref_t<P>, v8::Local<v8::Value>> || std::is_same_v<std::remove_cvref_t<P>, js::Value>;

template <class R, class... A>
void ReachOf(ReachList& out) {
  if constexpr (!std::is_void_v<R>) Reach<std::remove_cvref_t<R>>::Add(out);
  (ReachParam<A>(out), ...);
}

template <auto F, class Self, class ArgsTuple, RefArgs kRefs = RefArgs::InOut>
struct FormOf;
template <auto F, class Self, class... A, RefArgs kRefs>
struct FormOf<F, Self, std::tuple<A...>, kRefs> {
  static bool TryCall(const CallArgs& info, HostState& s) {
    return Invoke<F, Self, kRefs, A...>(info, s, std::index_sequence_for<A...>{});
  }
  static Form Make() {
    Form form;
    form.arity = static_cast<int>(sizeof...(A));
    if constexpr (sizeof...(A) > 0) form.rest = (Param<A>::kRest || ...);
    form.tryCall = &TryCall;
    form.numberBoxes = NumberBoxesOf<A...>(std::index_sequence_for<A...>{});
    if constexpr (sizeof...(A) > 0) {
      using First = std::tuple_element_t<0, std::tuple<A...>>;
      // Stores the function and not its result, so the class lookup waits until someone calls it.
      form.firstClass = &HandleClassOf<First>;
      form.firstTakesAny = kTakesAnyValue<First>;
    }
    form.reaches = &ReachOf<typename FnTraits<decltype(F)>::Ret, A...>;
    return form;
  }
};

template <class S, class A>
struct Picked {
  using Self = S;
  using Args = A;
};

// The script-visible parameters of F and its receiver class.
template <auto F, bool kInstance>
struct Shape {
  using Tr = FnTraits<decltype(F)>;
  // Used only inside decltype: the branches return different types, which works because if
  // constexpr discards the ones not chosen.
  static auto Pick() {
    if constexpr (!kInstance) {
      return std::type_identity<Picked<void, typename Tr::Args>>{};
    } else if constexpr (Tr::kMember) {
      return std::type_identity<Picked<typename Tr::Class, typename Tr::Args>>{};
    } else {
      using First = std::tuple_element_t<0, typename Tr::Args>;
      using Self = std::remove_cvref_t<std::remove_pointer_t<std::remove_cvref_t<First>>>;
      // For f(Button&, int) as an instance entry, Self is Button and the script passes one
      // argument; as a static entry it passes both.
      return std::type_identity<Picked<Self, typename TupleTail<typename Tr::Args>::type>>{};
    }
  }
  using Chosen = typename decltype(Pick())::type;
  using Self = typename Chosen::Self;
  using Args = typename Chosen::Args;
};

template <auto F, bool kInstance, RefArgs kRefs = RefArgs::InOut>
Form MakeForm() {
  using S = Shape<F, kInstance>;
  return FormOf<F, typename S::Self, typename S::Args, kRefs>::Make();
}

// Field accessors as callables.
template <auto P>
struct FieldThunks;
template <class C, class M, M C::*P>
struct FieldThunks<P> {
  // Returns the field by value, so replacing the result leaves the field as it was; writing goes
  // through Set.
  static M Get(C& self) { return self.*P; }
  static void Set(C& self, M value) { self.*P = std::move(value); }
};
template <class M, M* P>
struct FieldThunks<P> {
  static M Get() { return *P; }
  static void Set(M value) { *P = std::move(value); }
};

// Construction: the factory's result becomes the object behind `this`.
template <class T, auto Factory>
struct CtorForm {
  using Tr = FnTraits<decltype(Factory)>;
  // The unnamed tuple pointer is there to deduce A; TryCall passes null and it is never read.
  template <class... A, size_t... I>
  static bool Run(const CallArgs& info, HostState& s, std::tuple<A...>*,
                  std::index_sequence<I...>) {
    if (!(Param<A>::Fits(s, info, static_cast<int>(I)) && ...)) return false;
    // Checked after the fit, so a call without new throws only when the arguments match this form.
    if (!info.IsConstructCall()) throw std::invalid_argument("a host class constructor needs new");
    std::tuple<typename Param<A>::Slot...> slots{Param<A>::Load(s, info, static_cast<int>(I))...};
    auto made = Factory(Param<A>::Pass(std::get<I>(slots))...);
    if constexpr (ValueTraits<T>::kIsValue) {
      Converter<T>::Write(s, info.This(), made);
    } else if constexpr (EngineObjectType<T>) {
      // Tested before attaching, so this is never bound to a null engine object.
      if (!made) throw std::runtime_error("the engine refused to make the object");
      s.AttachEngineObject(info.This(), made, ClassInfo::Of<T>());
    } else {
      s.AttachPlain(info.This(), made, made.get(), ClassInfo::Of<T>());
    }
    info.GetReturnValue().Set(info.This());
    return true;
  }
  static bool TryCall(const CallArgs& info, HostState& s) {
    using Args = typename Tr::Args;
    return Run(info, s, static_cast<Args*>(nullptr), std::make_index_sequence<std::tuple_size_v<Args>>{});
  }
  // Number-box, first-class and reach facts are not set here and keep the defaults of Form.
  static Form Make() {
    Form form;
    form.arity = static_cast<int>(std::tuple_size_v<typename Tr::Args>);
    form.tryCall = &TryCall;
    return form;
  }
};

// The parameters are the function's own values, so they can be moved into the new object.
template <class T, class... A>
std::shared_ptr<T> MakeShared(A... args) {
  return std::make_shared<T>(std::move(args)...);
}
template <class T, class... A>
T MakeValue(A... args) {
  return T(args...);
}

[[noreturn]] void RefuseConstruction(const std::string& type);

}  // namespace binding::detail
