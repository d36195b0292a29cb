/*
 * Rebuilds layout immediately for the fitters found under topContentSizeFilter, passing over
 * objects without a UIRect and doing nothing when that reference is empty.
 */
#include "ui/widgets/force_layout_content_size_filter.h"

#include "platform/engine/ui/ui_rect.h"

void ForceLayoutContentSizeFilter::ForceLayout() {
  engine::ContentSizeFitter* top = topContentSizeFilter.Get();
  if (!top) return;
  for (engine::ContentSizeFitter* fitter : top->GetSceneObject()->GetAllInChildren<engine::ContentSizeFitter>(true)) {
    if (engine::UIRect* rect = engine::UIRect::Of(fitter->GetSceneObject())) {
      engine::LayoutRebuilder::ForceRebuildImmediate(rect);
    }
  }
}
