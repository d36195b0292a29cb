#pragma once
// A loading panel built as a first scene would hold it, on an 800 x 600
// screen: an overlay canvas with a raycaster and an event system, a 600 px
// bar with its marker, the line under it, the two small texts, three logos
// and the confirmation dialog with its two buttons; and the built-in language
// records it reads (0 to 4, templates with "%s").
#include <memory>
#include <string>

#include "boot/panel_loading_hotupdate.h"
#include "platform/engine/builtin_resources.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/text/font.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_rect.h"
#include "ui/language_manager.h"

namespace loading_panel_test {

// Records 0 to 4: title "title N", buttons "sure N" / "quit N".
inline std::string LanguageConfig(const std::string& content = "Fetch %s?") {
  std::string text = "{";
  for (int i = 0; i <= 4; ++i) {
    const std::string n = std::to_string(i);
    text += std::string(i ? "," : "") + "\"" + n + R"(":{"type":"t","isOpen":"1","fontName":"font/)" + n +
            R"(","configName":"text/)" + n + R"(","title":"title )" + n + R"(","content":")" + content +
            R"(","sure":"sure )" + n + R"(","quit":"quit )" + n +
            R"(","loadingProgress":"Got %s","loadingCheckNet":"net","loadingLogining":"login",)" +
            R"("loadingLoadingScren":"scene"})";
  }
  return text + "}";
}

// The language records and the SDK's settings the language manager reads.
inline void AddBuiltins(const std::string& content = "Fetch %s?") {
  engine::BuiltinResources::Add(LanguageManager::kConfigName, LanguageConfig(content));
  engine::BuiltinResources::Add("SDKAsset", R"({"gameChannel": 0, "gameArea": 1})");
}

struct PanelParts {
  engine::SceneObject* root = nullptr;
  Panel_LoadingHotupdate* panel = nullptr;
  engine::Image* front = nullptr;
  engine::UIRect* marker = nullptr;
  engine::Text* loading = nullptr;
  engine::SceneObject* dialog = nullptr;
  engine::Text* tip = nullptr;
  engine::Text* title = nullptr;
  engine::Button* start = nullptr;
  engine::Button* exit = nullptr;
  engine::SceneObject* logos[3] = {};
  std::shared_ptr<engine::Font> fonts[3];

  engine::Vector2 StartCentre() const {
    engine::Vector3 p = start->GetSceneObject()->Transform()->Position();
    return {p.x, p.y};
  }
  float MarkerX() const { return marker->AnchoredPosition().x; }
};

// A UI element of `size` centred at `centre` (screen pixels) under `parent`.
inline engine::SceneObject* Element(const std::string& name, engine::SceneObject* parent, engine::Vector2 centre,
                                    engine::Vector2 size) {
  engine::SceneObject* o = engine::SceneObject::Create<engine::UIRect>(name, parent);
  engine::UIRect* r = engine::UIRect::Of(o);
  r->SetSizeDelta(size);
  r->SetPosition(engine::Vector3(centre.x, centre.y, 0));
  return o;
}

inline engine::Text* AddText(engine::SceneObject* o) {
  auto* t = o->Add<engine::Text>();
  t->raycastTarget = false;
  return t;
}

// Built inactive and switched on at the end, as a scene is: the creation
// step sees every field. `fontCount` fonts go into FontList.
inline PanelParts BuildPanel(int fontCount = 3) {
  using engine::SceneObject;
  engine::Screen::SetSize(800, 600);
  PanelParts p;
  p.root = SceneObject::Create<engine::UIRect>("LoadingPanel");
  p.root->SetActive(false);
  p.root->Add<engine::Canvas>();
  p.root->Add<engine::UIRaycaster>();
  p.root->Add<engine::EventSystem>();
  SceneObject* bar = Element("bar", p.root, {400, 100}, {600, 20});
  SceneObject* front = Element("front", bar, {400, 100}, {600, 20});
  p.front = front->Add<engine::Image>();
  p.front->raycastTarget = false;
  SceneObject* marker = Element("marker", front, {100, 100}, {8, 30});
  p.marker = engine::UIRect::Of(marker);
  p.marker->SetAnchors({0, 0.5f}, {0, 0.5f});
  p.marker->SetAnchoredPosition({0, 0});
  p.loading = AddText(Element("loading", p.root, {400, 60}, {600, 30}));
  engine::Text* uid = AddText(Element("uid", p.root, {100, 20}, {150, 20}));
  engine::Text* version = AddText(Element("version", p.root, {700, 20}, {150, 20}));
  for (int i = 0; i < 3; ++i) {
    p.logos[i] = Element("logo " + std::to_string(i), p.root, {400, 500}, {300, 80});
    p.logos[i]->SetActive(false);
  }
  p.dialog = Element("confirm", p.root, {400, 300}, {500, 300});
  p.dialog->Add<engine::Image>();
  p.title = AddText(Element("title", p.dialog, {400, 420}, {400, 40}));
  p.tip = AddText(Element("tip", p.dialog, {400, 330}, {400, 80}));
  SceneObject* exit = Element("exit", p.dialog, {300, 200}, {120, 50});
  exit->Add<engine::Image>();
  p.exit = exit->Add<engine::Button>();
  engine::Text* exitLabel = AddText(Element("label", exit, {300, 200}, {100, 40}));
  SceneObject* start = Element("start", p.dialog, {500, 200}, {120, 50});
  start->Add<engine::Image>();
  p.start = start->Add<engine::Button>();
  engine::Text* startLabel = AddText(Element("label", start, {500, 200}, {100, 40}));

  p.panel = p.root->Add<Panel_LoadingHotupdate>();
  p.panel->LoadingText = p.loading;
  p.panel->ProgressFront = p.front;
  p.panel->ProgressBar = p.marker;
  p.panel->txtUID = uid;
  p.panel->txtVersion = version;
  p.panel->panel_hotUpdateConfirm = p.dialog->Transform();
  p.panel->txtHotUpdateTip = p.tip;
  p.panel->txtTitle = p.title;
  p.panel->btnExit = p.exit;
  p.panel->txtExit = exitLabel;
  p.panel->btnStart = p.start;
  p.panel->txtStart = startLabel;
  for (SceneObject* logo : p.logos) p.panel->LogoInfos.emplace_back(logo);
  for (int i = 0; i < fontCount; ++i) {
    p.fonts[i] = engine::Font::Create("font " + std::to_string(i));
    p.panel->FontList.push_back(p.fonts[i]);
  }
  p.root->SetActive(true);
  return p;
}

}  // namespace loading_panel_test
