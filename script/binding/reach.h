#pragma once
// Which host classes a bound form hands to the scripts or takes from them as
// handles: the classes behind its parameters and its result, looking through
// pointers, shared and weak handles, lists, nullable values, rest arguments
// and callbacks (whose parameters the scripts receive). The reachability
// test walks them to find classes that reach the scripts without a table.
//
// A class that crosses in a form of its own rather than as a handle (a
// component type named by text or class) says so with kNotAHandle.
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "script/binding/class_info.h"
#include "script/binding/params.h"

namespace binding {

template <class T>
inline constexpr bool kNotAHandle = false;

template <class T>
class ScriptCallback;

namespace detail {

using ReachList = std::vector<const ClassInfo*>;

template <class T>
struct Reach {
  static void Add(ReachList& out) {
    if constexpr (std::is_class_v<T> && ValueTraits<T>::kIsValue) out.push_back(&ClassInfo::Of<T>());
  }
};

template <class T>
void AddHandle(ReachList& out) {
  using D = std::remove_cv_t<T>;
  if constexpr (std::is_class_v<D> && !kNotAHandle<D>) out.push_back(&ClassInfo::Of<D>());
}

template <class T>
struct Reach<T*> {
  static void Add(ReachList& out) { AddHandle<T>(out); }
};
template <class T>
struct Reach<std::shared_ptr<T>> {
  static void Add(ReachList& out) { AddHandle<T>(out); }
};
template <class T>
struct Reach<engine::Ref<T>> {
  static void Add(ReachList& out) { AddHandle<T>(out); }
};
template <>
struct Reach<engine::Routine> {
  static void Add(ReachList& out) { AddHandle<engine::Routine>(out); }
};
template <class T>
struct Reach<std::vector<T>> {
  static void Add(ReachList& out) { Reach<std::remove_cv_t<T>>::Add(out); }
};
template <class A, class B>
struct Reach<std::pair<A, B>> {
  static void Add(ReachList& out) {
    Reach<std::remove_cv_t<A>>::Add(out);
    Reach<std::remove_cv_t<B>>::Add(out);
  }
};
template <class T>
struct Reach<std::optional<T>> {
  static void Add(ReachList& out) { Reach<std::remove_cv_t<T>>::Add(out); }
};
template <class T>
struct Reach<Rest<T>> {
  static void Add(ReachList& out) { Reach<std::remove_cv_t<T>>::Add(out); }
};
template <class R, class... A>
struct Reach<std::function<R(A...)>> {
  static void Add(ReachList& out) {
    Reach<std::remove_cvref_t<R>>::Add(out);
    (ReachOfParam<A>(out), ...);
  }
  template <class P>
  static void ReachOfParam(ReachList& out);
};
template <class R, class... A>
struct Reach<ScriptCallback<R(A...)>> : Reach<std::function<R(A...)>> {};

// A parameter: a host class taken by reference is a handle.
template <class P>
void ReachParam(ReachList& out) {
  using D = std::remove_cvref_t<P>;
  if constexpr (std::is_lvalue_reference_v<P> && std::is_class_v<D> && !HasConverter<D> && !kIsRest<D> &&
                !requires { typename D::element_type; }) {
    AddHandle<D>(out);
  } else {
    Reach<D>::Add(out);
  }
}

template <class R, class... A>
template <class P>
void Reach<std::function<R(A...)>>::ReachOfParam(ReachList& out) {
  ReachParam<P>(out);
}

}  // namespace detail

}  // namespace binding
