#include "script/script_host.h"

#include "platform/js/script_engine.h"

namespace script {

void InstallHostSurface(js::ScriptEngine& env) {
  // BINDING CALL SITE: the bound host classes (global `CS`, module "jesk/host")
  // are installed here once the binding layer provides binding::InstallAll.
  (void)env;
}

}  // namespace script
