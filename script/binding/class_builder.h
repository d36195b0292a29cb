#pragma once
// Declares the script surface of one host type as a table:
//
//   BindingTable PlayerPrefsExTable() {
//     return Class<PlayerPrefsEx>("PlayerPrefsEx")
//         .Ctor<>()
//         .Static<&PlayerPrefsEx::SetInt>("SetInt")
//         .Static<+[](std::string_view key) { return PlayerPrefsEx::GetInt(key); }>("GetInt")
//         .Static<&PlayerPrefsEx::GetInt>("GetInt")   // a second form of the same entry
//         .Build();
//   }
//
// Forms of one name are tried in the order declared (after the argument
// count has picked the candidates). Method<F> binds an instance member: a
// member function, or a free function whose first parameter is the receiver.
// Field<&T::x> / Field<&T::s_static> give a read and a write entry;
// Property<getter, setter> likewise (a null setter gives a read entry only).
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "script/binding/adapter.h"
#include "script/binding/binding_table.h"
#include "script/binding/class_info.h"

namespace binding {

template <class T>
class Class {
 public:
  explicit Class(std::string type, bool platform = false) {
    table_.type = std::move(type);
    table_.platform = platform;
    table_.cls = &ClassInfo::Of<T>();
    Entry ctor;
    ctor.name = table_.ShortName();
    ctor.kind = EntryKind::Ctor;
    table_.entries.push_back(std::move(ctor));
  }

  template <class B>
  Class& Base() {
    static_assert(std::is_base_of_v<B, T>, "a bound base is a C++ base");
    table_.base = &ClassInfo::Of<B>();
    return *this;
  }

  // A constructor form taking these host parameters.
  template <class... A>
  Class& Ctor() {
    if constexpr (ValueTraits<T>::kIsValue) {
      return CtorWith<&detail::MakeValue<T, A...>>();
    } else {
      static_assert(!EngineObjectType<T>, "engine objects are made through CtorWith and a factory");
      return CtorWith<&detail::MakeShared<T, A...>>();
    }
  }
  // A constructor form from a factory: shared_ptr<T> for plain objects, T*
  // for engine objects, T for engine values.
  template <auto Factory>
  Class& CtorWith() {
    table_.entries[0].forms.push_back(detail::CtorForm<T, Factory>::Make());
    return *this;
  }
  // The constructor entry exists but refuses (components, static classes).
  Class& NoCtor() {
    table_.entries[0].forms.push_back(detail::MakeForm<&RefuseConstruct, false>());
    return *this;
  }

  // kRefs = OutRefs: the member only writes its reference arguments (params.h).
  template <auto F, RefArgs kRefs = RefArgs::InOut>
  Class& Static(const std::string& name) {
    return AddForm(name, EntryKind::Static, true, detail::MakeForm<F, false, kRefs>());
  }
  template <auto F, RefArgs kRefs = RefArgs::InOut>
  Class& Method(const std::string& name) {
    return AddForm(name, EntryKind::Method, false, detail::MakeForm<F, true, kRefs>());
  }

  template <auto P>
  Class& Field(const std::string& name) {
    ReadOnlyField<P>(name);
    constexpr bool kStatic = !std::is_member_object_pointer_v<decltype(P)>;
    return AddForm(name, EntryKind::FieldWrite, kStatic, detail::MakeForm<&detail::FieldThunks<P>::Set, !kStatic>());
  }
  template <auto P>
  Class& ReadOnlyField(const std::string& name) {
    constexpr bool kStatic = !std::is_member_object_pointer_v<decltype(P)>;
    return AddForm(name, EntryKind::FieldRead, kStatic, detail::MakeForm<&detail::FieldThunks<P>::Get, !kStatic>());
  }

  template <auto G, auto S = nullptr>
  Class& Property(const std::string& name) {
    AddForm(name, EntryKind::FieldRead, false, detail::MakeForm<G, true>());
    if constexpr (!std::is_null_pointer_v<decltype(S)>) {
      AddForm(name, EntryKind::FieldWrite, false, detail::MakeForm<S, true>());
    }
    return *this;
  }
  template <auto G, auto S = nullptr>
  Class& StaticProperty(const std::string& name) {
    AddForm(name, EntryKind::FieldRead, true, detail::MakeForm<G, false>());
    if constexpr (!std::is_null_pointer_v<decltype(S)>) {
      AddForm(name, EntryKind::FieldWrite, true, detail::MakeForm<S, false>());
    }
    return *this;
  }

  // Engine values: their number fields as plain data properties.
  Class& ValueFields() {
    static_assert(ValueTraits<T>::kIsValue, "only engine values have value fields");
    for (const auto& f : ValueTraits<T>::kFields) {
      for (EntryKind kind : {EntryKind::FieldRead, EntryKind::FieldWrite}) {
        Entry entry;
        entry.name = f.name;
        entry.kind = kind;
        entry.dataProperty = true;
        table_.entries.push_back(std::move(entry));
      }
    }
    return *this;
  }

  // A library's static forms whose first parameter is an R handle are also
  // instance methods of R handles (limited to `only` when given, leaving out
  // `except`): declared once, reachable both ways (registry.h).
  template <class R>
  Class& OnHandles(std::vector<std::string> only = {}, std::vector<std::string> except = {}) {
    table_.instanceRules.push_back({&ClassInfo::Of<R>(), std::move(only), std::move(except)});
    return *this;
  }
  // The same on every handle, for forms taking any value or engine object.
  Class& OnEveryHandle(std::vector<std::string> only) {
    table_.instanceRules.push_back({nullptr, std::move(only), {}});
    return *this;
  }

  BindingTable Build() { return std::move(table_); }

  // The refusing constructor form (public: forms are made outside the class).
  static void RefuseConstruct(const Rest<js::Value>&) { detail::RefuseConstruction(ClassInfo::Of<T>().Name()); }

 private:
  Class& AddForm(const std::string& name, EntryKind kind, bool isStatic, Form form) {
    for (auto& entry : table_.entries) {
      if (entry.name == name && entry.kind == kind && entry.isStatic == isStatic) {
        entry.forms.push_back(form);
        return *this;
      }
    }
    Entry entry;
    entry.name = name;
    entry.kind = kind;
    entry.isStatic = isStatic;
    entry.forms.push_back(form);
    table_.entries.push_back(std::move(entry));
    return *this;
  }

  BindingTable table_;
};

}  // namespace binding
