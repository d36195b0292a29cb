#pragma once
// The binary object stream of the save file: the record subset that a
// dictionary from text keys to values needs. One place for every name and
// number the stream carries.
//
// Layout written (all integers little-endian; texts are UTF-8 after a 7-bit
// variable-length byte count):
//   header            (record 0: root id 1, header id -1, version 1.0)
//   dictionary class  (record 4 the first time, then 1 = class with id):
//                     Version (int32), Comparer (reference), HashSize (int32),
//                     KeyValuePairs (reference to the pair array, or null when empty)
//   key comparer      (record 4, no members; written once and shared)
//   pair array        (record 7: single-dimension array of pair structs),
//                     each pair inline (record 4, then 1) with "key" (object
//                     string, record 6) and "value" (a value record)
//   values            null (10), bool / 64-bit integer / unsigned above the
//                     signed range / double (8), text (6), nested dictionary
//                     or array (9, a reference; the object follows later in
//                     the stream, in the order referenced)
//   object arrays     (record 16) of value records
//   message end       (record 11)
// A stream of another root than a dictionary holds one array (record 16), one
// text (record 6) or one boxed bool or number (record 4, one primitive
// member) as its root object, followed by whatever that root references.
//
// The class names below are this host's own. No save file written by an
// earlier host was at hand to take its names from; the reader does not rely
// on class names (it recognises dictionaries and pairs by their member
// names), so only the writer's output would change if these were replaced.
#include <array>
#include <cstdint>
#include <string_view>

namespace extensions::object_stream {

inline constexpr std::string_view kDictionaryClass = "SaveData.TextKeyedDictionary";
inline constexpr std::string_view kComparerClass = "SaveData.OrdinalTextComparer";
inline constexpr std::string_view kPairClass = "SaveData.TextKeyedPair";

inline constexpr std::string_view kVersionMember = "Version";
inline constexpr std::string_view kComparerMember = "Comparer";
inline constexpr std::string_view kHashSizeMember = "HashSize";
inline constexpr std::string_view kPairsMember = "KeyValuePairs";
inline constexpr std::string_view kKeyMember = "key";
// A bool or number standing as the root of a stream: a class of one
// primitive member, "value" (record 4).
inline constexpr std::string_view kBoxedBooleanClass = "SaveData.BoxedBoolean";
inline constexpr std::string_view kBoxedInt64Class = "SaveData.BoxedInt64";
inline constexpr std::string_view kBoxedUInt64Class = "SaveData.BoxedUInt64";
inline constexpr std::string_view kBoxedDoubleClass = "SaveData.BoxedDouble";

inline constexpr std::string_view kValueMember = "value";

// A dictionary's Version counts its changes: one per entry added.
constexpr int32_t DictionaryVersion(size_t count) { return static_cast<int32_t>(count); }
// HashSize is the bucket count: the first of these primes not below the entry count.
inline constexpr std::array<int32_t, 24> kHashSizes = {
    3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107, 131, 163, 197, 239, 293, 353, 431, 521, 631, 761, 919, 1103};
constexpr int32_t DictionaryHashSize(size_t count) {
  if (count == 0) return 0;
  for (int32_t p : kHashSizes) {
    if (static_cast<size_t>(p) >= count) return p;
  }
  return static_cast<int32_t>(count | 1);
}

// Limits of the reader (and of what the writer agrees to write).
inline constexpr int kMaxDepth = 64;                  // nested dictionaries / arrays / inline records
inline constexpr size_t kMaxRecords = 1u << 20;
inline constexpr size_t kMaxElements = 1u << 20;      // all array elements of one stream
inline constexpr size_t kMaxStreamBytes = 64u << 20;  // 64 MiB

enum Record : uint8_t {
  kHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembers = 2,
  kClassWithMembers = 3,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kObjectString = 6,
  kBinaryArray = 7,
  kMemberPrimitiveTyped = 8,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kLibrary = 12,
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleObject = 16,
  kArraySingleString = 17,
};

enum MemberKind : uint8_t {
  kPrimitiveMember = 0,
  kStringMember = 1,
  kObjectMember = 2,
  kSystemClassMember = 3,
  kClassMember = 4,
  kObjectArrayMember = 5,
  kStringArrayMember = 6,
  kPrimitiveArrayMember = 7,
};

enum Primitive : uint8_t {
  kBoolean = 1,
  kByte = 2,
  kChar = 3,
  kDecimal = 5,
  kDouble = 6,
  kInt16 = 7,
  kInt32 = 8,
  kInt64 = 9,
  kSByte = 10,
  kSingle = 11,
  kTimeSpan = 12,
  kDateTime = 13,
  kUInt16 = 14,
  kUInt32 = 15,
  kUInt64 = 16,
  kNullPrimitive = 17,
  kStringPrimitive = 18,
};

}  // namespace extensions::object_stream
