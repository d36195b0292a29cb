/*
 * Places boxes and circles in small scenes and checks the ray casts, overlap tests, point queries,
 * contact events, body movement and mouse events that result. Queries are called directly and
 * answer at once. Contact events need steps: a test places colliders, runs frames of 0.02 s, moves
 * a transform, runs more frames, then compares the strings that a Recorder on the same object has
 * gathered. Exits caused by destroying or disabling a collider are expected without a further
 * frame. Table tests destroy their objects after each row, so the next row starts without them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/frame_time.h"
#include "platform/engine/input/input.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/collider2d.h"
#include "platform/engine/physics/contact_listeners.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/physics/physics2d.h"
#include "platform/engine/physics/rigidbody2d.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/testing.h"

namespace engine {
namespace {

// Writes every contact and mouse event it hears as "<event> <other object>".
class Recorder : public Component,
                 public ITriggerListener,
                 public ITriggerListener2D,
                 public ICollisionListener2D,
                 public IColliderMouseListener {
 public:
  // The recorder has no stepping code of its own; it just reacts to listener calls, so its log
  // holds what was sent to it, in the order of arrival.
  Recorder() : Component(StepMask::None) {}
  std::vector<std::string> events;

  void OnTriggerEnter(Collider* o) override { Add("enter", o); }
  void OnTriggerStay(Collider* o) override { Add("stay", o); }
  void OnTriggerExit(Collider* o) override { Add("exit", o); }
  void OnTriggerEnter2D(Collider2D* o) override { Add("enter2d", o); }
  void OnTriggerStay2D(Collider2D* o) override { Add("stay2d", o); }
  void OnTriggerExit2D(Collider2D* o) override { Add("exit2d", o); }
  // The contact is told from this listener's side: `other` is the opposite collider, so the log
  // reads like the trigger events do.
  void OnCollisionEnter2D(const Contact2D& c) override { Add("hit2d", c.other); }
  void OnCollisionStay2D(const Contact2D& c) override { Add("touch2d", c.other); }
  void OnCollisionExit2D(const Contact2D& c) override { Add("part2d", c.other); }
  // Mouse callbacks carry no collider, so these entries are a bare word without a name.
  void OnMouseDown() override { events.push_back("down"); }
  void OnMouseUp() override { events.push_back("up"); }
  void OnMouseUpAsButton() override { events.push_back("click"); }

 private:
  // The name is turned into text during the callback. An exit can come from DestroyImmediate, and
  // a stored pointer would dangle once the test compares the log.
  void Add(const char* what, Component* other) { events.push_back(std::string(what) + " " + other->Name()); }
};

class PhysicsTest : public testing::EngineTest {
 protected:
  // `size` is the full edge length before the transform's scale: {2, 2, 2} reaches 1 unit from the
  // centre along each axis, while the default reaches 0.5.
  static BoxCollider* Box(const char* name, Vector3 position, Vector3 size = Vector3::One()) {
    SceneObject* o = SceneObject::Create(name);
    o->Transform()->SetPosition(position);
    auto* box = o->Add<BoxCollider>();
    box->size = size;
    return box;
  }
  // The collider keeps the default shape of its class; a test that depends on exact dimensions
  // sets size or radius itself afterwards. Z starts at 0.
  template <class T>
  static T* Collider2DAt(const char* name, Vector2 position) {
    SceneObject* o = SceneObject::Create(name);
    o->Transform()->SetPosition(Vector3(position));
    return o->Add<T>();
  }
  // Frames of exactly one fixed step each.
  void Steps(int n) { Frames(n, 0.02); }
};

TEST_F(PhysicsTest, RayHitsTheNearestFaceOfBoxes) {
  struct Case {
    const char* name;
    Vector3 boxPosition, boxEuler, boxScale;
    Ray ray;
    float maxDistance;
    bool hit;
    float distance;
    Vector3 normal;
  };
  // A box of edge 2 turned by 45 degrees points a vertical edge at the ray's side, sqrt(2) from
  // its centre, so the edge lies at 5 - 1.414 = 3.586.
  const float diag = 5 - std::sqrt(2.0f);
  // With a half edge of 1, the box at z = 5 has its near face at 4, hence a miss with a limit of
  // 3.9. A ray that starts inside reports no hit. In the turned row the ray runs 0.2 beside the
  // edge, where the 45 degree face has receded by another 0.2: 3.586 + 0.2 = 3.786. In the scaled
  // row the half edge grows to 4, so the face is at 10 - 4 = 6.
  const Case cases[] = {
      {"straight on", {0, 0, 5}, {}, {1, 1, 1}, Ray({0, 0, 0}, {0, 0, 1}), 100, true, 4, {0, 0, -1}},
      {"from behind", {0, 0, -5}, {}, {1, 1, 1}, Ray({0, 0, 0}, {0, 0, -1}), 100, true, 4, {0, 0, 1}},
      {"too short", {0, 0, 5}, {}, {1, 1, 1}, Ray({0, 0, 0}, {0, 0, 1}), 3.9f, false, 0, {}},
      {"passes beside", {0, 1.01f, 5}, {}, {1, 1, 1}, Ray({0, 0, 0}, {0, 0, 1}), 100, false, 0, {}},
      {"pointing away", {0, 0, 5}, {}, {1, 1, 1}, Ray({0, 0, 0}, {0, 0, -1}), 100, false, 0, {}},
      {"starts inside", {0, 0, 0}, {}, {1, 1, 1}, Ray({0, 0, 0}, {0, 0, 1}), 100, false, 0, {}},
      {"turned 45 degrees", {0, 0, 5}, {0, 45, 0}, {1, 1, 1}, Ray({0.2f, 0, 0}, {0, 0, 1}), 100, true, diag + 0.2f,
       Vector3(1, 0, -1).Normalized()},
      {"scaled", {10, 0, 0}, {}, {4, 1, 1}, Ray({0, 0, 0}, {1, 0, 0}), 100, true, 6, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxCollider* box = Box("box", c.boxPosition, {2, 2, 2});
    box->GetTransform()->SetEulerAngles(c.boxEuler);
    box->GetTransform()->SetLocalScale(c.boxScale);
    auto hit = Physics::Raycast(c.ray, c.maxDistance);
    // Stops the test on a mismatch, because the checks below dereference the optional.
    ASSERT_EQ(hit.has_value(), c.hit);
    if (c.hit) {
      EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
      EXPECT_TRUE(Approximately(hit->point, c.ray.GetPoint(c.distance)));
      EXPECT_TRUE(Approximately(hit->normal, c.normal));
      EXPECT_EQ(hit->collider, box);
    }
    // Without this the box would stay in the way of later rows: the one from "straight on" would
    // turn "passes beside" into a hit.
    DestroyImmediate(box->GetSceneObject());
  }
}

TEST_F(PhysicsTest, LayerMasksAndOrderOfHits) {
  LayerNames::Set(9, "Ground");
  BoxCollider* nearBox = Box("near", {0, 0, 3});
  BoxCollider* farBox = Box("far", {0, 0, 6});
  farBox->GetSceneObject()->SetLayer(9);
  const Ray ray({0, 0, 0}, {0, 0, 1});
  auto all = Physics::RaycastAll(ray);
  // Both boxes are reported although the near one covers the far one; the single Raycast would
  // stop at the near box.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider, nearBox);
  EXPECT_EQ(all[1].collider, farBox);
  // The mask filters before the nearest hit is chosen: the near box is not on layer 9, so the ray
  // passes through it. A mask of 0 selects no layer and finds nothing.
  EXPECT_EQ(Physics::Raycast(ray, kInfinity, LayerNames::Mask({"Ground"}))->collider, farBox);
  EXPECT_FALSE(Physics::Raycast(ray, kInfinity, 0).has_value());
  nearBox->SetEnabled(false);
  EXPECT_EQ(Physics::Raycast(ray)->collider, farBox);
}

TEST_F(PhysicsTest, TriggerBoxesReportEnterStayExit) {
  // No 3D object here has a body, yet the trigger pairs report; the 2D rules tested further down
  // differ.
  BoxCollider* zone = Box("zone", {0, 0, 0}, {2, 2, 2});
  zone->isTrigger = true;
  auto* zoneLog = zone->GetSceneObject()->Add<Recorder>();
  BoxCollider* mover = Box("mover", {5, 0, 0});
  auto* moverLog = mover->GetSceneObject()->Add<Recorder>();
  BoxCollider* solid = Box("solid", {0, 0, 0});  // overlaps the zone: a trigger pair
  (void)solid;

  Steps(1);
  // The mover is still at x = 5, so the first step finds just the solid box inside the zone.
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter solid"}));
  // The zone reaches 1 and the mover 0.5, so they touch up to a centre distance of 1.5: 1.4
  // overlaps and 1.6 is clear. The first of the two steps gives the enter, the second the stay.
  mover->GetTransform()->SetPosition({1.4f, 0, 0});
  Steps(2);
  EXPECT_EQ(moverLog->events, (std::vector<std::string>{"enter zone", "stay zone"}));
  mover->GetTransform()->SetPosition({1.6f, 0, 0});
  Steps(1);
  EXPECT_EQ(moverLog->events.back(), "exit zone");

  // Two solid boxes never report; a contact ends at once when a side leaves.
  zoneLog->events.clear();
  // No step follows: the exit must be sent from within the destruction itself.
  DestroyImmediate(solid->GetSceneObject());
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"exit solid"}));
}

TEST_F(PhysicsTest, TurnedBoxesOverlapOnlyWhereTheyReallyDo) {
  // Two unit cubes 1.1 apart: axis-aligned they are apart, turned 45 degrees the corner reaches.
  BoxCollider* a = Box("a", {0, 0, 0});
  // Unturned, the half edges add up to 0.5 + 0.5 = 1.0, less than 1.1. After the turn b reaches
  // 0.707 along x, and 0.5 + 0.707 = 1.207 closes the gap.
  BoxCollider* b = Box("b", {1.1f, 0, 0});
  EXPECT_FALSE(Physics::BoxesOverlap(a->WorldBox(), b->WorldBox()));
  b->GetTransform()->SetEulerAngles({0, 0, 45});
  EXPECT_TRUE(Physics::BoxesOverlap(a->WorldBox(), b->WorldBox()));
  // On x and on y, b now begins at 1.1 - 0.707 = 0.393, inside a's 0.5, so those axes show an
  // overlap. Along the diagonal a ends at 0.707 and b begins at 1.556 - 0.5 = 1.056, which proves
  // them apart. A test of the world axes alone would get this wrong.
  b->GetTransform()->SetPosition({1.1f, 1.1f, 0});  // only the diagonal edge axis separates them
  EXPECT_FALSE(Physics::BoxesOverlap(a->WorldBox(), b->WorldBox()));
}

TEST_F(PhysicsTest, RaycastIn2DOnTheBarrierLayer) {
  LayerNames::Set(8, "Barrier");
  const uint32_t barrier = LayerNames::Mask({"Barrier"});
  struct Case {
    const char* name;
    bool circle;
    Vector2 position;
    float angle;
    Vector2 origin, direction;
    float distance;
    bool hit;
    Vector2 point, normal;
  };
  const float corner = 5 - std::sqrt(2.0f);
  // The boxes have edge 2 and the circles radius 1, so faces lie 1 unit before the centre. The
  // direction {0, 3} shows that its length does not shift the hit point. Starting inside differs
  // from the 3D cast: it is a hit at the origin of the ray, with a normal opposite to its
  // direction.
  const Case cases[] = {
      {"box face", false, {5, 0}, 0, {0, 0}, {1, 0}, 10, true, {4, 0}, {-1, 0}},
      {"box from above", false, {0, 5}, 0, {0, 0}, {0, 3}, 10, true, {0, 4}, {0, -1}},
      {"box too far", false, {5, 0}, 0, {0, 0}, {1, 0}, 3.5f, false, {}, {}},
      {"turned box", false, {5, 0}, 45, {0, 0.2f}, {1, 0}, 10, true, {corner + 0.2f, 0.2f},
       Vector2(-1, 1).Normalized()},
      {"circle", true, {5, 0}, 0, {0, 0}, {1, 0}, 10, true, {4, 0}, {-1, 0}},
      {"circle grazed", true, {5, 1.01f}, 0, {0, 0}, {1, 0}, 10, false, {}, {}},
      {"starting inside", false, {0, 0}, 0, {0.5f, 0}, {1, 0}, 10, true, {0.5f, 0}, {-1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Collider2D* col;
    if (c.circle) {
      auto* circle = Collider2DAt<CircleCollider2D>("wall", c.position);
      circle->radius = 1;
      col = circle;
    } else {
      auto* box = Collider2DAt<BoxCollider2D>("wall", c.position);
      box->size = {2, 2};
      col = box;
    }
    col->GetTransform()->SetEulerAngles({0, 0, c.angle});
    col->GetSceneObject()->SetLayer(8);
    // The mask 1 has just bit 0 set, while the wall is on layer 8, so this cast must miss even
    // where the geometry would hit.
    EXPECT_FALSE(Physics2D::Raycast(c.origin, c.direction, c.distance, 1).has_value());  // layer 0 only
    auto hit = Physics2D::Raycast(c.origin, c.direction, c.distance, barrier);
    ASSERT_EQ(hit.has_value(), c.hit);
    if (c.hit) {
      EXPECT_TRUE(Approximately(Vector3(hit->point), Vector3(c.point)));
      EXPECT_TRUE(Approximately(Vector3(hit->normal), Vector3(c.normal)));
      EXPECT_EQ(hit->collider, col);
    }
    DestroyImmediate(col->GetSceneObject());
  }
}

TEST_F(PhysicsTest, PointQueriesAndZeroLengthRays) {
  auto* box = Collider2DAt<BoxCollider2D>("box", {0, 0});
  box->size = {2, 2};
  auto* circle = Collider2DAt<CircleCollider2D>("circle", {1, 0});
  // The offset moves the circle's centre to x = 1.5, so it covers 0.5 to 2.5 on the x axis and
  // overlaps the box, which ends at 1.
  circle->offset = {0.5f, 0};
  circle->radius = 1;
  auto* far = Collider2DAt<BoxCollider2D>("far", {10, 10});
  far->isTrigger = true;

  struct Case {
    Vector2 point;
    std::vector<Collider2D*> expected;
  };
  // The lists are compared in order, box before circle. The point x = 2.5 lies exactly on the
  // circle's rim and counts as inside, as the box's edge does.
  const Case cases[] = {
      {{0, 0}, {box}},
      {{1, 0}, {box, circle}},  // the box's edge counts as inside
      {{2.5f, 0}, {circle}},
      {{3, 0}, {}},
      {{10.2f, 9.6f}, {far}},  // triggers are found too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.point.x));
    EXPECT_EQ(Physics2D::OverlapPointAll(c.point), c.expected);
    std::vector<Collider2D*> rayHits;
    // A ray with no direction and no length acts as a point query and must give the same colliders
    // in the same order.
    for (auto& h : Physics2D::RaycastAll(c.point, {0, 0}, 0)) rayHits.push_back(h.collider);
    EXPECT_EQ(rayHits, c.expected);
  }
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), box);
  box->GetSceneObject()->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), circle);
}

TEST_F(PhysicsTest, BodiesDecideWhichPairsReport) {
  struct Case {
    const char* name;
    bool moverHasBody;
    BodyType2D moverType;
    bool trigger;
    std::vector<std::string> expected;
  };
  // The wall has no body in any row, so the mover's body decides. A trigger pair reports with a
  // kinematic or static body but not without one; a solid pair reports with a dynamic body and
  // stays silent with a kinematic one.
  const Case cases[] = {
      {"no body", false, BodyType2D::Kinematic, true, {}},
      {"kinematic trigger", true, BodyType2D::Kinematic, true, {"enter2d wall", "stay2d wall", "exit2d wall"}},
      {"kinematic solid", true, BodyType2D::Kinematic, false, {}},
      {"dynamic solid", true, BodyType2D::Dynamic, false, {"hit2d wall", "touch2d wall", "part2d wall"}},
      {"static trigger", true, BodyType2D::Static, true, {"enter2d wall", "stay2d wall", "exit2d wall"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* wall = Collider2DAt<BoxCollider2D>("wall", {0, 0});
    auto* mover = Collider2DAt<CircleCollider2D>("mover", {5, 0});
    mover->isTrigger = c.trigger;
    if (c.moverHasBody) mover->GetSceneObject()->Add<Rigidbody2D>()->bodyType = c.moverType;
    auto* log = mover->GetSceneObject()->Add<Recorder>();
    auto* wallLog = wall->GetSceneObject()->Add<Recorder>();
    // One step apart, two overlapping, two apart again: this yields an enter, a stay and an exit,
    // and the last step shows that nothing follows the exit.
    Steps(1);
    mover->GetTransform()->SetPosition({0.9f, 0, 0});
    Steps(2);
    mover->GetTransform()->SetPosition({5, 0, 0});
    Steps(2);
    EXPECT_EQ(log->events, c.expected);
    // Counts are compared instead of texts because the wall's entries name the mover.
    EXPECT_EQ(wallLog->events.size(), c.expected.size());  // the other side hears each event too
    DestroyImmediate(wall->GetSceneObject());
    DestroyImmediate(mover->GetSceneObject());
  }
}

TEST_F(PhysicsTest, ContactsEndWhenAColliderLeaves) {
  auto* zone = Collider2DAt<BoxCollider2D>("zone", {0, 0});
  zone->isTrigger = true;
  auto* zoneLog = zone->GetSceneObject()->Add<Recorder>();
  auto* a = Collider2DAt<CircleCollider2D>("a", {0, 0});
  a->GetSceneObject()->Add<Rigidbody2D>()->bodyType = BodyType2D::Kinematic;
  auto* b = Collider2DAt<CircleCollider2D>("b", {0.2f, 0});
  b->GetSceneObject()->Add<Rigidbody2D>()->bodyType = BodyType2D::Kinematic;
  Steps(1);
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter2d a", "enter2d b"}));
  zoneLog->events.clear();
  DestroyImmediate(a->GetSceneObject());
  b->SetEnabled(false);
  // No step has run since the log was cleared, so both exits came straight from the destroy and
  // disable calls. Enabling b again reports nothing until a step finds the overlap anew.
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"exit2d a", "exit2d b"}));
  b->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(zoneLog->events.back(), "enter2d b");
}

TEST_F(PhysicsTest, StepsFollowScaledFixedTime) {
  auto* body = Collider2DAt<CircleCollider2D>("ball", {0, 0})->GetSceneObject()->Add<Rigidbody2D>();
  body->velocity = {10, 0};
  // Five steps of 0.02 s at 10 units a second move the body 5 * 0.2 = 1.0.
  Frames(5, 0.02);  // one step per whole 0.02 s of scaled time
  EXPECT_NEAR(body->GetTransform()->Position().x, 1.0f, 1e-4f);
  // A time scale of 0 lets no scaled time pass, so the body keeps its velocity but stays in place.
  FrameTime::SetTimeScale(0);
  Frames(3, 0.02);
  EXPECT_NEAR(body->GetTransform()->Position().x, 1.0f, 1e-4f);
  FrameTime::SetTimeScale(1);
  // The time scale is back at 1 and the velocity is still set; the static type alone must hold the
  // body now.
  body->bodyType = BodyType2D::Static;
  Frames(3, 0.02);
  EXPECT_NEAR(body->GetTransform()->Position().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, MousePressesAndReleasesReachTheColliderUnderThePointer) {
  Screen::SetSize(1000, 1000);
  SceneObject* camObject = SceneObject::Create("camera");
  camObject->SetTag("MainCamera");
  camObject->Transform()->SetPosition({0, 0, -10});
  auto* cam = camObject->Add<Camera>();
  cam->orthographic = true;
  // The size is half the visible height: 10 units over 1000 pixels.
  cam->orthographicSize = 5;  // 1 world unit = 100 pixels; the centre is (500, 500)

  auto* sprite = Collider2DAt<BoxCollider2D>("sprite", {0, 0});
  auto* log = sprite->GetSceneObject()->Add<Recorder>();
  auto* cover = Collider2DAt<BoxCollider2D>("cover", {3, 0});
  cover->GetTransform()->SetPosition({3, 0, -1});  // nearer to the camera
  auto* coverLog = cover->GetSceneObject()->Add<Recorder>();
  auto* under = Collider2DAt<BoxCollider2D>("under", {3, 0});
  auto* underLog = under->GetSceneObject()->Add<Recorder>();

  // This pixel is world (0.1, -0.1), on the sprite but off its centre.
  Input::SetMousePosition({510, 490});
  Input::SetMouseButton(0, true);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(log->events, (std::vector<std::string>{"down"}));
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  Input::SetMouseButton(0, false);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The release comes before the click, and both arrive in the one frame that sees the button go
  // up.
  EXPECT_EQ(log->events, (std::vector<std::string>{"down", "up", "click"}));

  // Released elsewhere: up without the click.
  Input::SetMouseButton(0, true);
  Frame();
  // World (4, 4), where no collider lies. The sprite that took the press still hears the release.
  Input::SetMousePosition({900, 900});
  Input::SetMouseButton(0, false);
  Frame();
  EXPECT_EQ(log->events, (std::vector<std::string>{"down", "up", "click", "down", "up"}));

  // Two colliders under the pointer: the nearer one gets the press.
  Input::SetMousePosition({800, 500});
  Input::SetMouseButton(0, true);
  Frame();
  EXPECT_EQ(coverLog->events, (std::vector<std::string>{"down"}));
  EXPECT_TRUE(underLog->events.empty());
}

}  // namespace
}  // namespace engine
