// Strict reading of the save file's binary object stream.
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "runtime/errors.h"
#include "runtime/extensions/object_stream.h"
#include "runtime/extensions/object_stream_format.h"
#include "runtime/text/utf.h"

namespace extensions::object_stream {
namespace {

using Json = nlohmann::ordered_json;

// Being noreturn, it lets callers end a branch or a switch default with Fail and no return value.
[[noreturn]] void Fail(const std::string& why) { throw runtime::FormatError("binary save data: " + why); }

// A slot as read from the stream: null, a finished JSON value, or the id of an object. References
// stay ids while reading because the object may come later in the stream.
struct Value {
  enum Kind { Null, Plain, Ref } kind = Null;
  Json plain;
  int32_t ref = 0;
  static Value Of(Json j) { return {Plain, std::move(j), 0}; }
  static Value To(int32_t id) { return {Ref, nullptr, id}; }
};

// How a class member is stored. The default kind, object, makes ReadClass expect a full record for
// the value; primitive has a meaning only for the primitive kinds.
struct MemberType {
  uint8_t kind = kObjectMember;
  uint8_t primitive = 0;
};

// The member layout of a class, kept so that a later record can name it by id instead of repeating
// it. Both lists have the same length and order.
struct ClassMeta {
  std::vector<std::string> members;
  std::vector<MemberType> types;
};

// An object of the stream. A Class uses members and values in parallel, an Array only values, a
// Text only text.
struct Node {
  enum Kind { Class, Text, Array } kind = Class;
  std::vector<std::string> members;
  std::vector<Value> values;
  std::string text;
};

// Works in two phases: Run reads all records into nodes_ by id, then Build follows the references
// from the root and makes the JSON. A Reader serves one Run, since the position and the counters
// are not reset, and the viewed bytes must outlive it.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : data_(bytes) {}

  // The root value; with dictionaryOnly, a root of another kind fails.
  Json Run(bool dictionaryOnly) {
    if (data_.size() > kMaxStreamBytes) Fail("the stream is larger than the limit");
    if (U8() != kHeader) Fail("no header record");
    int32_t rootId = I32();
    I32();  // header id
    // Major version 1, then minor version 0.
    if (I32() != 1 || I32() != 0) Fail("unknown stream version");
    for (;;) {
      uint8_t record = U8();
      if (record == kMessageEnd) break;
      ReadRecord(record, 0);
    }
    if (pos_ != data_.size()) Fail("bytes after the message end");
    std::unordered_set<int32_t> open;
    const Node* root = Find(rootId);
    // The root can be looked up only now, because its id stands in the header, ahead of the object
    // itself.
    if (!root) Fail("no root object");
    if (dictionaryOnly && !IsDictionary(*root)) Fail("the root is not a dictionary");
    // A boxed root is a class without pairs, which Build would reject as no dictionary, so it is
    // returned before Build is called.
    if (const Value* boxed = BoxedValue(*root)) return boxed->plain;
    return Build(Value::To(rootId), 0, open);
  }

 private:
  // ---- Bytes ----
  void Need(size_t n) {
    // pos_ never passes the end, so the subtraction cannot wrap, whereas pos_ + n could for a huge
    // n.
    if (data_.size() - pos_ < n) Fail("the stream ends early");
  }
  uint8_t U8() {
    Need(1);
    return static_cast<uint8_t>(data_[pos_++]);
  }
  // Copies the bytes instead of casting the pointer because pos_ need not be aligned for T. The
  // bytes are taken in host order, which matches the stream on a little-endian host.
  template <class T>
  T Fixed() {
    Need(sizeof(T));
    T v;
    std::memcpy(&v, data_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return v;
  }
  int32_t I32() { return Fixed<int32_t>(); }
  int32_t Count() {
    int32_t n = I32();
    if (n < 0) Fail("a negative count");
    return n;
  }
  // The length comes in groups of seven bits, lowest first, and a set high bit means another byte
  // follows. The bytes AC 02 give 44 + (2 << 7) = 300.
  std::string Text() {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) Fail("a text length of more than five bytes");
      uint8_t b = U8();
      length |= static_cast<uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    Need(length);
    std::string s = text::SanitizeUtf8(data_.substr(pos_, length));
    // Advances by the length in the stream, since the sanitized text may differ in size.
    pos_ += length;
    return s;
  }

  // ---- Records ----
  void Bump(size_t& counter, size_t limit, const char* what) {
    if (++counter > limit) Fail(std::string("more ") + what + " than the limit");
  }

  // Ids are the only link between objects, so each must be nonzero and unique; a second object
  // with the same id fails instead of replacing the first.
  void Register(int32_t id, Node node) {
    if (id == 0) Fail("an object without an id");
    if (!nodes_.emplace(id, std::move(node)).second) Fail("an object id used twice");
  }

  // Reads one primitive of the given kind and consumes just its bytes. Kinds without a case, such
  // as char or date, fail, because the reader could not tell what to put in the JSON.
  Json PrimitiveValue(uint8_t type) {
    switch (type) {
      case kBoolean: {
        uint8_t b = U8();
        if (b > 1) Fail("a bool that is neither 0 nor 1");
        return b == 1;
      }
      case kByte: return U8();
      case kSByte: return static_cast<int8_t>(U8());
      case kInt16: return Fixed<int16_t>();
      case kUInt16: return Fixed<uint16_t>();
      case kInt32: return Fixed<int32_t>();
      case kUInt32: return Fixed<uint32_t>();
      case kInt64: return Fixed<int64_t>();
      case kUInt64: return Fixed<uint64_t>();
      case kSingle: return Finite(Fixed<float>());
      case kDouble: return Finite(Fixed<double>());
      // A decimal travels as text. The whole text must parse, so trailing characters fail, and
      // "inf", which strtod accepts, is caught by Finite.
      case kDecimal: {
        std::string s = Text();
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        if (s.empty() || end != s.c_str() + s.size()) Fail("a malformed decimal");
        return Finite(d);
      }
      case kNullPrimitive: return nullptr;
      case kStringPrimitive: return Text();
      default: Fail("a primitive kind outside the save subset");
    }
  }
  // JSON has no form for NaN or infinity, so they are refused here.
  static Json Finite(double d) {
    if (!std::isfinite(d)) Fail("a number that is not finite");
    return d;
  }

  // Two passes, because the stream lists the kinds of all members first and then the extra
  // information of those that have any. Members of kinds 0, 1, 0 are three kind bytes followed by
  // two primitive bytes.
  void ReadTypeInfo(std::vector<MemberType>& types) {
    for (MemberType& t : types) {
      t.kind = U8();
      if (t.kind > kPrimitiveArrayMember) Fail("an unknown member kind");
    }
    for (MemberType& t : types) {
      switch (t.kind) {
        case kPrimitiveMember:
        case kPrimitiveArrayMember: t.primitive = U8(); break;
        // Type names and library ids are read only to move past them.
        case kSystemClassMember: Text(); break;
        case kClassMember: Text(); I32(); break;
        default: break;
      }
    }
  }

  // A class record of kind 1 to 5; returns its id.
  int32_t ReadClass(uint8_t record, int depth) {
    int32_t id = I32();
    ClassMeta meta;
    if (record == kClassWithId) {
      // The id here is that of an earlier class record whose layout this one shares; the new
      // object's own id was read just before.
      auto it = metas_.find(I32());
      if (it == metas_.end()) Fail("a class record naming unknown metadata");
      meta = it->second;
    } else {
      Text();  // class name: not relied on
      int32_t count = Count();
      // Each member name takes at least its length byte, so a count above the bytes left cannot be
      // met and fails before the loop starts.
      if (static_cast<size_t>(count) > data_.size() - pos_) Fail("more members than bytes");
      for (int32_t i = 0; i < count; ++i) meta.members.push_back(Text());
      // Records without type information keep the default kind, so each of their members is read
      // as a record.
      meta.types.assign(meta.members.size(), MemberType{});
      if (record == kSystemClassWithMembersAndTypes || record == kClassWithMembersAndTypes) ReadTypeInfo(meta.types);
      if (record == kClassWithMembers || record == kClassWithMembersAndTypes) I32();  // library id
    }
    // Stored before the values are read, so that records nested in them can already name this
    // layout.
    metas_[id] = meta;
    Node node;
    node.kind = Node::Class;
    node.members = meta.members;
    for (const MemberType& t : meta.types) {
      // Primitive members stand as bare bytes without a record byte; everything else starts with
      // its own record.
      node.values.push_back(t.kind == kPrimitiveMember ? Value::Of(PrimitiveValue(t.primitive)) : ReadValue(depth + 1));
    }
    Register(id, std::move(node));
    return id;
  }

  // One element slot list of an array, with null runs.
  void ReadElements(Node& node, int32_t length, int depth, std::optional<uint8_t> primitive) {
    // The length is not used to reserve memory: the list grows only as elements are read, and the
    // limit stops a huge count.
    size_t remaining = static_cast<size_t>(length);
    while (remaining > 0) {
      Bump(elements_, kMaxElements, "array elements");
      if (primitive) {
        node.values.push_back(Value::Of(PrimitiveValue(*primitive)));
        --remaining;
        continue;
      }
      uint8_t record = U8();
      if (record == kObjectNullMultiple256 || record == kObjectNullMultiple) {
        size_t nulls = record == kObjectNullMultiple256 ? U8() : static_cast<size_t>(Count());
        if (nulls == 0 || nulls > remaining) Fail("a null run beyond its array");
        if (elements_ + nulls > kMaxElements) Fail("more array elements than the limit");
        // Bump has already counted one for the run, so the rest are added here. In an array of
        // five, one value and a run of four nulls take the counter to 1, then 2, then 5.
        elements_ += nulls - 1;
        node.values.insert(node.values.end(), nulls, Value{});
        remaining -= nulls;
        continue;
      }
      node.values.push_back(ReadValueRecord(record, depth + 1));
      --remaining;
    }
  }

  // Reads the three plain array records and the general one. With a primitive kind set, the
  // elements are bare values; otherwise each is a record or a null run.
  int32_t ReadArray(uint8_t record, int depth) {
    int32_t id = I32();
    Node node;
    node.kind = Node::Array;
    std::optional<uint8_t> primitive;
    int32_t length = 0;
    if (record == kBinaryArray) {
      if (U8() != 0) Fail("an array that is not single-dimensional");
      if (I32() != 1) Fail("an array of rank other than 1");
      length = Count();
      uint8_t kind = U8();
      if (kind > kPrimitiveArrayMember) Fail("an unknown element kind");
      // The element kind's extra information, read as for class members.
      switch (kind) {
        case kPrimitiveMember: primitive = U8(); break;
        case kPrimitiveArrayMember: U8(); break;
        case kSystemClassMember: Text(); break;
        case kClassMember: Text(); I32(); break;
        default: break;
      }
    } else {
      length = Count();
      if (record == kArraySinglePrimitive) primitive = U8();
    }
    ReadElements(node, length, depth, primitive);
    Register(id, std::move(node));
    return id;
  }

  // A record that stands for a value.
  Value ReadValueRecord(uint8_t record, int depth) {
    if (depth > kMaxDepth) Fail("records nested deeper than the limit");
    Bump(records_, kMaxRecords, "records");
    switch (record) {
      case kObjectNull: return {};
      case kMemberReference: {
        int32_t id = I32();
        if (id == 0) Fail("a reference to id 0");
        return Value::To(id);
      }
      case kMemberPrimitiveTyped: return Value::Of(PrimitiveValue(U8()));
      case kObjectString: {
        int32_t id = I32();
        Node node;
        node.kind = Node::Text;
        node.text = Text();
        Register(id, std::move(node));
        return Value::To(id);
      }
      // Inside an object a library record only precedes the value, so the value after it is read
      // in its place. The added depth limits a chain of such records too.
      case kLibrary:
        I32();
        Text();
        return ReadValue(depth + 1);
      case kClassWithId:
      case kSystemClassWithMembers:
      case kClassWithMembers:
      case kSystemClassWithMembersAndTypes:
      case kClassWithMembersAndTypes: return Value::To(ReadClass(record, depth));
      case kBinaryArray:
      case kArraySinglePrimitive:
      case kArraySingleObject:
      case kArraySingleString: return Value::To(ReadArray(record, depth));
      default: Fail("a record kind outside the save subset");
    }
  }
  Value ReadValue(int depth) { return ReadValueRecord(U8(), depth); }

  // Reads a record at the top level, where a library may stand alone. The returned reference is
  // dropped, as the object is already in nodes_; a null or bare primitive belongs to no object
  // here and fails.
  void ReadRecord(uint8_t record, int depth) {
    if (record == kLibrary) {
      Bump(records_, kMaxRecords, "records");
      I32();
      Text();
      return;
    }
    Value v = ReadValueRecord(record, depth);
    if (v.kind != Value::Ref) Fail("a value record outside any object");
  }

  // ---- The object graph ----
  const Node* Find(int32_t id) const {
    auto it = nodes_.find(id);
    return it == nodes_.end() ? nullptr : &it->second;
  }
  // Returns the first member of that name, or null. The pointer leads into the node, which stays
  // put once reading is over.
  static const Value* Member(const Node& node, std::string_view name) {
    for (size_t i = 0; i < node.members.size() && i < node.values.size(); ++i) {
      if (node.members[i] == name) return &node.values[i];
    }
    return nullptr;
  }
  // The pairs member alone marks a dictionary; version, comparer and hash size are not looked at.
  static bool IsDictionary(const Node& node) { return node.kind == Node::Class && Member(node, kPairsMember); }
  // The value of a boxed bool or number (a class of one primitive member).
  static const Value* BoxedValue(const Node& node) {
    if (node.kind != Node::Class || node.members.size() != 1 || node.values.size() != 1) return nullptr;
    const Value* v = Member(node, kValueMember);
    return v && v->kind == Value::Plain && (v->plain.is_boolean() || v->plain.is_number()) ? v : nullptr;
  }

  // Turns a slot into JSON by following its reference. open holds the ids of the arrays and
  // dictionaries on the path from the root to this value.
  Json Build(const Value& v, int depth, std::unordered_set<int32_t>& open) {
    if (depth > kMaxDepth) Fail("values nested deeper than the limit");
    if (v.kind == Value::Null) return nullptr;
    if (v.kind == Value::Plain) return v.plain;
    const Node* node = Find(v.ref);
    if (!node) Fail("a reference to a missing object");
    if (node->kind == Node::Text) return node->text;
    if (!open.insert(v.ref).second) Fail("an object that contains itself");
    Json out = node->kind == Node::Array ? BuildArray(*node, depth, open) : BuildDictionary(*node, depth, open);
    // Removed again on the way out, so an object referenced from two places is built twice, while
    // one that reaches itself still fails.
    open.erase(v.ref);
    return out;
  }

  Json BuildArray(const Node& node, int depth, std::unordered_set<int32_t>& open) {
    Json out = Json::array();
    for (const Value& item : node.values) out.push_back(Build(item, depth + 1, open));
    return out;
  }

  Json BuildDictionary(const Node& node, int depth, std::unordered_set<int32_t>& open) {
    if (!IsDictionary(node)) Fail("an object of a class outside the save subset");
    Json out = Json::object();
    const Value& pairs = *Member(node, kPairsMember);
    // An empty dictionary has null in place of the pair array.
    if (pairs.kind == Value::Null) return out;
    // The pair array and its pairs are resolved here and not through Build, so a dictionary adds
    // one level of depth, not three, and a pair never has to pass as a dictionary.
    const Node* list = pairs.kind == Value::Ref ? Find(pairs.ref) : nullptr;
    if (!list || list->kind != Node::Array) Fail("dictionary pairs that are not an array");
    for (const Value& item : list->values) {
      const Node* pair = item.kind == Value::Ref ? Find(item.ref) : nullptr;
      const Value* key = pair && pair->kind == Node::Class ? Member(*pair, kKeyMember) : nullptr;
      const Value* value = pair && pair->kind == Node::Class ? Member(*pair, kValueMember) : nullptr;
      if (!key || !value) Fail("a dictionary entry without key and value");
      // A key is normally a reference to a text object, but a text stored as a primitive is
      // accepted as well.
      const Node* keyNode = key->kind == Value::Ref ? Find(key->ref) : nullptr;
      std::string keyText;
      if (keyNode && keyNode->kind == Node::Text) {
        keyText = keyNode->text;
      } else if (key->kind == Value::Plain && key->plain.is_string()) {
        keyText = key->plain.get<std::string>();
      } else {
        Fail("a dictionary key that is not a text");
      }
      // Tested before the assignment, which would otherwise silently overwrite the earlier entry.
      if (out.contains(keyText)) Fail("a dictionary key given twice");
      out[keyText] = Build(*value, depth + 1, open);
    }
    return out;
  }

  std::string_view data_;
  size_t pos_ = 0;
  // records_ and elements_ count over the whole stream, so many small arrays meet the same limit
  // as one large array.
  size_t records_ = 0;
  size_t elements_ = 0;
  std::unordered_map<int32_t, Node> nodes_;
  std::unordered_map<int32_t, ClassMeta> metas_;
};

}  // namespace

// Both readers return JSON that owns its texts, so the bytes may go once the call returns.
nlohmann::ordered_json ReadDictionary(std::string_view bytes) { return Reader(bytes).Run(true); }
nlohmann::ordered_json ReadValue(std::string_view bytes) { return Reader(bytes).Run(false); }

}  // namespace extensions::object_stream
