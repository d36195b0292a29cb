// The input field on the frame loop: selection by a press, typed text and
// editing keys from the engine input (also from a timed input list), caret
// and selection by click, label redraw, submit and end-of-edit events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/input/input.h"
#include "platform/engine/input/input_timeline.h"
#include "platform/engine/text/font.h"
#include "platform/engine/ui/input_field.h"
#include "tests/ui/ui_input_support.h"

namespace engine {
namespace {

class InputFieldTest : public uitest::UiInputTest {
 protected:
  void SetUp() override {
    UiInputTest::SetUp();
    SceneObject* o = Element("field", {400, 300}, {300, 40});
    field = o->Add<InputField>();
    SceneObject* l = Element("label", {400, 300}, {300, 40}, o, false);
    label = l->Add<Text>();
    label->raycastTarget = false;
    field->textComponent = label;
    hint = Element("hint", {400, 300}, {300, 40}, o, false)->Add<Text>();
    hint->raycastTarget = false;
    field->placeholder = hint;
    Element("elsewhere", {100, 100}, {50, 50});
    field->onSubmit.AddListener([this](const std::string& v) { events.push_back("submit:" + v); });
    field->onEndEdit.AddListener([this](const std::string& v) { events.push_back("end:" + v); });
    Frame();
  }
  void Key(const char* name) {
    Input::SetKey(name, true);
    Frame();
    Input::SetKey(name, false);
    Frame();
  }
  void Type(const std::string& text) {
    Input::AddInputText(text);
    Frame();
  }
  // The screen x of the caret boundary after `chars` characters of the label.
  float XAfter(const std::string& prefix) const {
    return 250 + Font::Default()->MeasureWidth(prefix, label->fontSize);
  }

  InputField* field = nullptr;
  Text* label = nullptr;
  Text* hint = nullptr;
  std::vector<std::string> events;
};

TEST_F(InputFieldTest, APressStartsEditingTypedTextAndKeysEditTheValue) {
  Type("ignored");  // not editing yet
  EXPECT_EQ(field->GetText(), "");
  EXPECT_TRUE(hint->Enabled());
  Tap({400, 300});
  ASSERT_TRUE(field->IsFocused());
  Type("Anné");
  EXPECT_EQ(field->GetText(), "Anné");
  EXPECT_EQ(label->GetText(), "Anné");  // redrawn
  EXPECT_FALSE(hint->Enabled());
  EXPECT_EQ(field->CaretPosition(), 4);  // characters, not bytes
  Key("Backspace");
  Key("LeftArrow");
  Type("x");
  EXPECT_EQ(field->GetText(), "Anxn");
  Key("Home");
  Key("Delete");
  EXPECT_EQ(field->GetText(), "nxn");
  field->characterLimit = 4;
  Key("End");
  Type("yz");
  EXPECT_EQ(field->GetText(), "nxny");
  Key("Return");
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(events, (std::vector<std::string>{"submit:nxny", "end:nxny"}));
}

TEST_F(InputFieldTest, CaretAndSelectionByClick) {
  field->SetText("abcdef");
  EXPECT_EQ(label->GetText(), "abcdef");
  Tap({XAfter("abc") + 1, 300});
  EXPECT_EQ(field->CaretPosition(), 3);
  EXPECT_EQ(field->SelectedText(), "");
  Frames(30);
  Tap({251, 300});  // before the middle of the first letter: the start
  EXPECT_EQ(field->CaretPosition(), 0);
  Frames(30);  // not a double click
  // A press and a drag select; typing replaces the selection.
  PointerInput::Down(kMouseLeftId, {XAfter("a"), 300});
  Frame();
  MoveTo({XAfter("a") + 20, 300});
  MoveTo({XAfter("abcd"), 300});
  EXPECT_EQ(field->SelectedText(), "bcd");
  PointerInput::Up(kMouseLeftId, {XAfter("abcd"), 300});
  Frame();
  Type("-");
  EXPECT_EQ(field->GetText(), "a-ef");
  // A double click selects all.
  Frames(30);
  Tap({300, 300});
  Tap({300, 300});
  EXPECT_EQ(field->SelectedText(), "a-ef");
}

TEST_F(InputFieldTest, LosingTheSelectionEndsEditing) {
  Tap({400, 300});
  Type("hi");
  Tap({100, 100});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(events, (std::vector<std::string>{"end:hi"}));
  Type("more");
  EXPECT_EQ(field->GetText(), "hi");
  // Escape cancels: no submit.
  Tap({400, 300});
  Key("Escape");
  EXPECT_EQ(events.back(), "end:hi");
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(InputFieldTest, TimedInputListsCarryText) {
  std::string error;
  auto timeline = InputTimeline::Parse(
      R"({"events": [{"frame": 2, "pointer": -1, "action": "down", "position": [400, 300]},
                     {"frame": 2, "pointer": -1, "action": "up", "position": [400, 300]},
                     {"frame": 4, "text": "Bo"}, {"frame": 5, "key": "Return", "action": "down"}]})",
      &error);
  ASSERT_TRUE(timeline) << error;
  InputTimeline::Play(std::make_shared<InputTimeline>(std::move(*timeline)));
  Frames(6);
  EXPECT_EQ(field->GetText(), "Bo");
  EXPECT_EQ(events, (std::vector<std::string>{"submit:Bo", "end:Bo"}));
  for (const char* bad : {R"({"events": [{"frame": 1, "text": ""}]})",
                          R"({"events": [{"frame": 1, "text": 5}]})",
                          R"({"events": [{"frame": 1, "text": "a", "action": "down"}]})"}) {
    EXPECT_FALSE(InputTimeline::Parse(bad, &error)) << bad;
    EXPECT_NE(error.find("events[0]"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
