#pragma once
// What a new script environment is given before any script runs: the bound
// host classes (global `CS`, built-in module "jesk/host"), and the converter
// through which host objects handed to script delegates arrive as their
// bound wrappers.
namespace js { class ScriptEngine; }

namespace script {

void InstallHostSurface(js::ScriptEngine& env);

}  // namespace script
