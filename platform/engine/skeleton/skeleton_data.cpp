/*
 * Turns JSON text into a read-only SkeletonData, or into null with a reason. Parse checks the
 * top-level keys and then reads bones and clips through small helpers that throw BadPayload,
 * naming the place of the bad value. Parse catches these together with the JSON library's own
 * exceptions, so a payload is accepted whole or not at all.
 */
#include "platform/engine/skeleton/skeleton_data.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace engine {
namespace {

using nlohmann::json;

struct BadPayload : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Called before an object's values are read: contains() answers false on a non-object, so a wrong
// type would otherwise pass as missing keys.
void OnlyKeys(const json& object, std::initializer_list<std::string_view> allowed, const std::string& at) {
  if (!object.is_object()) throw BadPayload(at + ": expected an object");
  for (auto& [key, value] : object.items()) {
    bool known = false;
    for (auto a : allowed) known = known || key == a;
    if (!known) throw BadPayload(at + ": unknown key \"" + key + "\"");
  }
}

float Number(const json& object, const char* key, float fallback, const std::string& at) {
  // The fallback is for an absent key only; an explicit null fails the number check.
  if (!object.contains(key)) return fallback;
  const json& v = object[key];
  if (!v.is_number() || !std::isfinite(v.get<double>())) throw BadPayload(at + "." + key + ": expected a finite number");
  return v.get<float>();
}

// Required means present. An empty string passes, so ReadBones tests for that itself.
std::string Text(const json& object, const char* key, const std::string& at, bool required) {
  if (!object.contains(key)) {
    if (required) throw BadPayload(at + "." + key + ": required");
    return {};
  }
  if (!object[key].is_string()) throw BadPayload(at + "." + key + ": expected a string");
  return object[key].get<std::string>();
}

std::vector<SkeletonBone> ReadBones(const json& root) {
  std::vector<SkeletonBone> bones;
  if (!root.contains("bones")) return bones;
  if (!root["bones"].is_array()) throw BadPayload("bones: expected an array");
  std::set<std::string> seen;
  for (size_t i = 0; i < root["bones"].size(); ++i) {
    const json& b = root["bones"][i];
    const std::string at = "bones[" + std::to_string(i) + "]";
    OnlyKeys(b, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"}, at);
    SkeletonBone bone;
    bone.name = Text(b, "name", at, true);
    // The insert also registers the name, so the parent check below must rule out the bone itself
    // separately. "hip" followed by "leg" with parent "hip" passes; in the other order "hip" is
    // not yet known.
    if (bone.name.empty() || !seen.insert(bone.name).second) throw BadPayload(at + ".name: empty or repeated");
    bone.parent = Text(b, "parent", at, false);
    // Parents come first, so the bone list is a valid tree in one pass.
    if (!bone.parent.empty() && (bone.parent == bone.name || !seen.count(bone.parent)))
      throw BadPayload(at + ".parent: \"" + bone.parent + "\" is not an earlier bone");
    bone.position = {Number(b, "x", 0, at), Number(b, "y", 0, at)};
    bone.rotation = Number(b, "rotation", 0, at);
    bone.scale = {Number(b, "scaleX", 1, at), Number(b, "scaleY", 1, at)};
    bones.push_back(std::move(bone));
  }
  return bones;
}

std::vector<SkeletonClip> ReadClips(const json& root) {
  std::vector<SkeletonClip> clips;
  if (!root.contains("animations")) return clips;
  const json& animations = root["animations"];
  if (!animations.is_object()) throw BadPayload("animations: expected an object");
  // The library keeps object keys sorted, so clips come out in name order, not in the order of the
  // text.
  for (auto& [name, clip] : animations.items()) {
    const std::string at = "animations." + name;
    if (name.empty()) throw BadPayload("animations: a clip without a name");
    OnlyKeys(clip, {"duration"}, at);
    // Checked here because Number would quietly return its fallback. A duration of 0 is accepted.
    if (!clip.contains("duration")) throw BadPayload(at + ".duration: required");
    const float duration = Number(clip, "duration", 0, at);
    if (duration < 0) throw BadPayload(at + ".duration: negative");
    clips.push_back({name, duration});
  }
  return clips;
}

}  // namespace

// The result points into clips_ and is valid only while this SkeletonData lives.
const SkeletonClip* SkeletonData::FindClip(std::string_view name) const {
  for (const SkeletonClip& clip : clips_)
    if (clip.name == name) return &clip;
  return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view text, std::string* error) {
  try {
    json root = json::parse(text, nullptr, true, false);
    OnlyKeys(root, {"name", "bones", "animations"}, "skeleton");
    auto bones = ReadBones(root);
    auto clips = ReadClips(root);
    return std::make_shared<SkeletonData>(Text(root, "name", "skeleton", false), std::move(bones), std::move(clips));
  } catch (const std::exception& e) {
    // The caller may pass null for error; on success the string is left untouched.
    if (error) *error = e.what();
    return nullptr;
  }
}

}  // namespace engine
