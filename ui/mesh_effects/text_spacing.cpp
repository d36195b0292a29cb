/*
 * Shifts letters sideways within each line. ModifyMesh turns the shown text into line ranges over
 * the triangle stream, six entries per character, then derives each letter's shift from its place
 * in its line and the alignment, and writes the moved vertex back.
 */
#include "ui/mesh_effects/text_spacing.h"

#include <vector>

#include "platform/engine/engine_log.h"
#include "platform/engine/text/rich_text.h"
#include "platform/engine/text/utf16.h"

namespace {

enum class Mode { Left, Centre, Right };

// Relies on the alignment values running left, centre, right in rows of three, so 4 gives 1, the
// centre.
Mode ModeOf(engine::TextAlignment a) {
  switch (static_cast<int>(a) % 3) {
    case 0: return Mode::Left;
    case 1: return Mode::Centre;
    default: return Mode::Right;
  }
}

// Pieces of the text between line feeds, empty ones kept.
std::vector<int> PieceLengths(const std::u16string& text) {
  std::vector<int> lengths{0};
  for (char16_t c : text) {
    if (c == u'\n') lengths.push_back(0);
    else ++lengths.back();
  }
  return lengths;
}

}  // namespace

void TextSpacing::ModifyMesh(engine::MeshBuilder& vh) {
  if (!IsActive() || vh.VertexCount() == 0) return;
  auto* text = GetSceneObject()->Get<engine::Text>();
  if (!text) {
    engine::EngineLog::Error("Missing Text component");
    return;
  }
  const Mode mode = ModeOf(text->alignment);
  const std::vector<engine::MeshVertex> stream = vh.ReadStream();
  const std::u16string shown = engine::ParseRichText(engine::ToUtf16(text->GetText()), text->supportRichText).shown;
  const std::vector<int> pieces = PieceLengths(shown);

  std::vector<Line> lines;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const int start = i == 0 ? 0 : lines.back().EndVertexIndex + 1;
    // The last of several pieces has no line feed after it, so it gets no extra quad. For "ab\ncd"
    // the lines cover entries 0 to 17 and 18 to 29.
    const bool last = i + 1 == pieces.size() && pieces.size() > 1;
    lines.emplace_back(start, pieces[i] + (last ? 0 : 1));
  }
  for (size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    // In a text of several lines n comes to 6 x letters + 5 for every line: the added 6 makes up
    // for the last line's absent line feed. Both lines of "ab\ncd" get 17.
    const int n = line.EndVertexIndex - line.StartVertexIndex + (l + 1 == lines.size() ? 6 : 0);
    for (int j = line.StartVertexIndex; j <= line.EndVertexIndex; ++j) {
      // A line range can reach past the entries the mesh really has.
      if (j < 0 || j >= static_cast<int>(stream.size())) continue;
      const int target = engine::QuadWriteBackVertex(j);
      if (target < 0 || target >= vh.VertexCount()) continue;
      const int k = (j - line.StartVertexIndex) / 6;
      float shift = 0;
      switch (mode) {
        case Mode::Left: shift = Spacing * static_cast<float>(k); break;
        case Mode::Centre: {
          // An even count has no middle letter, so the half step centres the pair: with n = 17 the
          // two letters move by -0.5 and +0.5 Spacing. With three letters (n = 23) they move by
          // -1, 0 and 1.
          const float h = (n / 6) % 2 == 0 ? 0.5f : 0.0f;
          shift = Spacing * (static_cast<float>(k - n / 12) + h);
          break;
        }
        // The division truncates towards zero. With n = 17 the first letter gives -2 + 1 = -1 and
        // the second -1 + 1 = 0, so the last letter stays put.
        case Mode::Right: shift = Spacing * static_cast<float>((j - n - line.StartVertexIndex) / 6 + 1); break;
      }
      engine::MeshVertex v = stream[static_cast<size_t>(j)];
      v.position.x += shift;
      vh.SetVertex(target, v);
    }
  }
}
