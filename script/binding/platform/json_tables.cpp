// The JSON text utility: a bound plain host record (a class whose table has
// read and write properties, such as the SDK records) as JSON text and back,
// its fields being the table's instance properties (and its bases').
#include "platform/engine/json_text.h"
#include "script/binding/class_builder.h"
#include "script/binding/platform/platform_tables.h"

namespace binding::platform {

namespace {

// Converts a bound host object to JSON text and back without knowing its C++ type. RecordOf wraps
// the script object in a ScriptRecord, which collects field names from the class's binding table,
// and engine::JsonText then works through that record. Values are read and set on the script
// object itself, so failures inside V8 are turned into C++ exceptions on the way out. JsonTextApi
// is an empty tag that gives the static functions a class to be bound under.
struct JsonTextApi {};

// Unwraps a V8 result or throws its error as a C++ exception. The TryCatch must already be open
// when the V8 call runs, or the message is lost and the text is just "failed". Callers that
// already know the call failed pass an empty value.
v8::Local<v8::Value> Checked(v8::Isolate* isolate, const v8::TryCatch& caught, v8::MaybeLocal<v8::Value> value) {
  v8::Local<v8::Value> out;
  if (value.ToLocal(&out)) return out;
  std::string message = caught.HasCaught() ? *v8::String::Utf8Value(isolate, caught.Exception()) : "failed";
  throw std::runtime_error(message);
}

// A wrapped plain host object's fields, read and written through the script
// object, so each goes through its bound converter.
class ScriptRecord : public engine::JsonRecord {
 public:
  ScriptRecord(v8::Isolate* isolate, v8::Local<v8::Object> self, const BindingTable& table)
      : isolate_(isolate), self_(self) {
    // Walks from the object's own class up to its bases, so derived fields are listed first. The
    // walk ends at a class with no base or at a base with no table.
    for (const BindingTable* t = &table; t; t = t->base ? t->base->Table() : nullptr) {
      for (const Entry& e : t->entries) {
        if (e.isStatic) continue;
        // Reads and writes are separate entries, so a read-only property is listed as readable but
        // not as writable.
        if (e.kind == EntryKind::FieldRead) readable_.push_back(e.name);
        if (e.kind == EntryKind::FieldWrite) writable_.push_back(e.name);
      }
    }
  }

  // Null when the value is no bound plain host object.
  static std::unique_ptr<ScriptRecord> Of(v8::Isolate* isolate, v8::Local<v8::Value> value) {
    Holder* h = value->IsObject() ? HostState::HolderOf(value) : nullptr;
    // The null test must stay first, as the others use the holder. The table test protects the
    // dereference below.
    if (!h || h->IsEngineObject() || !h->Live() || !h->cls->Table()) return nullptr;
    return std::make_unique<ScriptRecord>(isolate, value.As<v8::Object>(), *h->cls->Table());
  }

  std::vector<std::string> Readable() const override { return readable_; }

  nlohmann::ordered_json Read(const std::string& field) const override {
    v8::Local<v8::Value> v = Get(field);
    // A nested record becomes a JSON object by calling Read on each of its fields. A name listed
    // twice ends up as one key.
    if (auto nested = Of(isolate_, v)) {
      nlohmann::ordered_json out = nlohmann::ordered_json::object();
      for (const std::string& f : nested->Readable()) out[f] = nested->Read(f);
      return out;
    }
    // Handled before Stringify, which throws on a BigInt. The result keeps the low 64 bits, so
    // 2^63 comes out as -2^63.
    if (v->IsBigInt()) return v.As<v8::BigInt>()->Int64Value();
    // A wrapped object that reaches this test was refused by Of, an engine object for instance,
    // and is written as null.
    if (v->IsNullOrUndefined() || v->IsFunction() || HostState::HolderOf(v)) return nullptr;
    v8::TryCatch caught(isolate_);
    v8::Local<v8::String> text;
    if (!v8::JSON::Stringify(Context(), v).ToLocal(&text)) Checked(isolate_, caught, {});
    // Values JSON has no form for (a symbol) are written as null.
    auto out = nlohmann::ordered_json::parse(*v8::String::Utf8Value(isolate_, text), nullptr, false);
    // The parse runs with exceptions off and reports bad text as a discarded value.
    if (out.is_discarded()) return nullptr;
    return out;
  }

  bool Writable(const std::string& field) const override {
    return std::find(writable_.begin(), writable_.end(), field) != writable_.end();
  }

  void Write(const std::string& field, const nlohmann::ordered_json& value) override {
    v8::TryCatch caught(isolate_);
    // An object value is merged into the record the field already returns, not assigned over it.
    // With writable x and y, {"x": 2} sets x and leaves y alone. Keys that are not writable are
    // skipped.
    if (auto nested = value.is_object() ? Of(isolate_, Get(field)) : nullptr) {
      for (const auto& item : value.items()) {
        if (nested->Writable(item.key())) nested->Write(item.key(), item.value());
      }
      return;
    }
    // JSON text is the bridge between the two libraries' value types.
    v8::Local<v8::Value> parsed =
        Checked(isolate_, caught, v8::JSON::Parse(Context(), Text(value.dump())));
    // Nothing means the assignment threw, for example in a bound setter.
    if (self_->Set(Context(), Text(field), parsed).IsNothing()) Checked(isolate_, caught, {});
  }

 private:
  v8::Local<v8::Context> Context() const { return isolate_->GetCurrentContext(); }
  v8::Local<v8::String> Text(const std::string& s) const {
    return v8::String::NewFromUtf8(isolate_, s.data(), v8::NewStringType::kNormal, static_cast<int>(s.size()))
        .ToLocalChecked();
  }
  v8::Local<v8::Value> Get(const std::string& field) const {
    v8::TryCatch caught(isolate_);
    return Checked(isolate_, caught, self_->Get(Context(), Text(field)));
  }

  v8::Isolate* isolate_;
  // A local handle, so the record must not outlive the handle scope of the call that made it.
  v8::Local<v8::Object> self_;
  std::vector<std::string> readable_, writable_;
};

std::unique_ptr<ScriptRecord> RecordOf(v8::Local<v8::Value> value) {
  auto record = ScriptRecord::Of(v8::Isolate::GetCurrent(), value);
  if (!record) throw std::invalid_argument("JSON text is made from and into a bound host record");
  return record;
}

// The temporary record lives until the end of the full expression, which covers the whole
// conversion.
std::string ToJson(v8::Local<v8::Value> obj) { return engine::JsonText::ToJson(*RecordOf(obj)); }
std::string ToJsonPretty(v8::Local<v8::Value> obj, bool pretty) {
  return engine::JsonText::ToJson(*RecordOf(obj), pretty);
}
void FromJsonOverwrite(std::string text, v8::Local<v8::Value> obj) {
  engine::JsonText::FromJsonOverwrite(text, *RecordOf(obj));
}

}  // namespace

std::vector<BindingTable> JsonTables() {
  std::vector<BindingTable> out;
  out.push_back(Class<JsonTextApi>("JsonText", true)
                    .NoCtor()
                    .Static<&ToJson>("ToJson")
                    .Static<&ToJsonPretty>("ToJson")
                    .Static<&FromJsonOverwrite>("FromJsonOverwrite")
                    .Build());
  return out;
}

}  // namespace binding::platform
