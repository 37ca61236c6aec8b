#include <pthread.h>

#include <functional>
#include <string>
#include <vector>

#include "object/ObjectFixture.h"

using namespace VorrelEngine;

namespace ObjectTests {
namespace {

// Runs `work` on a thread with a stack far smaller than the main thread's, so that a walk
// recursing once per level would overflow at a depth the test can afford to build.
void OnSmallStack(const std::function<void()>& work) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 64 * 1024);
  pthread_t thread;
  const auto run = [](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

using DeepHierarchyTest = ObjectFixture;

// One chain, each link a unit to the right of its parent: matrices, subtree updates, activity
// and hide-flag cascades, queries both ways and destruction all reach its far end.
TEST_F(DeepHierarchyTest, EveryWalkReachesTheEndOfAChainDeeperThanTheStackWouldAllow) {
  constexpr int Depth = 1000;
  constexpr float Far = static_cast<float>(Depth - 1);
  OnSmallStack([&] {
    std::vector<std::shared_ptr<GameObject>> chain;
    for (int i = 0; i < Depth; ++i) {
      auto link = manager->Instantiate("Link " + std::to_string(i));
      if (i > 0) {
        link->GetTransform()->SetParent(chain.back()->GetTransform(), true);
        link->GetTransform()->SetLocalPosition(Vector2(1.0f, 0.0f));
      }
      chain.push_back(link);
    }
    const auto root = chain.front();
    const auto leaf = chain.back();
    EXPECT_EQ(leaf->GetTransform()->GetPosition(), Vector2(Far, 0.0f));
    EXPECT_EQ(leaf->GetTransform()->GetTransformationMatrix().m2, Far);
    EXPECT_TRUE(leaf->GetTransform()->IsChildOf(root->GetTransform()));

    root->GetTransform()->SetPosition(Vector2(10.0f, 0.0f));
    EXPECT_EQ(leaf->GetTransform()->GetPosition(), Vector2(Far + 10.0f, 0.0f));

    root->SetActive(false, false);
    EXPECT_FALSE(leaf->GetActiveInHierarchy());
    root->SetActive(true, false);
    EXPECT_TRUE(leaf->GetActiveInHierarchy());
    root->SetActive(false, true);
    EXPECT_FALSE(leaf->GetActiveSelf());
    root->SetActive(true, true);
    EXPECT_TRUE(leaf->GetActiveSelf());

    root->SetHideFlags(DontSaveInScene);
    EXPECT_EQ(leaf->GetHideFlags(), DontSaveInScene);
    root->SetHideFlags(HideFlags(0));

    EXPECT_EQ(root->GetComponentsInChildren("Transform", false, false).size(), Depth - 1u);
    EXPECT_EQ(root->GetAllComponentsInChildren(false, false).size(), Depth - 1u);
    EXPECT_EQ(root->GetComponentInChildren("Light", false, true), nullptr);
    EXPECT_EQ(leaf->GetComponentsInParent("Transform", false).size(), Depth - 1u);
    EXPECT_EQ(leaf->GetAllComponentsInParent(false).front(), root->GetTransform());
    EXPECT_EQ(leaf->GetComponentInParent("Light", false), nullptr);

    manager->Destroy(root);
    manager->FlushDestroyed();
    EXPECT_TRUE(manager->GetAllGameObjects(0).empty());
  });
}

}  // namespace
}  // namespace ObjectTests
