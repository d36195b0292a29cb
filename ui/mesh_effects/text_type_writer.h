#pragma once
// Reveals its text glyph by glyph, like a typewriter, and calls
// onDialogFinish once the whole text shows. The layout is the text's; each
// rebuild sets every glyph's vertex colour: glyphs past typeIndex fully
// transparent, the others opaque, in the colour the text's colour tags give
// that character (records, below). A frame step on scaled time advances
// typeIndex by one each time more than typeInterval seconds gathered.
// It colours whether enabled or not; it starts typing when it is created.
//
// Colour records: the string is cut at its opening colour tags
// "<color=#CODE>" (CODE: word characters, ending in a letter or digit) and
// its "</color>" tags; the pieces alternate between tagged and untagged,
// and each record names the first character (UTF-16 units of the text
// without those tags) from which a colour applies.
//
// Sound forms: codes come from the opening tags only (a "#word" elsewhere in
// the text is plain text); a code's first six hex digits are read as RGB
// (so #RRGGBBAA gives its RGB); a code that does not start with six hex
// digits gives the text's colour and a warning.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/ui/mesh_effect.h"

class TextTypeWriter : public engine::MeshEffect {
 public:
  struct colorRecord {
    int index = 0;
    engine::Color color;
  };
  static constexpr float kMinInterval = 0.001f;
  static constexpr float kFinishSeconds = 0.01f;

  TextTypeWriter() : engine::MeshEffect(engine::StepMask::Frame) {}

  float typeInterval = 0.1f;
  std::function<void()> onDialogFinish;

  void Play(const std::string& content, float interval);
  void Skip();
  void ModifyMesh(engine::MeshBuilder& vh) override;

  // The graphic of its object, fetched again when missing or destroyed.
  engine::Graphic* graphic();
  int TypeIndex() const { return typeIndex; }
  bool Playing() const { return bPlay; }
  bool Skipping() const { return bSkip; }
  const std::vector<colorRecord>& ColorRecords() const { return listColorRecord; }
  // The colour of character c by the records.
  engine::Color ColorOf(int c) const;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  void Init(const std::string& content);

  engine::Ref<engine::Graphic> _graphic;
  engine::Ref<engine::Text> txtCom;
  engine::Color defaultColor;
  int typeIndex = 0;
  float timeCount = 0;
  bool bPlay = false;
  bool bSkip = false;
  std::vector<colorRecord> listColorRecord;
};
