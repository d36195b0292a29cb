// Culling of off-screen characters: the overlap of each listener's box with
// the scene camera's view, the camera's states, registration and a listener
// without a skeleton.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/render/camera.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/skeleton/skeleton_component.h"
#include "platform/engine/testing.h"
#include "scene/camera_mgr.h"
#include "scene/culling/cull_role_listener.h"
#include "scene/culling/cull_role_manager.h"

namespace {

using engine::SceneObject;
using engine::SkeletonComponent;

// Builds the two sides of the check: View installs the scene camera, and Character makes a
// skeleton with a listener that the manager tells about visibility. The aspect of 2 is not set on
// the camera but follows from the screen size each test sets.
class CullingTest : public engine::testing::EngineTest {
 protected:
  // An orthographic camera of size 5 and aspect 2 at (0, 0).
  engine::Camera* View() {
    SceneObject* o = SceneObject::Create("cam");
    o->Transform()->SetPosition({0, 0, -10});
    auto* camera = o->Add<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    camera->rect = {0, 0, 1, 1};
    CameraMgr::GetInstance()->sceneCamera = camera;
    return camera;
  }
  SkeletonComponent* Character(float x, float y) {
    SceneObject* o = SceneObject::Create("role");
    o->Transform()->SetPosition({x, y, 0});
    auto* skeleton = o->Add<SkeletonComponent>();
    o->Add<CullRoleListener>();
    return skeleton;
  }
};

TEST_F(CullingTest, BoxesOverlappingTheViewAreVisible) {
  engine::Screen::SetSize(2000, 1000);  // aspect 2: the view is x −10…10, y −5…5
  View();
  struct Case {
    float x, y;
    bool visible;
  };
  // The box reaches 1 to the left of the position and 3.8 above it. At x 11 it starts exactly at
  // the edge of 10, and touching does not count as overlap. At y −8.7 its top is at −4.9, inside
  // the view; at −8.9 it is at −5.1, outside.
  const Case cases[] = {
      {10.5f, 0, true},  {11, 0, false},     {0, 5.1f, true},  {0, 5.3f, false},
      {0, -8.7f, true},  {0, -8.9f, false},  {0, 0, true},     {-11, 0, false},
  };
  std::vector<SkeletonComponent*> roles;
  for (const Case& c : cases) roles.push_back(Character(c.x, c.y));
  Frame();
  for (size_t i = 0; i < roles.size(); ++i) {
    EXPECT_EQ(roles[i]->Runtime().IsVisible(), cases[i].visible) << cases[i].x << "," << cases[i].y;
  }
  const engine::Rect box = roles[0]->Get<CullRoleListener>()->GetView();
  EXPECT_FLOAT_EQ(box.x, 9.5f);
  EXPECT_FLOAT_EQ(box.y + box.height, 3.8f);
}

TEST_F(CullingTest, TheCameraDecidesWhetherAnythingIsTold) {
  engine::Screen::SetSize(2000, 1000);
  SkeletonComponent* role = Character(0, 0);
  Frame();  // no scene camera: nothing told
  EXPECT_TRUE(role->Runtime().IsVisible());
  engine::Camera* camera = View();
  camera->orthographic = false;
  // At the origin an evaluated character would be told it is visible. Setting it invisible by hand
  // first makes any notice under the perspective camera show.
  role->Runtime().OnBecameInvisible();
  Frame();  // perspective: nothing told
  EXPECT_FALSE(role->Runtime().IsVisible());
  camera->orthographic = true;
  Frame();
  EXPECT_TRUE(role->Runtime().IsVisible());
  // A disabled camera is not the same as a missing one: here the listener is told it is invisible,
  // even though its box is inside the view.
  camera->SetEnabled(false);
  Frame();
  EXPECT_FALSE(role->Runtime().IsVisible());
  camera->SetEnabled(true);
  Frame();
  EXPECT_TRUE(role->Runtime().IsVisible());
}

TEST_F(CullingTest, EnabledListenersAreHeldOnceAndOneWithoutSkeletonIsSkipped) {
  engine::Screen::SetSize(2000, 1000);
  View();
  SceneObject* bare = SceneObject::Create("bare");
  auto* first = bare->Add<CullRoleListener>();
  SkeletonComponent* role = Character(50, 0);  // after the bare one
  CullRoleManager* manager = CullRoleManager::GetInstance();
  // The listener joined when it was added, so this second registration must leave the count at 2.
  manager->AddItem(first);
  EXPECT_EQ(manager->Count(), 2);
  Frame();
  EXPECT_FALSE(role->Runtime().IsVisible());  // told despite the bare listener before it
  Frame();
  EXPECT_EQ(log().Count("has no skeleton"), 1u);

  auto* listener = role->Get<CullRoleListener>();
  listener->SetEnabled(false);
  EXPECT_EQ(manager->Count(), 1);
  // The origin is inside the view, so an enabled listener would now turn visible.
  role->GetTransform()->SetPosition({0, 0, 0});
  Frame();
  EXPECT_FALSE(role->Runtime().IsVisible());  // a disabled listener keeps its last notice
  // Destroying the object takes its listener out of the manager; the other one left when it was
  // disabled.
  engine::DestroyImmediate(bare);
  EXPECT_EQ(manager->Count(), 0);
}

}  // namespace
