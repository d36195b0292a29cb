// PlayerPrefsEx: the ten members as static functions. The getters' default
// may be left out (0, 0 and "").
#include "runtime/player_prefs_ex.h"
#include "script/binding/class_builder.h"
#include "script/binding/types/tables.h"

namespace binding::types {

namespace {
// A default argument is not part of a function pointer's type, so the form without a default needs
// a function of its own. A script's GetInt("level") lands here and gives 0 when the key has no
// value.
int32_t GetIntOrZero(std::string_view key) { return PlayerPrefsEx::GetInt(key, 0); }
float GetFloatOrZero(std::string_view key) { return PlayerPrefsEx::GetFloat(key, 0.0f); }
std::string GetStringOrEmpty(std::string_view key) { return PlayerPrefsEx::GetString(key, ""); }
}  // namespace

BindingTable PlayerPrefsExTable() {
  // Each getter name is registered twice, first with the key alone and then with key and default;
  // the two differ in parameter count, so both must stay for scripts to use either form.
  return Class<PlayerPrefsEx>("PlayerPrefsEx")
      .Ctor<>()
      .Static<&PlayerPrefsEx::SetInt>("SetInt")
      .Static<&GetIntOrZero>("GetInt")
      .Static<&PlayerPrefsEx::GetInt>("GetInt")
      .Static<&PlayerPrefsEx::SetString>("SetString")
      .Static<&GetStringOrEmpty>("GetString")
      .Static<&PlayerPrefsEx::GetString>("GetString")
      .Static<&PlayerPrefsEx::SetFloat>("SetFloat")
      .Static<&GetFloatOrZero>("GetFloat")
      .Static<&PlayerPrefsEx::GetFloat>("GetFloat")
      .Static<&PlayerPrefsEx::DeleteAll>("DeleteAll")
      .Static<&PlayerPrefsEx::DeleteKey>("DeleteKey")
      .Static<&PlayerPrefsEx::HasKey>("HasKey")
      .Static<&PlayerPrefsEx::Save>("Save")
      .Build();
}

}  // namespace binding::types
