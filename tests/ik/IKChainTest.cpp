/*
 * Tests how a chain finds its joints below its own object, what a cloned chain carries, and how
 * joints take ids. Objects are built as a tree, Start is called by hand, and the gathered joints
 * are compared by name and order. The id tests depend on a counter shared by the whole process, so
 * one runs in a child process and the other reads the counter just before it acts.
 */
#include <climits>
#include <cstdlib>

#include "IKFixture.h"
#include "component/ComponentManager.h"
#include "ik/IKChain.h"
#include "utilities/JsonFileReader.h"

using namespace VorrelEngine;

namespace IKTests {
namespace {

class IKChainTest : public IKFixture {};

std::vector<std::string> NamesOf(const IKJointList& joints) {
  std::vector<std::string> names;
  for (const auto& joint : joints) names.push_back(joint->GetGameObject()->GetName());
  return names;
}

// One child below the chain's object per entry, "parent" naming an earlier child ("" for the
// chain's own object).
struct Node {
  std::string name;
  std::string parent;
  bool joint;
  bool active;
};

TEST_F(IKChainTest, StartGathersTheJointsDepthFirstBelowTheOwner) {
  const struct {
    const char* label;
    std::vector<Node> nodes;
    bool ownerActive;
    std::vector<std::string> expected;
  } cases[] = {
      {"no children", {}, true, {}},
      {"depth first in child order",
       {{"A", "", false, true}, {"A1", "A", true, true}, {"B", "", true, true}},
       true,
       {"A1", "B"}},
      {"an inactive child hides its active joint grandchild",
       {{"A", "", true, false}, {"A1", "A", true, true}, {"B", "", true, true}},
       true,
       {"B"}},
      {"the owner's own flag does not count",
       {{"A", "", true, true}, {"A1", "A", true, true}},
       false,
       {"A", "A1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto owner = MakeObject("Owner");
    auto chain = std::make_shared<IKChain>();
    owner->AddComponent(std::static_pointer_cast<Component>(chain));
    owner->AddComponent(std::make_shared<IKJoint>());  // never a bone of its own chain
    std::map<std::string, std::shared_ptr<GameObject>> byName{{"", owner}};
    for (const Node& node : c.nodes) {
      // A parent has to be listed before its children: an unknown name would make operator[]
      // insert a null object, and Bone leaves an object without a parent when given null. The
      // entry under the empty name is the owner, so top level nodes land directly below it.
      byName[node.name] = Bone(node.name, {}, byName[node.parent], node.joint);
    }
    // Activity last: parenting sets activity in the hierarchy.
    for (const Node& node : c.nodes) byName[node.name]->SetActive(node.active, false);
    owner->SetActive(c.ownerActive, false);
    chain->Start();
    EXPECT_EQ(NamesOf(chain->GetJoints()), c.expected);
  }
}

TEST_F(IKChainTest, JointsAreGatheredOnlyAtStart) {
  auto owner = MakeObject("Owner");
  auto chain = std::make_shared<IKChain>();
  owner->AddComponent(std::static_pointer_cast<Component>(chain));
  Bone("A", {}, owner);
  EXPECT_TRUE(chain->GetJoints().empty()) << "nothing before Start";
  chain->Start();
  Bone("B", {}, owner);
  EXPECT_EQ(NamesOf(chain->GetJoints()), (std::vector<std::string>{"A"}));
  // A second Start rebuilds the list instead of adding to it: the result is A, B and not A, A, B.
  chain->Start();
  EXPECT_EQ(NamesOf(chain->GetJoints()), (std::vector<std::string>{"A", "B"}));
}

TEST_F(IKChainTest, AChainStoresNothingAndTakesEveryKey) {
  auto chain = std::make_shared<IKChain>();
  chain->SetTarget({3, 4});
  const auto copy = std::dynamic_pointer_cast<IKChain>(chain->Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "IKChain");
  // The target set on the source is not carried over; the copy starts at the origin.
  EXPECT_EQ(copy->GetTarget(), Vector2(0, 0));
  EXPECT_STREQ(copy->GetTypeName(), "IKChain");
}

// Runs the body in a process of its own, where no joint has been made yet.
template <typename Body>
void InFreshProcess(Body body) {
  // The threadsafe style runs the test binary again for the child, so the id counter starts afresh
  // there. The body reports through its return value: false becomes exit code 1, which fails the
  // expectation in the parent.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(body() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST(IKJointBoneIds, TheFactoryTemplateTakesZeroAndTheFirstMadeJointOne) {
  InFreshProcess([] {
    const auto made = ComponentManager::GetComponentManager()->CreateComponent("IKJoint", nullptr);
    const auto joint = std::dynamic_pointer_cast<IKJoint>(made);
    // An id of 1 for the first joint asked for shows that 0 was already taken before it.
    return joint && joint->boneId == 1 && IKJoint::GetNextBoneId() == 2;
  });
}

TEST(IKJointBoneIds, AClonedJointTakesTheNextIdNotTheSources) {
  IKJoint source;
  source.boneId = 7;
  source.angleLimit = 45.0f;
  // Read after the source is made and right before cloning, so the test holds whatever ids earlier
  // tests used up.
  const std::int32_t next = IKJoint::GetNextBoneId();
  const auto copy = std::dynamic_pointer_cast<IKJoint>(source.Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->boneId, next);
  EXPECT_EQ(copy->angleLimit, 45.0f);
  EXPECT_EQ(IKJoint::GetNextBoneId(), next + 1);
}

}  // namespace
}  // namespace IKTests
