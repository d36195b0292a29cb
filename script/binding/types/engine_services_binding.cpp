// Frame time, application services and the engine log, as static classes.
#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/frame_time.h"
#include "script/binding/class_builder.h"
#include "script/binding/types/tables.h"

namespace binding::types {

namespace {

// Empty types that exist to give each static class a ClassInfo of its own. Two tables must not
// share one, since declaring the second would link the same ClassInfo again.
struct TimeApi {};
struct ApplicationApi {};
struct EngineLogApi {};

using engine::FrameTime;

// The platform crosses as the engine's text name, not as an enum number, so scripts compare it
// with strings.
std::string PlatformName() { return engine::RuntimePlatformName(engine::App::Platform()); }
void Quit() { engine::App::Quit(); }
bool IsEditor() { return engine::App::IsEditor(); }
std::string PersistentDataPath() { return engine::App::PersistentDataPath(); }
int TargetFrameRate() { return FrameTime::TargetFrameRate(); }
// Paired with TargetFrameRate in the Application table to make one property that scripts can read
// and write.
void SetTargetFrameRate(int rate) { FrameTime::SetTargetFrameRate(rate); }
void Info(std::string text) { engine::EngineLog::Info(text); }
void Warning(std::string text) { engine::EngineLog::Warning(text); }
void Error(std::string text) { engine::EngineLog::Error(text); }

}  // namespace

// timeScale is the one property here given a setter; the others have a getter alone and are
// read-only to scripts.
BindingTable TimeTable() {
  return Class<TimeApi>("Time", true)
      .NoCtor()
      .StaticProperty<&FrameTime::DeltaTime>("deltaTime")
      .StaticProperty<&FrameTime::UnscaledDeltaTime>("unscaledDeltaTime")
      .StaticProperty<&FrameTime::Time>("time")
      .StaticProperty<&FrameTime::UnscaledTime>("unscaledTime")
      .StaticProperty<&FrameTime::RealTimeSinceStartup>("realtimeSinceStartup")
      .StaticProperty<&FrameTime::FixedDeltaTime>("fixedDeltaTime")
      .StaticProperty<&FrameTime::TimeScale, &FrameTime::SetTimeScale>("timeScale")
      .StaticProperty<&FrameTime::FrameCount>("frameCount")
      .Build();
}

// Quit is bound as a function and needs a call, while the other members are properties read
// without parentheses.
BindingTable ApplicationTable() {
  return Class<ApplicationApi>("Application", true)
      .NoCtor()
      .StaticProperty<&PlatformName>("platform")
      .StaticProperty<&IsEditor>("isEditor")
      .StaticProperty<&PersistentDataPath>("persistentDataPath")
      .StaticProperty<&TargetFrameRate, &SetTargetFrameRate>("targetFrameRate")
      .Static<&Quit>("Quit")
      .Build();
}

// The wrappers take a single text, so a script joins its values into one string before the call.
BindingTable EngineLogTable() {
  return Class<EngineLogApi>("EngineLog", true)
      .NoCtor()
      .Static<&Info>("Info")
      .Static<&Warning>("Warning")
      .Static<&Error>("Error")
      .Build();
}

}  // namespace binding::types
