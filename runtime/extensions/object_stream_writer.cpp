// Writing the save file's binary object stream.
#include <cstring>
#include <deque>
#include <limits>

#include "runtime/errors.h"
#include "runtime/extensions/object_stream.h"
#include "runtime/extensions/object_stream_format.h"

namespace extensions::object_stream {
namespace {

using Json = nlohmann::ordered_json;

// Works breadth first: a nested object or array leaves only a reference to a new id where it
// occurs, and its own record waits in pending_ until Run reaches it. Nothing resets the ids or the
// output, so one instance serves one Run.
class Writer {
 public:
  std::vector<uint8_t> Run(const Json& root, bool dictionaryOnly) {
    if (dictionaryOnly && !root.is_object()) throw runtime::FormatError("binary save data: the root is not a dictionary");
    if (root.is_null() || root.is_discarded() || root.is_binary()) {
      throw runtime::FormatError("binary save data: the root is no value of the save subset");
    }
    Byte(kHeader);
    Int32(1);
    Int32(-1);
    Int32(1);
    Int32(0);
    // nextId_ starts at 1, so the root gets 1, the root id already written in the header. Nothing
    // may draw an id before this line.
    int32_t rootId = NewId();
    if (root.is_object() || root.is_array()) {
      pending_.push_back({rootId, &root, 1, false});
    } else {
      WriteRootValue(rootId, root);
    }
    while (!pending_.empty()) {
      // Copied out before the pop, because WriteObject takes it by reference and appends to the
      // same queue.
      Pending next = pending_.front();
      pending_.pop_front();
      WriteObject(next);
    }
    Byte(kMessageEnd);
    return std::move(out_);
  }

 private:
  struct Pending {
    int32_t id;
    // Points into the caller's tree, which must stay alive and unchanged until Run returns.
    const Json* value;  // nullptr for the key comparer
    // The root has depth 1; a comparer or pair array takes the depth of its dictionary, so only
    // real nesting counts toward the limit.
    int depth;
    bool pairArray;     // the pair array of the dictionary `value`
  };

  // Never gives 0, which lets 0 in dictMeta_, pairMeta_ and comparerId_ mean "not written yet".
  int32_t NewId() { return nextId_++; }

  // A text root is an object string; a bool or number is boxed in a class of
  // one primitive member.
  void WriteRootValue(int32_t id, const Json& v) {
    if (v.is_string()) {
      Byte(kObjectString);
      Int32(id);
      Text(v.get_ref<const std::string&>());
      return;
    }
    if (v.is_boolean()) {
      BoxHeader(id, kBoxedBooleanClass, kBoolean);
      Byte(v.get<bool>() ? 1 : 0);
    } else if (v.is_number_float()) {
      BoxHeader(id, kBoxedDoubleClass, kDouble);
      double d = v.get<double>();
      // The unsigned test must come first: a signed -1 read as uint64_t would be
      // 18446744073709551615 and pass the comparison. Smaller unsigned values fall through to the
      // Int64 box.
      Raw(&d, 8);
    } else if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      BoxHeader(id, kBoxedUInt64Class, kUInt64);
      uint64_t u = v.get<uint64_t>();
      Raw(&u, 8);
    } else {
      BoxHeader(id, kBoxedInt64Class, kInt64);
      Int64(v.get<int64_t>());
    }
  }
  // Leaves the record open: the caller must append the primitive's bytes next.
  void BoxHeader(int32_t id, std::string_view name, uint8_t primitive) {
    ClassHeader(id, name, {kValueMember});
    Byte(kPrimitiveMember);
    Byte(primitive);
  }

  void Byte(uint8_t b) { out_.push_back(b); }
  void Int32(int32_t v) { Raw(&v, 4); }
  void Int64(int64_t v) { Raw(&v, 8); }
  void Raw(const void* p, size_t n) {
    const auto* bytes = static_cast<const uint8_t*>(p);
    out_.insert(out_.end(), bytes, bytes + n);  // the host is little-endian, as the stream
  }
  // The length in bytes goes first, seven bits per byte, lowest first, with the high bit set while
  // more follow. For 300 bytes: 0xAC, then 300 >> 7 = 2 as 0x02. Empty text is a single 0.
  void Text(std::string_view s) {
    uint32_t n = static_cast<uint32_t>(s.size());
    while (n >= 0x80) {
      Byte(static_cast<uint8_t>(n | 0x80));
      n >>= 7;
    }
    Byte(static_cast<uint8_t>(n));
    Raw(s.data(), s.size());
  }
  // Writes names only. A caller that lists members must follow with their kind bytes, type details
  // and values, in the same member order.
  void ClassHeader(int32_t id, std::string_view name, std::initializer_list<std::string_view> members) {
    Byte(kSystemClassWithMembersAndTypes);
    Int32(id);
    Text(name);
    Int32(static_cast<int32_t>(members.size()));
    for (std::string_view m : members) Text(m);
  }

  // Returns the id at once so that the reference can be written before the record exists. A depth
  // equal to kMaxDepth still passes.
  int32_t Queue(const Json* value, int depth, bool pairArray) {
    if (depth > kMaxDepth) throw runtime::FormatError("binary save data: nesting deeper than the limit");
    int32_t id = NewId();
    pending_.push_back({id, value, depth, pairArray});
    return id;
  }

  // The order of tests matters. The comparer has no value to dereference, and a pair array's value
  // is itself an object, so testing is_object() first would write the dictionary again and queue
  // its pairs without end.
  void WriteObject(const Pending& p) {
    if (!p.value) {
      ClassHeader(p.id, kComparerClass, {});
    } else if (p.pairArray) {
      WritePairs(p);
    } else if (p.value->is_object()) {
      WriteDictionaryObject(p);
    } else {
      WriteArray(p);
    }
  }

  void WriteDictionaryObject(const Pending& p) {
    const Json& dict = *p.value;
    // The first dictionary carries the full class description; later ones name its id and go
    // straight to the values, so the four values below must keep the declared member order.
    if (dictMeta_ == 0) {
      ClassHeader(p.id, kDictionaryClass, {kVersionMember, kComparerMember, kHashSizeMember, kPairsMember});
      // Four kind bytes, one per member, then the detail of each in the same order: primitive
      // type, class name, primitive type, class name.
      Byte(kPrimitiveMember);
      Byte(kSystemClassMember);
      Byte(kPrimitiveMember);
      Byte(kSystemClassMember);
      Byte(kInt32);
      Text(kComparerClass);
      Byte(kInt32);
      Text(kPairClass);
      dictMeta_ = p.id;
    } else {
      Byte(kClassWithId);
      Int32(p.id);
      Int32(dictMeta_);
    }
    Int32(DictionaryVersion(dict.size()));
    // One comparer record serves all dictionaries; only the first queues it.
    if (comparerId_ == 0) comparerId_ = Queue(nullptr, p.depth, false);
    Byte(kMemberReference);
    Int32(comparerId_);
    Int32(DictionaryHashSize(dict.size()));
    // An empty dictionary gets a null here, so no pair array is queued for it.
    if (dict.empty()) {
      Byte(kObjectNull);
    } else {
      Byte(kMemberReference);
      Int32(Queue(p.value, p.depth, true));
    }
  }

  void WritePairs(const Pending& p) {
    const Json& dict = *p.value;
    Byte(kBinaryArray);
    Int32(p.id);
    Byte(0);  // single dimension
    Int32(1);
    Int32(static_cast<int32_t>(dict.size()));
    Byte(kSystemClassMember);
    Text(kPairClass);
    // Pairs are written inline, drawing the pair's id before the key's. For a root {"a": 1} the
    // ids are dictionary 1, comparer 2, pair array 3, pair 4 and key 5; the number takes none.
    for (const auto& [key, value] : dict.items()) {
      int32_t pairId = NewId();
      if (pairMeta_ == 0) {
        ClassHeader(pairId, kPairClass, {kKeyMember, kValueMember});
        Byte(kStringMember);
        Byte(kObjectMember);
        pairMeta_ = pairId;
      } else {
        Byte(kClassWithId);
        Int32(pairId);
        Int32(pairMeta_);
      }
      Byte(kObjectString);
      Int32(NewId());
      Text(key);
      WriteValue(value, p.depth);
    }
  }

  void WriteArray(const Pending& p) {
    Byte(kArraySingleObject);
    Int32(p.id);
    Int32(static_cast<int32_t>(p.value->size()));
    for (const Json& item : *p.value) WriteValue(item, p.depth);
  }

  // Null is accepted here, though Run refuses it as the root. Strings are written inline, each
  // under a new id even when the text repeats; objects and arrays are queued one level deeper.
  void WriteValue(const Json& v, int depth) {
    switch (v.type()) {
      case Json::value_t::null:
      case Json::value_t::discarded:
        Byte(kObjectNull);
        return;
      case Json::value_t::boolean:
        Byte(kMemberPrimitiveTyped);
        Byte(kBoolean);
        Byte(v.get<bool>() ? 1 : 0);
        return;
      case Json::value_t::number_integer:
        Byte(kMemberPrimitiveTyped);
        Byte(kInt64);
        Int64(v.get<int64_t>());
        return;
      case Json::value_t::number_unsigned: {
        uint64_t u = v.get<uint64_t>();
        Byte(kMemberPrimitiveTyped);
        // Unsigned values that fit are stored as Int64, like signed ones; 9223372036854775808 is
        // the first to need UInt64.
        if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
          Byte(kInt64);
          Int64(static_cast<int64_t>(u));
        } else {
          Byte(kUInt64);
          Raw(&u, 8);
        }
        return;
      }
      case Json::value_t::number_float: {
        double d = v.get<double>();
        Byte(kMemberPrimitiveTyped);
        Byte(kDouble);
        Raw(&d, 8);
        return;
      }
      case Json::value_t::string:
        Byte(kObjectString);
        Int32(NewId());
        Text(v.get_ref<const std::string&>());
        return;
      case Json::value_t::object:
      case Json::value_t::array:
        Byte(kMemberReference);
        Int32(Queue(&v, depth + 1, false));
        return;
      case Json::value_t::binary:
        break;
    }
    throw runtime::FormatError("binary save data: a value kind outside the save subset");
  }

  std::vector<uint8_t> out_;
  std::deque<Pending> pending_;
  int32_t nextId_ = 1;
  int32_t dictMeta_ = 0;
  int32_t pairMeta_ = 0;
  int32_t comparerId_ = 0;
};

}  // namespace

std::vector<uint8_t> WriteDictionary(const nlohmann::ordered_json& dictionary) {
  return Writer().Run(dictionary, true);
}

std::vector<uint8_t> WriteValue(const nlohmann::ordered_json& value) { return Writer().Run(value, false); }

}  // namespace extensions::object_stream
