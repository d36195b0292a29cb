/*
 * Registers the component with the culling manager while it is enabled, and supplies the box and
 * the skeleton that the manager's frame pass reads.
 */
#include "scene/culling/cull_role_listener.h"

#include "platform/engine/skeleton/skeleton_component.h"
#include "scene/culling/cull_role_manager.h"

engine::SkeletonComponent* CullRoleListener::skeleton() {
  if (!m_skeleton) m_skeleton = Get<engine::SkeletonComponent>();
  return m_skeleton.Get();
}

engine::Rect CullRoleListener::GetView() const {
  const engine::Vector3 p = GetTransform()->Position();
  // The rectangle starts at its lowest x and y: with the default size and offset, an object at (0,
  // 0) gives x -1 and y -0.2.
  return {p.x - m_size.x / 2, p.y + m_yOffset - m_size.y / 2, m_size.x, m_size.y};
}

void CullRoleListener::OnEnable() { CullRoleManager::GetInstance()->AddItem(this); }

void CullRoleListener::OnDisable() {
  if (CullRoleManager* manager = CullRoleManager::Existing()) manager->RemoveItem(this);
}
