#pragma once
// The declared script surface of one bound host type: its entries (the
// constructor first, then one per member name and one per field direction)
// and, for each entry, the forms that a call may match.
//
// Counting: the constructor is one entry; a member name is one entry however
// many forms it has; a field or property is one entry per direction.
#include <cstdint>
#include <string>
#include <vector>

#include <v8.h>

#include "script/binding/call_args.h"

namespace binding {

class HostState;
class ClassInfo;

enum class EntryKind { Ctor, Method, Static, FieldRead, FieldWrite };

const char* EntryKindName(EntryKind kind);

// One callable shape of an entry.
struct Form {
  // Script arguments taken; with `rest`, arity - 1 fixed ones and any number after.
  int arity = 0;
  bool rest = false;
  // Converts and calls when every argument fits; false (nothing called) when not.
  bool (*tryCall)(const CallArgs& info, HostState& state) = nullptr;
  // The handle class of the first parameter (null when it is no handle),
  // and whether it takes any script value: a static form on a handle can be
  // an instance form of that handle (registry.h).
  const ClassInfo* (*firstClass)() = nullptr;
  bool firstTakesAny = false;
  // The arguments whose number boxes the form can hand to the entry's script
  // wrapper (bit i: argument i; out_wrapper.h); 0 when it writes its boxes
  // itself.
  uint32_t numberBoxes = 0;
  // Appends the host classes the form's parameters and result carry (reach.h).
  void (*reaches)(std::vector<const ClassInfo*>& out) = nullptr;
};

struct Entry {
  std::string name;
  EntryKind kind = EntryKind::Method;
  bool isStatic = false;
  // A field kept as a plain data property of the script object (engine values):
  // listed for the count and the dump, installed by the instance template.
  bool dataProperty = false;
  std::vector<Form> forms;
  // An instance form of a library's static member: the receiver is the
  // member's first argument (its forms' arities count it).
  bool receiverFirst = false;

  // "2", "2|3|4", "1+" (rest), "-" for data properties; an instance form's
  // arity leaves the receiver out.
  std::string ArityText() const;
};

// Which static forms of a library are also instance methods of a handle
// class: those whose first parameter is that class (receiver null: every
// handle, with forms whose first parameter takes any value or any engine
// object), limited to `only` when given and leaving out `except`.
struct ReceiverRule {
  const ClassInfo* receiver = nullptr;
  std::vector<std::string> only;
  std::vector<std::string> except;
};

struct BindingTable {
  // Script-visible name; dots make namespaces ("VQ.SDK.SdkMgr").
  std::string type;
  ClassInfo* cls = nullptr;
  // The bound base class, whose prototype members instances share.
  const ClassInfo* base = nullptr;
  // A type of the engine stand-in rather than of the host itself.
  bool platform = false;
  std::vector<Entry> entries;  // the constructor first
  // A library's instance forms on handles (none for most types).
  std::vector<ReceiverRule> instanceRules;

  int Count() const { return static_cast<int>(entries.size()); }
  const Entry* Find(const std::string& name, EntryKind kind) const;
  // The part after the last dot.
  std::string ShortName() const;
};

}  // namespace binding
