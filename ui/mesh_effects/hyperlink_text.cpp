/*
 * Turns link markup into plain displayed text and tappable rectangles. On a mesh build,
 * GetOutputText strips the link tags and records each link's range, the text is laid out, and
 * InitHyperlinkBox measures the vertices of those ranges. A click is converted to local
 * coordinates and compared with the boxes of the latest build, so the link list is the state
 * shared by building and clicking.
 */
#include "ui/mesh_effects/hyperlink_text.h"

#include <optional>

#include "platform/engine/engine_log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/text/rich_text.h"
#include "platform/engine/text/utf16.h"
#include "platform/engine/ui/rect_utility.h"
#include "platform/engine/ui/ui_rect.h"

namespace {

struct LinkMatch {
  size_t begin = 0, end = 0;           // of the whole match
  size_t shownBegin = 0, shownEnd = 0; // of the shown text
  std::string target;
};

bool IsTargetChar(char c) { return c != '>' && c != '\n' && c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v'; }

// The first link at or after `from`.
std::optional<LinkMatch> NextLink(const std::string& s, size_t from) {
  static const std::string kOpen = "<a href=", kClose = "</a>";
  for (size_t at = s.find(kOpen, from); at != std::string::npos; at = s.find(kOpen, at + 1)) {
    size_t t = at + kOpen.size();
    while (t < s.size() && IsTargetChar(s[t])) ++t;
    // An empty target, a target ended by white space or an unfinished tag is no link; its
    // characters stay in the displayed text and the search resumes one character on.
    if (t == at + kOpen.size() || t >= s.size() || s[t] != '>') continue;
    const size_t close = s.find(kClose, t + 1);
    if (close == std::string::npos) return std::nullopt;  // no later link can close either
    // For "<a href=x>hi</a>" at 0, the shown text spans 10 to 12, the match ends at 16 and the
    // target is "x".
    return LinkMatch{at, close + kClose.size(), t + 1, close, s.substr(at + kOpen.size(), t - at - kOpen.size())};
  }
  return std::nullopt;
}

}  // namespace

std::string HyperlinkText::GetOutputText(const std::string& text) {
  _hyperlinkInfoList.clear();
  std::string out;
  size_t p = 0;
  while (auto m = NextLink(text, p)) {
    out.append(text, p, m->begin - p);
    HyperlinkInfo info;
    const auto displayed = [&](const std::string& prefix) {
      const std::u16string units = engine::ToUtf16(prefix);
      // Measured over the whole output so far, since tags before the link also take no glyphs.
      // With rich text on, a prefix "<b>ab</b>" counts 2 units; with it off, 9.
      return static_cast<int>(supportRichText ? engine::StripRichText(units).size() : units.size());
    };
    info.StartIndex = displayed(out);
    out.append(text, m->shownBegin, m->shownEnd - m->shownBegin);
    info.EndIndex = displayed(out);
    info.Name = m->target;
    _hyperlinkInfoList.push_back(std::move(info));
    p = m->end;
  }
  out.append(text, p, std::string::npos);
  return out;
}

void HyperlinkText::OnPopulateMesh(engine::MeshBuilder& mesh) {
  // Must run before InitHyperlinkBox, which relies on the link ranges recorded here.
  PopulateFrom(GetOutputText(GetText()), mesh);
  InitHyperlinkBox(mesh);
}

void HyperlinkText::InitHyperlinkBox(const engine::MeshBuilder& mesh) {
  for (HyperlinkInfo& info : _hyperlinkInfoList) {
    info.BoxList.clear();
    // Each displayed unit owns four vertices: a link from 2 to 4 covers vertices 8 to 15. A link
    // starting beyond the generated vertices gets no box and cannot be tapped.
    const int first = 4 * info.StartIndex;
    if (first >= mesh.VertexCount()) continue;
    engine::Vector3 p = mesh.GetVertex(first).position;
    float xMin = p.x, yMin = p.y, xMax = p.x, yMax = p.y;
    const auto close = [&] { info.BoxList.push_back(engine::Rect::MinMax(xMin, yMin, xMax, yMax)); };
    for (int i = first; i < 4 * info.EndIndex && i < mesh.VertexCount(); ++i) {
      p = mesh.GetVertex(i).position;
      // A vertex left of the current box closes it and starts another from that vertex alone. A
      // link beginning at x = 50 and continuing on a line at x = 0 thus gets two boxes.
      if (p.x < xMin) {  // a new line began
        close();
        xMin = xMax = p.x;
        yMin = yMax = p.y;
      } else {
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
      }
    }
    close();
  }
}

void HyperlinkText::OnPointerClick(engine::PointerEvent& eventData) {
  engine::Vector2 local;
  if (!engine::RectUtility::ScreenPointToLocalPointInRectangle(Rect(), eventData.position,
                                                               eventData.PressEventCamera(), &local))
    local = {};
  for (const HyperlinkInfo& info : _hyperlinkInfoList) {
    for (const engine::Rect& box : info.BoxList) {
      if (!box.Contains(local)) continue;
      engine::EngineLog::Info("TextHyperlink :" + info.Name);
      if (jsOnHyperLinkClick) jsOnHyperLinkClick(info.Name);
      // The callback may cause the link list to be rebuilt, so neither loop goes on after it.
      return;
    }
  }
  if (_showTestBound) AddVisibleBound();
}

void HyperlinkText::AddVisibleBound() {
  for (const HyperlinkInfo& info : _hyperlinkInfoList) {
    // One colour per link, so the boxes of a link spread over several lines can be recognised as
    // belonging together.
    const engine::Color color(engine::Random::Value(), engine::Random::Value(), engine::Random::Value(), 0.2f);
    for (const engine::Rect& box : info.BoxList) {
      auto* object = engine::SceneObject::Create<engine::UIRect>("GOBoundBox[" + info.Name + "]", GetSceneObject());
      auto* rect = engine::UIRect::Of(object);
      rect->SetSizeDelta(box.Size());
      // Places the object at the box's centre: x = 10 with width 40 gives 30.
      rect->SetLocalPosition({box.x + box.width / 2, box.y + box.height / 2, 0});
      auto* image = object->Add<engine::Image>();
      image->color = color;
      // Keeps the debug boxes from catching later taps meant for the text.
      image->raycastTarget = false;
    }
  }
}
