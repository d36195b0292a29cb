#include "scene/delay_play.h"

#include <memory>

#include "platform/engine/frame_driver.h"
#include "platform/engine/frame_time.h"
#include "platform/engine/scene_object.h"

DelayPlay::~DelayPlay() { Cancel(); }

void DelayPlay::Play() {
  if (engine::SceneObject* o = GetSceneObject()) o->SetActive(true);
}

void DelayPlay::OnFirstFrame() {
  GetSceneObject()->SetActive(false);
  Schedule(delayTime);
}

void DelayPlay::OnDestroy() { Cancel(); }

// Counts game time in a pre-frame hook (it runs whatever the object's state)
// and calls Play once the delay has passed.
void DelayPlay::Schedule(float delay) {
  Cancel();
  auto waited = std::make_shared<double>(0);
  engine::Ref<DelayPlay> self(this);
  hook_ = engine::FrameDriver::AddPreFrameHook([self, waited, delay] {
    DelayPlay* play = self.Get();
    if (!play) return;
    *waited += engine::FrameTime::DeltaTime();
    if (*waited < delay) return;
    play->Cancel();
    play->Play();
  });
}

void DelayPlay::Cancel() {
  if (hook_ < 0) return;
  engine::FrameDriver::RemovePreFrameHook(hook_);
  hook_ = -1;
}
