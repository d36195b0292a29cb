/*
 * These tests cover the converter that turns typed values into Base64 text and back, and the list
 * of named variables built on it. The converter tests call static functions directly, while the
 * others run on the engine fixture because they need scene objects and components. Text that
 * cannot be decoded yields the default of the requested kind, but assigning a value of the wrong
 * kind throws. Cleaning the list either completes or leaves it as it was.
 */
#include <gtest/gtest.h>

#include "platform/engine/scene_object.h"
#include "platform/engine/testing.h"
#include "runtime/errors.h"
#include "runtime/text/base64.h"
#include "script/ui_variables/data_converter.h"
#include "script/ui_variables/ui_variables.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Takes a std::string rather than a pointer so that callers can pass zero bytes. A plain literal
// is cut at its first zero, which is why such inputs are built with an explicit length.
std::string B64(std::string bytes) { return text::Base64Encode(bytes); }

TEST(DataConverter, RoundTripsEveryKind) {
  EXPECT_TRUE(DataConverter::ToBool(DataConverter::Encode(true)));
  EXPECT_FALSE(DataConverter::ToBool(DataConverter::Encode(false)));
  for (int32_t v : {0, -1, 123456789, INT32_MIN}) EXPECT_EQ(DataConverter::ToInt(DataConverter::Encode(v)), v);
  EXPECT_EQ(DataConverter::ToFloat(DataConverter::Encode(-2.5f)), -2.5f);
  EXPECT_EQ(DataConverter::ToString(DataConverter::Encode(std::optional<std::string>("héllo"))), "héllo");
  // An unset string encodes to empty text instead of throwing.
  EXPECT_EQ(DataConverter::Encode(std::optional<std::string>()), "");
  EXPECT_EQ(DataConverter::ToColor(DataConverter::Encode(Color(0.1f, 0.2f, 0.3f, 0.4f))), Color(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(DataConverter::ToVector2(DataConverter::Encode(Vector2{1, 2})), (Vector2{1, 2}));
  EXPECT_EQ(DataConverter::ToVector3(DataConverter::Encode(Vector3{1, 2, 3})), (Vector3{1, 2, 3}));
  EXPECT_EQ(DataConverter::ToVector4(DataConverter::Encode(Vector4{1, 2, 3, 4})), (Vector4{1, 2, 3, 4}));
  // Width is the third of the four numbers, so reading back 3 shows that the field order survives
  // the trip.
  engine::Rect r = DataConverter::ToRect(DataConverter::Encode(engine::Rect{1, 2, 3, 4}));
  EXPECT_EQ(r.width, 3);
  // Little-endian bytes.
  EXPECT_EQ(DataConverter::Encode(int32_t{1}), B64(std::string("\x01\x00\x00\x00", 4)));
  // 1.0f has the bit pattern 0x3F800000, so with the lowest byte first it becomes 00 00 80 3f.
  EXPECT_EQ(DataConverter::Encode(1.0f), B64(std::string("\x00\x00\x80\x3f", 4)));
}

// Decoding must not throw on bad input, because the text is plain data that may be missing or
// damaged. Each kind falls back separately: the same text can be a valid bool and still be too
// short for an integer.
TEST(DataConverter, BadShortAndExtraTextsDecode) {
  struct Case {
    const char* what;
    std::optional<std::string> text;
    bool boolValue;
    int32_t intValue;
    Color color;
  };
  const Color white = Color::White();
  // The single byte 01 is enough for true but not for four integer bytes, so the integer is 0. The
  // bytes 07 00 00 00 ff give 7, the fifth byte being ignored, yet five bytes are still too few
  // for a color, which stays white. "AQ" without padding is rejected, while "AQ==" split by a line
  // break is accepted.
  const Case kCases[] = {
      {"null", std::nullopt, false, 0, white},
      {"empty", std::string(), false, 0, white},
      {"not Base64", std::string("@@@@"), false, 0, white},
      {"no padding", std::string("AQ"), false, 0, white},
      {"one byte", B64("\x01"), true, 0, white},
      {"byte 2 is true", B64("\x02"), true, 0, white},
      {"with white space", "AQ" + std::string("\r\n") + "==", true, 0, white},
      {"extra bytes ignored", B64(std::string("\x07\x00\x00\x00\xff", 5)), true, 7, white},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DataConverter::ToBool(c.text), c.boolValue);
    EXPECT_EQ(DataConverter::ToInt(c.text), c.intValue);
    EXPECT_EQ(DataConverter::ToColor(c.text), c.color);
    EXPECT_EQ(DataConverter::ToVector3(c.text), Vector3::Zero());
  }
}

using UIVariablesTest = engine::testing::EngineTest;

// SetValue compares the value with the kind set beforehand. Empty is accepted for object and
// string kinds but raises a null error for an integer, and there is no conversion between kinds:
// the integer 1 is not taken as a boolean.
TEST_F(UIVariablesTest, SetValueChecksTheKind) {
  auto* object = engine::SceneObject::Create("o");
  struct Case {
    VariableType kind;
    VariableValue value;
    enum { Ok, Cast, Null, NotSupported } outcome;
  };
  // Object values are passed as the base pointer engine::Object*, so the static type says nothing
  // and the check has to look at the actual object. That is how a transform is refused as a
  // GameObject but accepted as a Component.
  const Case kCases[] = {
      {VariableType::Object, static_cast<engine::Object*>(object), Case::Ok},
      {VariableType::Object, std::monostate{}, Case::Ok},
      {VariableType::GameObject, static_cast<engine::Object*>(object->Transform()), Case::Cast},
      {VariableType::Component, static_cast<engine::Object*>(object), Case::Cast},
      {VariableType::Component, static_cast<engine::Object*>(object->Transform()), Case::Ok},
      {VariableType::Boolean, true, Case::Ok},
      {VariableType::Boolean, 1, Case::Cast},
      {VariableType::Integer, std::monostate{}, Case::Null},
      {VariableType::Float, 1.5f, Case::Ok},
      {VariableType::String, std::monostate{}, Case::Ok},
      {VariableType::String, 2, Case::Cast},
      {VariableType::Vector3, Vector2{}, Case::Cast},
      {static_cast<VariableType>(11), true, Case::NotSupported},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // A fresh variable for each row keeps a value set by one row from influencing the next.
    Variable v;
    v.variableType = c.kind;
    switch (c.outcome) {
      case Case::Ok: EXPECT_NO_THROW(v.SetValue(c.value)); break;
      case Case::Cast: EXPECT_THROW(v.SetValue(c.value), InvalidCastError); break;
      case Case::Null: EXPECT_THROW(v.SetValue(c.value), runtime::NullReferenceError); break;
      case Case::NotSupported: EXPECT_THROW(v.SetValue(c.value), NotSupportedError); break;
    }
  }
}

// Adding a name twice is allowed and keeps both entries; lookups by name return the earlier one,
// here 3 and not 4.
TEST_F(UIVariablesTest, GetFindsTheFirstOfDuplicateNamesAndPlainKindsKeepTheirDefaults) {
  auto* ui = engine::SceneObject::Create("panel")->Add<UIVariables>();
  EXPECT_TRUE(std::holds_alternative<std::monostate>(ui->Get("missing")));  // no list yet
  ui->Variables().Add("count", int32_t{3}, VariableType::Integer);
  ui->Variables().Add("count", int32_t{4}, VariableType::Integer);
  ui->Variables().Add("tint", Color(0, 0, 0, 1), VariableType::Color);
  EXPECT_EQ(std::get<int32_t>(ui->Get("count")), 3);
  EXPECT_EQ(ui->Variables().Get<int32_t>("count"), 3);
  Variable* tint = ui->Variables().GetVariable("tint");
  // The stored color was black, so white after clearing the text can only come from the default of
  // the kind, not from the old value.
  tint->dataValue = "";
  EXPECT_EQ(std::get<Color>(tint->GetValue()), Color::White());
  EXPECT_EQ(tint->ValueType(), std::type_index(typeid(Color)));
}

// Of the six entries, just "kept" and "kept2" survive, in their old order. The integer, the
// nameless entry, the destroyed object and the component are all dropped, so calling this on a
// list that holds plain values loses them.
TEST_F(UIVariablesTest, RemoveAllUnValidNodeKeepsNamedLiveSceneObjectsOnly) {
  auto* ui = engine::SceneObject::Create("panel")->Add<UIVariables>();
  auto* kept = engine::SceneObject::Create("kept");
  auto* gone = engine::SceneObject::Create("gone");
  auto& vars = ui->Variables();
  vars.Add("kept", static_cast<engine::Object*>(kept), VariableType::GameObject);
  vars.Add("count", int32_t{1}, VariableType::Integer);
  vars.Add("", static_cast<engine::Object*>(kept), VariableType::GameObject);
  vars.Add("gone", static_cast<engine::Object*>(gone), VariableType::GameObject);
  vars.Add("transform", static_cast<engine::Object*>(kept->Transform()), VariableType::Component);
  vars.Add("kept2", static_cast<engine::Object*>(kept), VariableType::Object);
  // Destroying the object before the cleanup leaves its entry in the list with a dead reference,
  // which is the case to be detected.
  engine::DestroyImmediate(gone);
  ui->RemoveAllUnValidNode();
  ASSERT_EQ(vars.Variables().size(), 2u);
  EXPECT_EQ(vars[0].Name(), "kept");
  EXPECT_EQ(vars[1].Name(), "kept2");
}

// The entry "count" alone would be dropped, but the unknown kind of "odd" raises an error. Both
// must still be there afterwards, so removals may not be applied until every entry has been
// checked.
TEST_F(UIVariablesTest, RemoveAllUnValidNodeThatFailsMidwayChangesNothing) {
  auto* ui = engine::SceneObject::Create("panel")->Add<UIVariables>();
  auto& vars = ui->Variables();
  vars.Add("count", int32_t{1}, VariableType::Integer);
  vars.Add("odd", int32_t{1}, VariableType::Integer);
  vars.GetVariable("odd")->variableType = static_cast<VariableType>(42);
  EXPECT_THROW(ui->RemoveAllUnValidNode(), NotSupportedError);
  EXPECT_EQ(vars.Variables().size(), 2u);
  // Clearing everything does not look at the kinds, so it works even with the entry that made the
  // cleanup throw.
  ui->RemoveAllNodes();
  EXPECT_TRUE(vars.Variables().empty());
}

// The flag is asked of the component after its scene object is gone, so destruction itself has to
// clear it.
TEST_F(UIVariablesTest, InitFlagFollowsTheTableAndDestruction) {
  auto* ui = engine::SceneObject::Create("panel")->Add<UIVariables>();
  ui->initLuaTable();
  EXPECT_TRUE(ui->IsInit());
  engine::DestroyImmediate(ui->GetSceneObject());
  EXPECT_FALSE(ui->IsInit());
}

}  // namespace
