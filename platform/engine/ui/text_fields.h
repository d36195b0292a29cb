#pragma once
// The authored fields of texts, for the registration of every text type (the
// engine's text, the host's derived texts), beside the graphic's own:
//
//   auto entry = ComponentRegistry::Register<Text>("Text");
//   TextFields(entry);
//
// "text" goes through the text's setter (a derived text may take it over);
// "font", "fontSize", "fontStyle", "lineSpacing", "supportRichText",
// "alignment", "horizontalOverflow" and "verticalOverflow" are plain. Clones
// take the string through the setter too.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/component_registry.h"
#include "platform/engine/ui/graphic.h"

namespace engine {

template <class T>
void TextFields(ComponentRegistry::Entry<T>& entry) {
  entry.Field("text", [](T& t, const nlohmann::json& v) { t.SetText(ReadField<std::string>(v)); })
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("fontStyle", &Text::fontStyle)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("supportRichText", &Text::supportRichText)
      .Field("alignment", &Text::alignment)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("verticalOverflow", &Text::verticalOverflow)
      .Copy([](const T& from, T& to, const CloneMap&) { to.SetText(from.GetText()); });
}

}  // namespace engine
