// Every component type a description can name (the engine's and the host's)
// is cloned with its type; bases and the transform, which are never added, are skipped.
#include <gtest/gtest.h>

#include "app/host_components.h"
#include "platform/engine/clone.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/testing.h"

namespace {

using engine::ComponentRegistry;
using engine::SceneObject;

class HostComponentsTest : public engine::testing::EngineTest {};

TEST_F(HostComponentsTest, EveryRegisteredTypeIsCloned) {
  app::RegisterHostComponents();
  const auto names = ComponentRegistry::TypeNames();
  ASSERT_GT(names.size(), 20u);
  for (const std::string& name : names) {
    // Bases and the transform are only found, never added.
    const engine::ComponentClass* cls = ComponentRegistry::Find(name);
    if (cls && !cls->CanAdd()) continue;
    // Inactive, so no lifecycle of the boot object or the script forwarders runs.
    SceneObject* original = SceneObject::Create("original");
    original->SetActive(false);
    engine::Component* c = ComponentRegistry::Add(*original, name);
    ASSERT_NE(c, nullptr) << name;
    ASSERT_EQ(ComponentRegistry::TypeNameOf(*c), name);
    SceneObject* copy = engine::Instantiate(original);
    ASSERT_NE(copy, nullptr) << name;
    ASSERT_EQ(copy->ComponentCount(), 2) << name;
    EXPECT_EQ(ComponentRegistry::TypeNameOf(*copy->ComponentAt(1)), name);
    EXPECT_FALSE(copy->ActiveSelf());
  }
  EXPECT_FALSE(log().Contains("has no copy"));
}

}  // namespace
