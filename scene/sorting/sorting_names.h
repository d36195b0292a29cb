#pragma once
// The sorting layers and the physics layer the 2D scenes are ordered with,
// and the one rule for turning a level's order into a renderer's order.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

namespace sorting {

inline constexpr std::string_view kObjectLayer = "Object";
inline constexpr std::string_view kEffectLayer = "Effect";
inline constexpr std::string_view kWalkRegionLayer = "WalkRegion";
// Where the physics layer "WalkRegion" is named when the project has not.
inline constexpr int kWalkRegionLayerNumber = 8;

// Names the two sorting layers and the physics layer when they are missing
// (the engine's reset for tests forgets them); returns the physics layer.
int EnsureLayers();

// Renderer orders are signed 16-bit numbers.
inline constexpr int kMinOrder = -32768;
inline constexpr int kMaxOrder = 32767;

// The order clamped to the 16-bit range; out of range it logs, at error
// level, "对象" + the object's name + "Order超过范围". Sums are made in 64
// bits by the callers so a level's order × 100 cannot wrap first.
int ClampOrder(int64_t order, const engine::SceneObject& object);

// The warning of an object with no level anchor above it.
void WarnNoAnchor(const engine::SceneObject& object);

}  // namespace sorting
