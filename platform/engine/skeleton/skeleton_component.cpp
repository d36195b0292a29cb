/*
 * Feeds the current frame's delta time into each component's own runtime, one per instance.
 */
#include "platform/engine/skeleton/skeleton_component.h"

#include "platform/engine/frame_time.h"

namespace engine {

void SkeletonComponent::OnFrame() { runtime_.Advance(FrameTime::DeltaTime()); }

void UISkeletonGraphic::OnFrame() { runtime_.Advance(FrameTime::DeltaTime()); }

}  // namespace engine
