/*
 * Checks how an architecture root comes to life and serves its systems: the first request creates
 * the root, Init registers systems and handlers, and the systems are then initialised in
 * registration order. Roots and systems append to one shared trace, and tests compare it whole, so
 * a missing, repeated or misplaced step shows. A root outlives the test that created it, so the
 * fixture resets both common roots around each test and clears the trace before it. Later tests
 * cover registration during and after creation, and access through a controller.
 */
#include "platform/kit/architecture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/controller.h"

namespace {

// The static inside the function is built on the first call, so it is ready whenever a system or
// root first logs. It is shared by the whole binary and must be cleared between tests.
std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

struct Started {
  std::string by;
};

// The virtual base lets an implementation join this interface with other classes that share the
// same virtual ISystem, without holding a second copy of it.
class IAlpha : public virtual kit::ISystem {
 public:
  virtual std::string Name() const = 0;
};
class IBeta : public virtual kit::ISystem {};
// TestRoot does not register this interface, so looking it up gives null until a test adds a
// system for it.
class IGamma : public virtual kit::ISystem {};

class Alpha : public IAlpha, public kit::AbstractSystem {
 public:
  std::string Name() const override { return "alpha"; }
  // Counts runs of OnInit, so a double initialisation would show as 2.
  int inits = 0;

 protected:
  void OnInit() override {
    ++inits;
    Trace().push_back("alpha.OnInit");
  }
};

// Reaches another system and the bus through its root while initialising.
class Beta : public IBeta, public kit::AbstractSystem {
 protected:
  void OnInit() override {
    // The root must be attached before OnInit runs, and lookups must work while creation is still
    // under way. Alpha was registered earlier, so it is found here.
    auto alpha = GetArchitecture()->GetSystem<IAlpha>();
    Trace().push_back("beta.OnInit sees " + (alpha ? alpha->Name() : std::string("nothing")));
    // The bus calls handlers before SendEvent returns, which puts "heard beta" straight after
    // Beta's own entry.
    GetArchitecture()->SendEvent(Started{"beta"});
  }
};

class Gamma : public IGamma, public kit::AbstractSystem {
 protected:
  void OnInit() override { Trace().push_back("gamma.OnInit"); }
};

class TestRoot : public kit::Architecture<TestRoot> {
 public:
  // Gives tests the concrete object behind IAlpha. Init replaces it for each new root; until then
  // it keeps the previous Alpha alive, even after a reset.
  static inline std::shared_ptr<Alpha> alpha;

 protected:
  void Init() override {
    Trace().push_back("root.Init");
    alpha = std::make_shared<Alpha>();
    RegisterSystem<IAlpha>(alpha);
    RegisterSystem<IBeta>(std::make_shared<Beta>());
    // Systems are not initialised while Init is still registering.
    Trace().push_back(alpha->Initialised() ? "alpha early" : "alpha waits");
    // A handler registered during Init hears what the systems send in OnInit.
    RegisterEvent<Started>([](const Started& s) { Trace().push_back("heard " + s.by); });
  }
};

class OtherRoot : public kit::Architecture<OtherRoot> {
 protected:
  void Init() override { Trace().push_back("other.Init"); }
};

class ArchitectureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestRoot::ResetForTests();
    OtherRoot::ResetForTests();
    // Cleared last, so the test starts from an empty trace whatever ran before.
    Trace().clear();
  }
  void TearDown() override {
    TestRoot::ResetForTests();
    OtherRoot::ResetForTests();
  }
};

TEST_F(ArchitectureTest, FirstRequestCreatesRootThenInitialisesSystemsInOrder) {
  EXPECT_FALSE(TestRoot::Exists());
  kit::IArchitecture* root = TestRoot::Interface();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"root.Init", "alpha waits", "alpha.OnInit", "beta.OnInit sees alpha",
                                               "heard beta"}));
  // A second request returns the same root and must not run Init or OnInit again.
  EXPECT_EQ(TestRoot::Interface(), root);
  EXPECT_EQ(TestRoot::alpha->inits, 1);
  EXPECT_EQ(TestRoot::alpha->GetArchitecture(), root);
  EXPECT_EQ(root->GetSystem<IBeta>()->GetArchitecture(), root);
}

TEST_F(ArchitectureTest, EachRootTypeHasItsOwnInstanceAndSystems) {
  kit::IArchitecture* a = TestRoot::Interface();
  kit::IArchitecture* b = OtherRoot::Interface();
  EXPECT_NE(a, b);
  // Systems belong to their root: TestRoot has an Alpha, yet OtherRoot, which registers none,
  // finds null.
  EXPECT_EQ(b->GetSystem<IAlpha>(), nullptr);
  EXPECT_EQ(Trace().back(), "other.Init");
}

// The key is the type argument given to RegisterSystem. Asking for the base ISystem finds nothing,
// although the registered systems derive from it.
TEST_F(ArchitectureTest, LookupIsByRegisteredInterfaceType) {
  kit::IArchitecture* root = TestRoot::Interface();
  EXPECT_EQ(root->GetSystem<IAlpha>(), TestRoot::alpha);
  EXPECT_EQ(root->GetSystem<IGamma>(), nullptr);
  // The concrete type was not a registration key.
  EXPECT_EQ(root->GetSystem<kit::ISystem>(), nullptr);
}

TEST_F(ArchitectureTest, LateRegistrationInitialisesAtOnce) {
  kit::IArchitecture* root = TestRoot::Interface();
  Trace().clear();
  auto gamma = std::make_shared<Gamma>();
  // The root is already complete, so there is no queue to wait in: the system gets its root and
  // runs OnInit before this call returns. The trace was cleared above to show that step alone.
  root->RegisterSystem<IGamma>(gamma);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"gamma.OnInit"}));
  EXPECT_EQ(gamma->GetArchitecture(), root);
  EXPECT_EQ(root->GetSystem<IGamma>(), gamma);
}

TEST_F(ArchitectureTest, RegisteringTheSameSystemAgainDoesNotInitialiseTwice) {
  kit::IArchitecture* root = TestRoot::Interface();
  root->RegisterSystem<IAlpha>(TestRoot::alpha);
  EXPECT_EQ(TestRoot::alpha->inits, 1);
}

TEST_F(ArchitectureTest, ResetForTestsDropsRootAndHandlers) {
  int heard = 0;
  // This handler sits on the first root's bus. After the reset, Interface() builds a new root with
  // a new bus, so the event reaches the handler made in Init but not this one, and `heard` stays
  // 0.
  auto handle = TestRoot::Interface()->RegisterEvent<Started>([&](const Started&) { ++heard; });
  TestRoot::ResetForTests();
  EXPECT_FALSE(TestRoot::Exists());
  EXPECT_FALSE(handle.IsRegistered());
  handle.UnRegister();  // the old bus is gone; nothing dangles
  TestRoot::Interface()->SendEvent(Started{"again"});
  EXPECT_EQ(heard, 0);
}

// A system whose OnInit registers another system: the newcomer waits its turn.
class IChain : public virtual kit::ISystem {};
class Chain : public IChain, public kit::AbstractSystem {
 protected:
  void OnInit() override {
    Trace().push_back("chain.OnInit");
    // The queue holds Chain and Alpha at this point, so Gamma becomes third. "chain.OnInit done"
    // coming before "gamma.OnInit" shows that registering here does not run the newcomer's OnInit
    // inside the current one.
    GetArchitecture()->RegisterSystem<IGamma>(std::make_shared<Gamma>());
    Trace().push_back("chain.OnInit done");
  }
};
class ChainRoot : public kit::Architecture<ChainRoot> {
 protected:
  void Init() override {
    RegisterSystem<IChain>(std::make_shared<Chain>());
    RegisterSystem<IAlpha>(std::make_shared<Alpha>());
  }
};

TEST_F(ArchitectureTest, SystemRegisteredDuringCreationJoinsTheEndOfTheQueue) {
  // The fixture does not know ChainRoot, so the test resets it before and after use.
  ChainRoot::ResetForTests();
  ChainRoot::Interface();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"chain.OnInit", "chain.OnInit done", "alpha.OnInit", "gamma.OnInit"}));
  ChainRoot::ResetForTests();
}

// A controller names its root through GetArchitecture, and the inherited calls go there. Listen is
// the first use, so it creates the root; Beta's Started event is sent during that creation, before
// the panel's handler exists, and `heard` therefore holds just "panel".
class Panel : public kit::IController {
 public:
  kit::IArchitecture* GetArchitecture() const override { return TestRoot::Interface(); }
  void Listen() {
    RegisterEvent<Started>([this](const Started& s) { heard.push_back(s.by); });
  }
  void Announce() { SendEvent(Started{"panel"}); }
  std::shared_ptr<IAlpha> Alpha() const { return GetSystem<IAlpha>(); }
  std::vector<std::string> heard;
};

TEST_F(ArchitectureTest, ControllerReachesSystemsAndEventsThroughItsRoot) {
  Panel panel;
  panel.Listen();
  panel.Announce();
  EXPECT_EQ(panel.heard, (std::vector<std::string>{"panel"}));
  EXPECT_EQ(panel.Alpha()->Name(), "alpha");
}

}  // namespace
