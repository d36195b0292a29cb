#include "ui/anim/common_anim_image_scale.h"

#include <algorithm>

#include "platform/engine/frame_time.h"
#include "ui/anim/curve_drive.h"

void CommonAnim_ImageScale::OnFrame() {
  const float dt = engine::FrameTime::DeltaTime();
  zoomTiem -= dt;
  if (zoomTiem >= 0.4f) {
    const float step = SCALE_SPEED * dt;
    if (isChange) {
      curScale = std::min(SCALE_MAX, std::max(1.0f, curScale + step));
      if (curScale == SCALE_MAX) isChange = false;
    } else if (curScale - step < 1) {
      curScale = 1;
      isChange = true;
    } else {
      curScale = std::min(SCALE_MAX, curScale - step);
      if (curScale == 1) isChange = true;
    }
  } else if (zoomTiem <= 0) {
    zoomTiem = 1.2f;
  }
  ui::SetUniformScale(GetTransform(), curScale);
}
