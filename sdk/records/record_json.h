#pragma once
// JSON forms of the SDK's records. Each record lists its members once, in
// declared order (a static Members() of Field(name, &R::member) entries), and
// that list serves two readers and two writers:
//
//   engine reader   member names matched exactly; a member of the wrong JSON
//                   type fails; an empty text gives no record.
//   general reader  exact name first, otherwise the first name equal without
//                   regard to ASCII case; numbers written as text become
//                   numbers and numbers become text; an empty text or the
//                   literal null gives no record.
//   general writer  compact, declared order, unset texts as null.
//   engine writer   the same, but unset texts as "".
//
// A missing member keeps the record's default. Failures are
// runtime::FormatError / runtime::OverflowError whose messages never quote the
// text they read (answers may hold secrets).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/errors.h"

namespace VQ::SDK::Json {

using Value = nlohmann::ordered_json;
using OptText = std::optional<std::string>;
// An object of texts that keeps the order in which its members arrived.
using TextMap = std::vector<std::pair<std::string, std::string>>;

enum class Reader { Engine, General };
enum class Writer { Engine, General };

template <class R, class M>
struct Member {
  std::string_view name;
  M R::*ptr;
};

template <class R, class M>
constexpr Member<R, M> Field(std::string_view name, M R::*ptr) {
  return {name, ptr};
}

// The JSON text parsed, or FormatError naming only `what` and the position.
Value Parse(std::string_view text, std::string_view what);
// Compact text; FormatError when a text in it is not valid UTF-8.
std::string Dump(const Value& value);
// The member of that name in an object (see the readers above); null when absent.
const Value* Find(const Value& object, std::string_view name, Reader reader);
bool IsBlankOrNull(std::string_view text);

// Scalars.
void ReadValue(const Value& v, OptText& out, Reader reader, std::string_view name);
void ReadValue(const Value& v, int32_t& out, Reader reader, std::string_view name);
void ReadValue(const Value& v, bool& out, Reader reader, std::string_view name);
void ReadValue(const Value& v, double& out, Reader reader, std::string_view name);
void ReadValue(const Value& v, TextMap& out, Reader reader, std::string_view name);
Value WriteValue(const OptText& v, Writer writer);
inline Value WriteValue(int32_t v, Writer) { return v; }
inline Value WriteValue(bool v, Writer) { return v; }
inline Value WriteValue(double v, Writer) { return v; }
Value WriteValue(const TextMap& v, Writer writer);

template <class R>
concept Record = requires { R::Members(); };

template <Record R>
void ReadValue(const Value& v, R& out, Reader reader, std::string_view name);
template <class T>
void ReadValue(const Value& v, std::vector<T>& out, Reader reader, std::string_view name);
template <class T>
void ReadValue(const Value& v, std::optional<T>& out, Reader reader, std::string_view name);
template <Record R>
Value WriteValue(const R& record, Writer writer);
template <class T>
Value WriteValue(const std::vector<T>& list, Writer writer);
template <class T>
Value WriteValue(const std::optional<T>& v, Writer writer);

[[noreturn]] void WrongType(std::string_view name, std::string_view expected);

template <Record R>
void ReadValue(const Value& v, R& out, Reader reader, std::string_view name) {
  if (!v.is_object()) WrongType(name, "an object");
  std::apply(
      [&](const auto&... member) {
        (
            [&] {
              if (const Value* found = Find(v, member.name, reader)) {
                ReadValue(*found, out.*(member.ptr), reader, member.name);
              }
            }(),
            ...);
      },
      R::Members());
}

template <class T>
void ReadValue(const Value& v, std::vector<T>& out, Reader reader, std::string_view name) {
  if (reader == Reader::General && v.is_null()) return;
  if (!v.is_array()) WrongType(name, "an array");
  out.clear();
  for (const Value& item : v) {
    T element{};
    ReadValue(item, element, reader, name);
    out.push_back(std::move(element));
  }
}

template <class T>
void ReadValue(const Value& v, std::optional<T>& out, Reader reader, std::string_view name) {
  if (v.is_null()) {
    out.reset();
    return;
  }
  T value{};
  ReadValue(v, value, reader, name);
  out = std::move(value);
}

template <Record R>
Value WriteValue(const R& record, Writer writer) {
  Value object = Value::object();
  std::apply([&](const auto&... member) { ((object[std::string(member.name)] = WriteValue(record.*(member.ptr), writer)), ...); },
             R::Members());
  return object;
}

template <class T>
Value WriteValue(const std::vector<T>& list, Writer writer) {
  Value array = Value::array();
  for (const T& item : list) array.push_back(WriteValue(item, writer));
  return array;
}

template <class T>
Value WriteValue(const std::optional<T>& v, Writer writer) {
  if (v) return WriteValue(*v, writer);
  return nullptr;
}

// --- Whole texts ---

// Engine reader: no record for an empty text.
template <Record R>
std::optional<R> FromJsonEngine(std::string_view text, std::string_view what) {
  if (text.empty()) return std::nullopt;
  Value v = Parse(text, what);
  R record{};
  ReadValue(v, record, Reader::Engine, what);
  return record;
}

// General reader: no record for an empty text or null; T is a record or a list of them.
template <class T>
std::optional<T> FromJsonGeneral(std::string_view text, std::string_view what) {
  if (IsBlankOrNull(text)) return std::nullopt;
  Value v = Parse(text, what);
  if (v.is_null()) return std::nullopt;
  T out{};
  ReadValue(v, out, Reader::General, what);
  return out;
}

template <class T>
std::string ToJson(const T& value, Writer writer = Writer::General) {
  return Dump(WriteValue(value, writer));
}

}  // namespace VQ::SDK::Json
