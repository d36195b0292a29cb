#include "script/js_env_mgr.h"

#include "platform/engine/engine_log.h"

void JsEnvMgr::StartMainTs() {
  // The script engine is not part of this build yet: the bundle is kept, not run.
  engine::EngineLog::Warning("script environment unavailable; module \"main\" not run");
}
