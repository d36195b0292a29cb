// JSCall: the sound hook in both directions and PlayAudio (a null name
// plays nothing).
#include <optional>
#include <string>

#include "script/binding/class_builder.h"
#include "script/binding/types/tables.h"
#include "script/js_call.h"

namespace binding::types {

namespace {
void PlayAudio(const std::optional<std::string>& name) { JSCall::PlayAudio(name); }
}  // namespace

BindingTable JSCallTable() {
  return Class<JSCall>("JSCall")
      .NoCtor()
      .Field<&JSCall::PlayAudioMethod>("PlayAudioMethod")
      .Static<&PlayAudio>("PlayAudio")
      .Build();
}

}  // namespace binding::types
