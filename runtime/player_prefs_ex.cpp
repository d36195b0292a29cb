/*
 * Hands each call to the engine's PreferencesStore with its arguments unchanged and returns the
 * store's answer, so values set here and values set directly in the store are the same ones.
 */
#include "runtime/player_prefs_ex.h"

#include "platform/engine/preferences.h"

using engine::PreferencesStore;

void PlayerPrefsEx::SetInt(std::string_view key, int32_t value) { PreferencesStore::SetInt(key, value); }
int32_t PlayerPrefsEx::GetInt(std::string_view key, int32_t defaultValue) {
  return PreferencesStore::GetInt(key, defaultValue);
}
void PlayerPrefsEx::SetString(std::string_view key, std::string_view value) {
  PreferencesStore::SetString(key, value);
}
std::string PlayerPrefsEx::GetString(std::string_view key, std::string_view defaultValue) {
  return PreferencesStore::GetString(key, defaultValue);
}
void PlayerPrefsEx::SetFloat(std::string_view key, float value) { PreferencesStore::SetFloat(key, value); }
float PlayerPrefsEx::GetFloat(std::string_view key, float defaultValue) {
  return PreferencesStore::GetFloat(key, defaultValue);
}
// Reaches past the scripts' keys: the host's language and platform entries go too, so a language
// read with kNoLanguageChosen as default then gives -1.
void PlayerPrefsEx::DeleteAll() { PreferencesStore::DeleteAll(); }
void PlayerPrefsEx::DeleteKey(std::string_view key) { PreferencesStore::DeleteKey(key); }
// Tells a stored value from a default, which GetInt cannot: a stored 0 and an absent key both read
// as 0.
bool PlayerPrefsEx::HasKey(std::string_view key) { return PreferencesStore::HasKey(key); }
// The store logs a failed write itself and keeps the previous file.
void PlayerPrefsEx::Save() { PreferencesStore::Save(); }
