// The UI mesh builder, graphic rebuilds through the canvas updates, and the
// mesh-effect base.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/testing.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_update.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/layout.h"
#include "platform/engine/ui/mesh_builder.h"
#include "platform/engine/ui/mesh_effect.h"
#include "platform/engine/ui/ui_rect.h"

namespace engine {
namespace {

// Only the position is set, so the other vertex fields keep the defaults of MeshVertex.
MeshVertex At(float x, float y) {
  MeshVertex v;
  v.position = {x, y, 0};
  return v;
}

// Each quad is given clockwise from its top-left corner and stored as four vertices and six
// indices. The second quad's indices are the first's plus 4.
TEST(MeshBuilderTest, QuadsReadAsSixStreamEntriesAndWriteBackToFourVertices) {
  MeshBuilder m;
  m.AddQuad(At(0, 1), At(1, 1), At(1, 0), At(0, 0));
  m.AddQuad(At(2, 1), At(3, 1), At(3, 0), At(2, 0));
  EXPECT_EQ(m.VertexCount(), 8);
  EXPECT_EQ(m.Indices(), (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
  const auto stream = m.ReadStream();
  ASSERT_EQ(stream.size(), 12u);
  EXPECT_EQ(stream[3].position, stream[2].position);  // 3 repeats 2
  EXPECT_EQ(stream[5].position, stream[0].position);  // 5 repeats 0
  // In each group of six entries, the fourth and sixth repeat a corner, so they write back to no
  // vertex, shown here as -1. Entry 4 belongs to vertex 3 and entry 10 to vertex 7.
  const int expected[12] = {0, 1, 2, -1, 3, -1, 4, 5, 6, -1, 7, -1};
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(QuadWriteBackVertex(k), expected[k]) << k;
    if (expected[k] >= 0) {
      EXPECT_EQ(m.GetVertex(expected[k]).position, stream[static_cast<size_t>(k)].position) << k;
    }
  }

  // After Clear, WriteStream replaces the mesh with one vertex per entry.
  m.Clear();
  // The 12 entries are no longer shared between triangles, so the indices simply count from 0 to
  // 11.
  m.WriteStream(stream);
  EXPECT_EQ(m.VertexCount(), 12);
  EXPECT_EQ(m.IndexCount(), 12);
  EXPECT_EQ(m.Indices()[11], 11);
  // Valid vertex numbers now end at 11, so 12 is the first one refused. Triangles are checked too,
  // and one bad corner is enough.
  EXPECT_THROW(m.GetVertex(12), std::out_of_range);
  EXPECT_THROW(m.AddTriangle(0, 1, 40), std::out_of_range);
}

// Values are clamped to 0..1 and scaled by 255. 0.5 gives 127.5 and becomes 128, while 2.5 / 255
// gives 2.5 and becomes 2, because a half goes to the even neighbour.
TEST(MeshBuilderTest, FloatColoursBecomeBytesRoundingHalvesToEven) {
  struct Case {
    float value;
    uint8_t byte;
  } cases[] = {{-1, 0}, {0, 0}, {0.5f, 128}, {1, 255}, {2, 255},
               {0.5f / 255, 0}, {1.5f / 255, 2}, {2.5f / 255, 2}, {235.0f / 255, 235}};
  for (const Case& c : cases) EXPECT_EQ(ColorChannelByte(c.value), c.byte) << c.value;
}

// Records the order modifiers run in.
std::vector<std::string>& Trace() {
  // The list is shared by the whole process, so the fixture clears it before each test.
  static std::vector<std::string> trace;
  return trace;
}

class Recorder : public MeshEffect {
 public:
  std::string tag;
  // The mesh is left alone. The entry shows whether the component was enabled at the moment it was
  // called.
  void ModifyMesh(MeshBuilder& mesh) override { Trace().push_back(tag + (Enabled() ? "" : "(off)")); }
};

class GraphicRebuildTest : public testing::EngineTest {
 protected:
  // The image must sit below an object with a Canvas. Its 40 x 20 size is what the expected
  // corners come from.
  void SetUp() override {
    EngineTest::SetUp();
    Trace().clear();
    canvas_ = SceneObject::Create<UIRect>("canvas");
    canvas_->Add<Canvas>();
    object_ = SceneObject::Create<UIRect>("image", canvas_);
    UIRect::Of(object_)->SetSizeDelta({40, 20});
    image_ = object_->Add<Image>();
  }
  SceneObject* canvas_ = nullptr;
  SceneObject* object_ = nullptr;
  Image* image_ = nullptr;
};

TEST_F(GraphicRebuildTest, OneRebuildPerFrameInTheCanvasUpdateHowOftenItWasMarked) {
  EXPECT_EQ(image_->MeshRebuildCount(), 0);  // enabling marked it; nothing ran yet
  image_->SetVerticesDirty();
  image_->SetVerticesDirty();
  // Enabling and the two explicit calls make three marks, yet the graphic is queued once.
  EXPECT_EQ(CanvasUpdates::QueuedGraphicCount(), 1u);
  Frame();
  EXPECT_EQ(image_->MeshRebuildCount(), 1);
  EXPECT_EQ(image_->MaterialRebuildCount(), 1);
  Frame();
  EXPECT_EQ(image_->MeshRebuildCount(), 1);  // nothing marked

  // The base graphic draws its rectangle: top-left, top-right, bottom-right, bottom-left.
  const MeshBuilder& mesh = image_->Mesh();
  ASSERT_EQ(mesh.VertexCount(), 4);
  // The corners lie at half the size on either side of the pivot: 40 / 2 = 20 and 20 / 2 = 10.
  EXPECT_EQ(mesh.GetVertex(0).position, Vector3(-20, 10, 0));
  EXPECT_EQ(mesh.GetVertex(1).position, Vector3(20, 10, 0));
  EXPECT_EQ(mesh.GetVertex(2).position, Vector3(20, -10, 0));
  EXPECT_EQ(mesh.GetVertex(3).position, Vector3(-20, -10, 0));

  // An inactive graphic keeps its mark until it is live again.
  object_->SetActive(false);
  image_->SetVerticesDirty();
  Frame();
  EXPECT_EQ(image_->MeshRebuildCount(), 1);
  object_->SetActive(true);
  Frame();
  EXPECT_EQ(image_->MeshRebuildCount(), 2);

  // Destroyed while queued: skipped.
  image_->SetVerticesDirty();
  // The queue still holds the destroyed graphic here. The frame has to get past it, and image_
  // must not be used afterwards.
  DestroyImmediate(object_);
  Frame();
}

TEST_F(GraphicRebuildTest, ModifiersRunInComponentOrderEnabledOrNotAndEffectsMarkOnEnableAndDisable) {
  auto* a = object_->Add<Recorder>();
  a->tag = "a";
  auto* b = object_->Add<Recorder>();
  b->tag = "b";
  Frame();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"a", "b"}));

  Trace().clear();
  a->SetEnabled(false);  // marks the graphic
  Frame();
  // A disabled modifier is still called and has to check its own state. Disabling it also queued
  // the rebuild that produced this trace.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"a(off)", "b"}));

  Trace().clear();
  a->SetEnabled(true);
  Frame();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(a->IsActive());

  Trace().clear();
  object_->SetActive(false);
  // No frame is needed. The entry reads "a" without "(off)" because Enabled() is the component's
  // own switch, while IsActive() also depends on the object.
  image_->ForceRebuild();  // tests rebuild at once, whatever the state
  EXPECT_EQ(Trace(), (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(a->IsActive());
}

TEST_F(GraphicRebuildTest, QueuedLayoutsRunBeforeTheGraphicsOfTheSameFrame) {
  auto* grid = canvas_->Add<GridLayoutGroup>();
  grid->cellSize = {60, 30};
  // This frame works off the marks left by the setup, so the next one handles just the two made
  // below.
  Frame();
  image_->SetVerticesDirty();                             // queued first,
  LayoutRebuilder::MarkLayoutForRebuild(UIRect::Of(canvas_));  // yet the layout runs first
  Frame();
  const MeshBuilder& mesh = image_->Mesh();
  // Vertices 0 and 1 span the top edge, 0 and 3 the left one. The mesh has the grid's cell size of
  // 60 x 30, not the 40 x 20 from the setup.
  EXPECT_FLOAT_EQ(mesh.GetVertex(1).position.x - mesh.GetVertex(0).position.x, 60);
  EXPECT_FLOAT_EQ(mesh.GetVertex(0).position.y - mesh.GetVertex(3).position.y, 30);
}

}  // namespace
}  // namespace engine
