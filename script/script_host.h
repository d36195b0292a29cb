#pragma once
// What a new script environment is given before any script runs: the bound
// host classes and the host's built-in modules.
namespace js { class ScriptEngine; }

namespace script {

void InstallHostSurface(js::ScriptEngine& env);

}  // namespace script
