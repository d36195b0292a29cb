/*
 * Types out a text by recolouring its finished mesh. OnCreate and Play hand the content to Init,
 * which sets the text and builds the colour records. OnFrame then advances typeIndex and asks for
 * a rebuild, and ModifyMesh paints the glyphs from typeIndex and the records and notices the end.
 * Skip only raises a flag that the next rebuild acts on.
 */
#include "ui/mesh_effects/text_type_writer.h"

#include <algorithm>
#include <optional>

#include "platform/engine/engine_log.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/text/utf16.h"
#include "platform/tween/tweens.h"

namespace {

// A \w character as the scripts' pattern dialect knows it: ASCII letters,
// digits and '_', and every non-ASCII unit (letters of other scripts).
bool IsWordUnit(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c >= 0x80;
}
bool IsAlnumAscii(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// An opening tag "<color=#CODE>" at `at`: its length and CODE.
std::optional<std::pair<size_t, std::u16string>> OpeningTag(const std::u16string& s, size_t at) {
  static const std::u16string kOpen = u"<color=#";
  // `at` must not exceed the string's length, or compare throws; Init passes positions inside the
  // string.
  if (s.compare(at, kOpen.size(), kOpen) != 0) return std::nullopt;
  size_t end = at + kOpen.size();
  while (end < s.size() && IsWordUnit(s[end])) ++end;
  const size_t codeLength = end - at - kOpen.size();
  // A code needs at least two characters and an ASCII letter or digit at its end; otherwise the
  // tag is counted as ordinary text. "<color=#FF0000>" gives length 15 and code FF0000.
  if (end >= s.size() || s[end] != u'>' || codeLength < 2 || !IsAlnumAscii(s[end - 1])) return std::nullopt;
  return std::pair{end + 1 - at, s.substr(at + kOpen.size(), codeLength)};
}

int Hex(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

engine::Color CodeColor(const std::u16string& code, engine::Color fallback) {
  int rgb[6];
  bool ok = code.size() >= 6;
  // The size test above keeps this from reading past a short code, and the loop stops at the first
  // character that is not a hex digit.
  for (size_t i = 0; ok && i < 6; ++i) ok = (rgb[i] = Hex(code[i])) >= 0;
  if (!ok) {
    engine::EngineLog::Warning("TextTypeWriter: the colour code #" + engine::ToUtf8(code) +
                               " is not a hexadecimal colour; the text's colour is used");
    return fallback;
  }
  // Two digits make one channel: for FF8000, channel(2) is (8 x 16 + 0) / 255, about 0.5.
  const auto channel = [&](int i) { return static_cast<float>(rgb[i] * 16 + rgb[i + 1]) / 255.0f; };
  return {channel(0), channel(2), channel(4), 1};
}

}  // namespace

engine::Graphic* TextTypeWriter::graphic() {
  if (!_graphic) _graphic = GetGraphic();
  return _graphic.Get();
}

void TextTypeWriter::OnCreate() {
  // Must come before Init, which writes the content through txtCom.
  txtCom = GetSceneObject()->Get<engine::Text>();
  Init(txtCom ? txtCom->GetText() : std::string());
  typeIndex = 0;
  typeInterval = 0.1f;
  bPlay = true;
  bSkip = false;
}

void TextTypeWriter::Play(const std::string& content, float interval) {
  Init(content);
  typeIndex = 0;
  bPlay = true;
  bSkip = false;
  // An interval of zero or below becomes kMinInterval. OnFrame still reveals at most one glyph per
  // frame.
  typeInterval = std::max(interval, kMinInterval);
}

void TextTypeWriter::Skip() {
  bSkip = true;
  if (engine::Graphic* g = graphic()) g->SetVerticesDirty();
}

void TextTypeWriter::Init(const std::string& content) {
  // Cleared before the early return below: a text without tags leaves no records, and ColorOf then
  // answers with defaultColor.
  listColorRecord.clear();
  engine::Text* text = txtCom.Get();
  if (text) {
    text->SetText(content);
    // Taken before the records are built, since untagged pieces store this colour.
    defaultColor = text->color;
  }
  // Pieces between the colour tags, with the code of each opening tag.
  const std::u16string s = engine::ToUtf16(content);
  std::vector<size_t> pieceLengths{0};
  std::vector<std::u16string> codes;
  static const std::u16string kClose = u"</color>";
  for (size_t at = 0; at < s.size();) {
    if (auto open = OpeningTag(s, at)) {
      codes.push_back(open->second);
      pieceLengths.push_back(0);
      at += open->first;
    } else if (s.compare(at, kClose.size(), kClose) == 0) {
      pieceLengths.push_back(0);
      at += kClose.size();
    } else {
      ++pieceLengths.back();
      ++at;
    }
  }
  if (pieceLengths.size() < 2) return;
  // Text before the first tag needs a record of its own at 0, because the loop below records only
  // where pieces end.
  if (pieceLengths[0] != 0) listColorRecord.push_back({0, defaultColor});
  size_t sum = 0;
  size_t nextCode = 0;
  for (size_t i = 0; i < pieceLengths.size(); ++i) {
    sum += pieceLengths[i];
    const int index = static_cast<int>(sum);
    // Each piece's end is where the next colour starts: an even piece ends at an opening tag, an
    // odd one at a closing tag, which counts on tags opening and closing in turn.
    // "ab<color=#FF0000>cd</color>e" has pieces 2, 2, 1 and gives records 0 default, 2 red, 4
    // default, 5 default.
    if (i % 2 == 0) {
      const engine::Color c = nextCode < codes.size() ? CodeColor(codes[nextCode], defaultColor) : defaultColor;
      ++nextCode;
      listColorRecord.push_back({index, c});
    } else {
      listColorRecord.push_back({index, defaultColor});
    }
  }
}

engine::Color TextTypeWriter::ColorOf(int c) const {
  for (size_t i = 0; i < listColorRecord.size(); ++i) {
    // The record before the first one that starts beyond c applies. In the example in Init,
    // character 2 stops at the record for 4 and takes the red one before it.
    if (listColorRecord[i].index > c) return listColorRecord[i == 0 ? 0 : i - 1].color;
  }
  return defaultColor;
}

void TextTypeWriter::OnFrame() {
  if (!bPlay || bSkip) return;
  timeCount += engine::FrameTime::DeltaTime();
  if (timeCount > typeInterval) {
    ++typeIndex;
    // Starts again from zero, so time beyond the interval is not carried over: a 0.35 second frame
    // at interval 0.1 still reveals one glyph.
    timeCount = 0;
    if (engine::Graphic* g = graphic()) g->SetVerticesDirty();
  }
}

void TextTypeWriter::ModifyMesh(engine::MeshBuilder& vh) {
  const int glyphs = vh.IndexCount() / 6;
  if (bSkip) typeIndex = glyphs;
  if (vh.IndexCount() >= 6) {
    for (int g = 0; g < glyphs; ++g) {
      engine::Color32 color = engine::ColorBytes(ColorOf(g));
      // At typeIndex 0 the first glyph is already visible.
      color.a = g > typeIndex ? 0 : 255;
      // Glyph g owns the indexed vertices 4g to 4g + 3, unlike the six indices per glyph counted
      // above.
      for (int v = 4 * g; v < 4 * g + 4 && v < vh.VertexCount(); ++v) {
        engine::MeshVertex vertex = vh.GetVertex(v);
        vertex.color = color;
        vh.SetVertex(v, vertex);
      }
    }
  }
  if (typeIndex >= glyphs && bPlay) {
    // Cleared so that later rebuilds do not finish again; Play sets it anew. An empty text ends at
    // its first rebuild, as 0 >= 0.
    bPlay = false;
    // The component may be destroyed before the tween completes; the reference then yields null
    // and the callback is dropped.
    engine::Ref<TextTypeWriter> self(this);
    tween::Tweens::Float(0, 1, kFinishSeconds, [](float) {})->OnComplete([self] {
      if (TextTypeWriter* w = self.Get()) {
        if (w->onDialogFinish) w->onDialogFinish();
      }
    });
  }
}
