#pragma once
// A UI text whose string may hold links, <a href=TARGET>shown text</a>.
// Each mesh build lays out the text without the link tags (the other rich
// text markup applies as usual) and measures, for every link, the
// rectangles its glyphs cover, one per line. A tap inside one logs
// "TextHyperlink :" + the target and hands the target to
// jsOnHyperLinkClick; the host never opens it.
//
// Link syntax: "<a href=" then a target of one or more characters that are
// not '>', a line feed or white space, then '>', the shown text (any
// characters, line feeds too) and the first "</a>" after it.
//
// Sound forms: the mesh is built from the link-stripped string, and a link's
// StartIndex / EndIndex count UTF-16 units of the displayed text (link and
// rich-text tags removed, white space kept), which is where its glyph quads
// are under the text generator's quad rule. With _showTestBound, a tap that
// hits no link adds debug boxes "GOBoundBox[<target>]" under the text.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/ui/event_handlers.h"
#include "platform/engine/ui/graphic.h"

class HyperlinkText : public engine::Text, public engine::IPointerClickHandler {
 public:
  class HyperlinkInfo {
   public:
    int StartIndex = 0;
    int EndIndex = 0;
    std::string Name;
    std::vector<engine::Rect> BoxList;
  };

  std::function<void(std::string)> jsOnHyperLinkClick;
  bool _showTestBound = false;

  void OnPointerClick(engine::PointerEvent& eventData) override;
  const std::vector<HyperlinkInfo>& Links() const { return _hyperlinkInfoList; }

 protected:
  void OnPopulateMesh(engine::MeshBuilder& mesh) override;

 private:
  // Finds the links in the string; answers the string without link tags.
  std::string GetOutputText(const std::string& text);
  void InitHyperlinkBox(const engine::MeshBuilder& mesh);
  void AddVisibleBound();

  std::vector<HyperlinkInfo> _hyperlinkInfoList;
};
