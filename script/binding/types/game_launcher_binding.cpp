// GameLauncher: its four settings in both directions, the creation step and
// Launch. The once-per-process flag s_HasLaunched stays host-only, so a
// script cannot make Launch run the second entry module again.
#include "script/binding/class_builder.h"
#include "script/binding/types/tables.h"
#include "script/game_launcher.h"

namespace binding::types {

BindingTable GameLauncherTable() {
  return Class<GameLauncher>("GameLauncher")
      .Base<engine::Component>()
      .NoCtor()
      .Field<&GameLauncher::EntryScript>("EntryScript")
      .Field<&GameLauncher::AppFrameRate>("AppFrameRate")
      .Field<&GameLauncher::SkipGuide>("SkipGuide")
      .Field<&GameLauncher::UseUID>("UseUID")
      .Method<&GameLauncher::OnCreate>("OnCreate")
      .Method<&GameLauncher::Launch>("Launch")
      .Build();
}

}  // namespace binding::types
