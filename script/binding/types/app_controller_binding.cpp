// AppController: the four hooks in both directions, ListenTSEnteredGame and
// the three pause statics. Scripts reach the instance through the static
// Singleton of its singleton base (CS.AppController.Singleton), a class of
// the runtime's own bound beside it.
#include "script/app_controller.h"
#include "script/binding/class_builder.h"
#include "script/binding/types/tables.h"

namespace binding::types {

namespace {
AppController* Singleton() { return AppController::Singleton(); }
}  // namespace

BindingTable AppControllerSingletonTable() {
  return Class<SingletonMono<AppController>>("SingletonMono<AppController>", true)
      .Base<engine::Component>()
      .NoCtor()
      .StaticProperty<&Singleton>("Singleton")
      .Build();
}

BindingTable AppControllerTable() {
  return Class<AppController>("AppController")
      .Base<SingletonMono<AppController>>()
      .NoCtor()
      .Field<&AppController::jsOnApplicationQuit>("jsOnApplicationQuit")
      .Field<&AppController::jsOnApplicationPause>("jsOnApplicationPause")
      .Field<&AppController::jsOnApplicationFocus>("jsOnApplicationFocus")
      .Field<&AppController::jsUpdate>("jsUpdate")
      .Method<&AppController::ListenTSEnteredGame>("ListenTSEnteredGame")
      .Static<&AppController::PauseGame>("PauseGame")
      .Static<&AppController::ResumeGame>("ResumeGame")
      .Static<&AppController::IsGamePause>("IsGamePause")
      .Build();
}

}  // namespace binding::types
