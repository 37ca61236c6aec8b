/*
 * Exercises the editor's command history together with the delete, cut, copy, paste, duplicate and
 * transform commands on game objects held by the manager. Tests pass commands to ExecuteCommand,
 * move through them with UndoCommand and RedoCommand, then inspect the stacks and the lists of
 * deleted, pasted and undone objects. Those stacks and lists, like the clipboard, live outside the
 * fixture, so it empties them around a test. A deleted object stays in the manager, flagged and
 * inactive, until its entry is dropped and FlushDestroyed has run. Tests hold their own shared
 * pointers, so a destroyed object can still give the ID to look up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EditorCommand.h"
#include "ObjectCommands.h"
#include "TransformCommands.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/HideFlags.h"
#include "object/PlayState.h"
#include "transform/Transform.h"

namespace {

using namespace VorrelEngine;
using namespace VorrelEditor;
using Ids = std::vector<std::uint64_t>;

// A command that only carries a label, to see which commands the stacks hold.
class MarkerCommand : public EditorCommand {
public:
  explicit MarkerCommand(int label) : label(label) {}
  int label;
};

// Labels of a stack, oldest first; -1 for any other kind of command.
std::vector<int> Labels(const std::vector<std::shared_ptr<EditorCommand>>& stack) {
  std::vector<int> labels;
  for (const auto& command : stack) {
    const auto* marker = dynamic_cast<const MarkerCommand*>(command.get());
    labels.push_back(marker ? marker->label : -1);
  }
  return labels;
}

// Counts up or down depending on which end is larger, both ends included: Range(5, 25) gives 21
// labels and Range(24, 5) gives 20, from 24 down to 5. Equal ends give one label.
std::vector<int> Range(int first, int last) {
  std::vector<int> labels;
  for (int label = first; first <= last ? label <= last : label >= last; label += first <= last ? 1 : -1) {
    labels.push_back(label);
  }
  return labels;
}

// Each test starts and ends with an empty history, an empty clipboard and an empty manager.
class EditorCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    // This flag is not a fixture member, so a value left by another test in the same process would
    // otherwise carry over.
    playing = false;
    Reset();
  }
  void TearDown() override { Reset(); }
  void Reset() {
    // The clipboard is cleared separately because ClearCommandHistory leaves it filled.
    // Destruction is put off until FlushDestroyed, so without that last call old objects could
    // still be found in the manager when the next test starts.
    ClearCommandHistory();
    clipboard.clear();
    objects->DestroyAllExcept(0);
    objects->FlushDestroyed();
  }

  // The result may be ignored, as for a child that a test reaches only through its parent: the
  // object lives on without the returned pointer.
  std::shared_ptr<GameObject> Make(const std::string& name, const std::shared_ptr<GameObject>& parent = nullptr) {
    std::shared_ptr<GameObject> object = objects->Instantiate(name);
    if (parent) object->GetTransform()->SetParent(parent->GetTransform(), true);
    return object;
  }
  // The flags must equal EditorDeleted exactly and the object must be inactive through the
  // hierarchy. Hidden and Shown are not opposites: a prefab template is neither, so assert the
  // state that is meant rather than negating the other.
  static bool Hidden(const GameObject& object) {
    return object.GetHideFlags() == EditorDeleted && !object.GetActiveInHierarchy();
  }
  static bool Shown(const GameObject& object) {
    return object.GetHideFlags() == 0 && object.GetActiveInHierarchy();
  }
  static Ids IdsOf(const ObjectList& list) {
    Ids ids;
    for (const auto& object : list) ids.push_back(object->GetObjectID());
    return ids;
  }
  // Gives null when there is no child at that index, so callers assert on the result before they
  // use it.
  static std::shared_ptr<GameObject> ChildOf(const GameObject& object, unsigned index) {
    std::shared_ptr<Transform> child = object.GetTransform()->GetChild(index);
    return child ? child->GetGameObject() : nullptr;
  }

  std::shared_ptr<GameObjectManager> objects = GameObjectManager::GetGameObjectManager();
};

// One step of a history sequence.
struct Step {
  // The kind is repeated count times, also once a stack has run empty: {Undo, 25} calls
  // UndoCommand 25 times.
  enum Kind { Execute, Undo, Redo, Copy } kind;
  int count;
};

struct HistoryCase {
  const char* name;
  std::vector<Step> steps;
  // Expected labels, oldest first, so the last entry is the one that the next UndoCommand or
  // RedoCommand would take.
  std::vector<int> undo;
  std::vector<int> redo;
};

// The bound depends on how a command arrives. After 25 executes 21 entries remain, 5 to 25, but a
// redo trims to 20: undoing 25 leaves 5 to 24, redoing puts it back, and 5 then falls off, giving
// 6 to 25. In the long undo case only 21 commands are there to undo. They reach the redo stack as
// 25 down to 5, and its limit of 20 drops 25, the first one undone.
TEST_F(EditorCommandTest, TheStacksKeepTheirBoundsThroughEverySequence) {
  const std::vector<HistoryCase> cases = {
      {"25 executes keep the 21 newest", {{Step::Execute, 25}}, Range(5, 25), {}},
      {"an undo and a redo then leave 20", {{Step::Execute, 25}, {Step::Undo, 1}, {Step::Redo, 1}}, Range(6, 25), {}},
      {"25 undos keep the 20 most recently undone",
       {{Step::Execute, 25}, {Step::Undo, 25}}, {}, Range(24, 5)},
      {"an execute empties the redo stack", {{Step::Execute, 3}, {Step::Undo, 2}, {Step::Execute, 1}}, {1, 4}, {}},
      {"a copy empties the redo stack and takes an undo place",
       {{Step::Execute, 3}, {Step::Undo, 2}, {Step::Copy, 1}}, {1, -1}, {}},
      {"undo and redo on empty stacks do nothing", {{Step::Undo, 2}, {Step::Redo, 2}}, {}, {}},
  };
  for (const HistoryCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearCommandHistory();
    // Rises only on Execute, so a label is the command's place among the executes. After three
    // executes and two undos the next label is 4, hence the expected {1, 4}.
    int next = 1;
    for (const Step& step : c.steps) {
      for (int i = 0; i < step.count; ++i) {
        switch (step.kind) {
          case Step::Execute: ExecuteCommand(std::make_shared<MarkerCommand>(next++), {}); break;
          case Step::Undo: UndoCommand(); break;
          case Step::Redo: RedoCommand(); break;
          case Step::Copy: ExecuteCommand(std::make_shared<CopyCommand>(ObjectList{}), {}); break;
        }
      }
    }
    EXPECT_EQ(Labels(undoStack), c.undo);
    EXPECT_EQ(Labels(redoStack), c.redo);
  }
}

// Four kinds of held object are set up: a deleted one, a live paste, an undone paste and the
// clipboard clone. Clearing must destroy the two that only the history could bring back and spare
// the other two.
TEST_F(EditorCommandTest, ClearingTheHistoryDestroysHeldObjectsAndKeepsTheClipboard) {
  auto deleted = Make("Deleted");
  auto copied = Make("Copied");
  ExecuteCommand(std::make_shared<DeleteCommand>(ObjectList{deleted}), {deleted});
  ExecuteCommand(std::make_shared<CopyCommand>(ObjectList{copied}), {});
  ObjectList pasted = ExecuteCommand(std::make_shared<PasteCommand>(), {});
  ObjectList undone = ExecuteCommand(std::make_shared<PasteCommand>(), {});
  UndoCommand();
  ASSERT_EQ(undonePastedObjects.size(), 1u);
  const Ids clipboardIds = IdsOf(clipboard);

  ClearCommandHistory();
  // The lookups below depend on this flush, since the manager gives up destroyed objects only
  // then.
  objects->FlushDestroyed();

  EXPECT_TRUE(undoStack.empty());
  EXPECT_TRUE(redoStack.empty());
  EXPECT_TRUE(deletedObjects.empty());
  EXPECT_TRUE(pastedObjects.empty());
  EXPECT_TRUE(undonePastedObjects.empty());
  EXPECT_EQ(objects->GetGameObjectByID(deleted->GetObjectID()), nullptr) << "held deleted objects are destroyed";
  EXPECT_EQ(objects->GetGameObjectByID(undone[0]->GetObjectID()), nullptr) << "undone pastes can never come back";
  EXPECT_NE(objects->GetGameObjectByID(pasted[0]->GetObjectID()), nullptr) << "live pastes stay in the scene";
  EXPECT_EQ(IdsOf(clipboard), clipboardIds);
  EXPECT_NE(objects->GetGameObjectByID(clipboardIds[0]), nullptr);
}

// The command's objectIds and deletedObjects name the same four objects in different orders. The
// IDs run depth first with the selected object last: First, Grandchild, Second, Parent. The held
// list starts with Parent. Redo must work from the same IDs, so they are compared again after it.
TEST_F(EditorCommandTest, DeletingAParentHidesItsSubtreeAndUndoRedoFollowTheSameIds) {
  auto parent = Make("Parent");
  auto first = Make("First", parent);
  auto grandchild = Make("Grandchild", first);
  auto second = Make("Second", parent);
  const Ids expected = {first->GetObjectID(), grandchild->GetObjectID(), second->GetObjectID(), parent->GetObjectID()};
  const ObjectList subtree = {parent, first, grandchild, second};

  auto command = std::make_shared<DeleteCommand>(ObjectList{parent});
  ExecuteCommand(command, {parent});
  EXPECT_EQ(command->objectIds, expected) << "descendants first, then the selected object";
  // Looks at the parent's own switch, because Hidden also holds for an object that is inactive
  // only through its parent.
  EXPECT_FALSE(parent->GetActiveSelf());
  for (const auto& object : subtree) EXPECT_TRUE(Hidden(*object)) << object->GetName();
  EXPECT_EQ(deletedObjects, subtree);

  UndoCommand();
  for (const auto& object : subtree) EXPECT_TRUE(Shown(*object)) << object->GetName();
  EXPECT_TRUE(deletedObjects.empty());

  RedoCommand();
  EXPECT_EQ(command->objectIds, expected);
  for (const auto& object : subtree) EXPECT_TRUE(Hidden(*object)) << object->GetName();
  EXPECT_EQ(deletedObjects.size(), 4u);
}

// A second entry for the same object would use up another place in deletedObjects, which is
// limited.
TEST_F(EditorCommandTest, DeletingAnObjectAlreadyHeldHidesNothingMoreButRecordsItsId) {
  auto object = Make("Twice");
  ExecuteCommand(std::make_shared<DeleteCommand>(ObjectList{object}), {object});
  auto again = std::make_shared<DeleteCommand>(ObjectList{object});
  ExecuteCommand(again, {object});
  EXPECT_EQ(deletedObjects.size(), 1u);
  EXPECT_EQ(again->objectIds, Ids{object->GetObjectID()});
}

// The held list has room for 50 single deletes, so the 51st pushes out Object 0, which is then
// destroyed, while Object 1 stays.
TEST_F(EditorCommandTest, TheFiftyFirstSingleDeleteDestroysTheFirstForGood) {
  std::vector<std::shared_ptr<EditorCommand>> commands;
  ObjectList deleted;
  for (int i = 0; i < 51; ++i) {
    auto object = Make("Object " + std::to_string(i));
    auto command = std::make_shared<DeleteCommand>(ObjectList{object});
    ExecuteCommand(command, {object});
    commands.push_back(command);
    deleted.push_back(object);
  }
  objects->FlushDestroyed();
  EXPECT_EQ(deletedObjects.size(), 50u);
  EXPECT_EQ(objects->GetGameObjectByID(deleted[0]->GetObjectID()), nullptr);
  EXPECT_NE(objects->GetGameObjectByID(deleted[1]->GetObjectID()), nullptr);

  // Called directly because the undo stack keeps at most 21 commands and the first has long left
  // it; the commands vector keeps it alive. With its object gone, Undo must leave the 50 held
  // entries as they are.
  commands[0]->Undo();
  EXPECT_EQ(objects->GetGameObjectByID(deleted[0]->GetObjectID()), nullptr);
  EXPECT_EQ(deletedObjects.size(), 50u) << "nothing came back";
}

// The limit of 50 gives way to a single command. The delete hides 61 objects, the root and its 60
// children, and the cut hides 60; they must survive the flush and come back with one undo. Only
// entries of earlier commands may be pushed out, which is what the object deleted first is there
// to show.
TEST_F(EditorCommandTest, OneLargeDeleteOrCutKeepsEveryObjectItHidUndoable) {
  struct Case {
    const char* name;
    bool cut;
  };
  for (const Case& c : {Case{"delete of a root with 60 descendants", false}, Case{"cut of 60 objects", true}}) {
    SCOPED_TRACE(c.name);
    Reset();
    auto older = Make("Held before");
    ExecuteCommand(std::make_shared<DeleteCommand>(ObjectList{older}), {older});
    ObjectList hidden;
    ObjectList selection;
    auto root = Make("Root");
    // For the cut these are separate roots, each of them selected. For the delete they are
    // children of the root, which alone is selected and joins the hidden list afterwards because
    // it disappears with them.
    for (int i = 0; i < 60; ++i) hidden.push_back(Make("Object " + std::to_string(i), c.cut ? nullptr : root));
    selection = c.cut ? hidden : ObjectList{root};
    if (!c.cut) hidden.push_back(root);
    if (c.cut) {
      ExecuteCommand(std::make_shared<CutCommand>(selection), selection);
    } else {
      ExecuteCommand(std::make_shared<DeleteCommand>(selection), selection);
    }
    objects->FlushDestroyed();
    EXPECT_EQ(objects->GetGameObjectByID(older->GetObjectID()), nullptr) << "the entry held before goes";
    UndoCommand();
    for (const auto& object : hidden) {
      ASSERT_NE(objects->GetGameObjectByID(object->GetObjectID()), nullptr) << object->GetName();
      EXPECT_TRUE(Shown(*object)) << object->GetName();
    }
  }
}

// A template that was taken along would lose its PrefabTemplate flag, to EditorDeleted on the
// delete or to 0 on the undo. The extra redo and undo check that it is not picked up later either.
TEST_F(EditorCommandTest, DeleteAndCutPassOverPrefabTemplates) {
  for (bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "cut" : "delete");
    Reset();
    auto prefabTemplate = Make("Template");
    prefabTemplate->SetHideFlags(PrefabTemplate);
    auto ordinary = Make("Ordinary");
    const ObjectList selection = {prefabTemplate, ordinary};
    if (cut) {
      ExecuteCommand(std::make_shared<CutCommand>(selection), selection);
      EXPECT_EQ(clipboard.size(), 1u);
    } else {
      ExecuteCommand(std::make_shared<DeleteCommand>(selection), selection);
    }
    EXPECT_EQ(deletedObjects, ObjectList{ordinary});
    UndoCommand();
    RedoCommand();
    UndoCommand();
    EXPECT_EQ(prefabTemplate->GetHideFlags(), PrefabTemplate);
    EXPECT_TRUE(Shown(*ordinary));
  }
}

// A paste clones the hidden clipboard clone, so its result has to be made visible and must differ
// from clipboard[0]. Comparing the children of both pastes as well would catch two roots that
// share a subtree.
TEST_F(EditorCommandTest, CutPastesTwiceIntoIndependentLiveRootsWhileTheSourcesStayHidden) {
  auto parent = Make("Parent");
  auto source = Make("Source", parent);
  Make("Source Child", source);
  ExecuteCommand(std::make_shared<CutCommand>(ObjectList{source}), {source});
  ASSERT_EQ(clipboard.size(), 1u);
  EXPECT_TRUE(Hidden(*source));
  EXPECT_TRUE(Hidden(*clipboard[0]));
  EXPECT_EQ(clipboard[0]->GetTransform()->GetParent(), nullptr) << "clipboard clones are roots";
  EXPECT_EQ(deletedObjects, ObjectList{source});

  const ObjectList first = ExecuteCommand(std::make_shared<PasteCommand>(), {});
  const ObjectList second = ExecuteCommand(std::make_shared<PasteCommand>(), {});
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(first[0]->GetObjectID(), second[0]->GetObjectID());
  for (const auto& pasted : {first[0], second[0]}) {
    EXPECT_NE(pasted, clipboard[0]);
    EXPECT_EQ(pasted->GetName(), "Source");
    EXPECT_TRUE(Shown(*pasted));
    EXPECT_EQ(pasted->GetTransform()->GetParent(), nullptr);
    auto child = ChildOf(*pasted, 0);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetName(), "Source Child");
    EXPECT_TRUE(Shown(*child));
  }
  EXPECT_NE(ChildOf(*first[0], 0), ChildOf(*second[0], 0));
  EXPECT_TRUE(Hidden(*source));
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(pastedObjects, (ObjectList{first[0], second[0]}));
}

// Redo must show the same object again rather than paste a new clone, so its ID is noted before
// the undo. The entry moves from pastedObjects to undonePastedObjects on undo and back on redo.
TEST_F(EditorCommandTest, UndoingAPasteHidesItAndRedoShowsTheSameObjects) {
  auto source = Make("Source");
  ExecuteCommand(std::make_shared<CopyCommand>(ObjectList{source}), {});
  const ObjectList pasted = ExecuteCommand(std::make_shared<PasteCommand>(), {});
  ASSERT_EQ(pasted.size(), 1u);
  const std::uint64_t id = pasted[0]->GetObjectID();

  UndoCommand();
  EXPECT_TRUE(Hidden(*pasted[0]));
  EXPECT_TRUE(pastedObjects.empty());
  EXPECT_EQ(undonePastedObjects, pasted);

  RedoCommand();
  EXPECT_EQ(IdsOf(undoStack.back()->GetProducedObjects()), Ids{id});
  EXPECT_TRUE(Shown(*pasted[0]));
  EXPECT_EQ(pastedObjects, pasted);
  EXPECT_TRUE(undonePastedObjects.empty());
  EXPECT_TRUE(Shown(*source)) << "copying leaves the source alone";
}

// Unlike a paste, which makes roots, a duplicate stays under its source's parent. It is still
// tracked in pastedObjects, the list that pastes use.
TEST_F(EditorCommandTest, DuplicateMakesSiblingsWithCopiedSubtrees) {
  auto parent = Make("Parent");
  auto source = Make("Source", parent);
  auto child = Make("Child", source);
  const ObjectList produced = ExecuteCommand(std::make_shared<DuplicateCommand>(ObjectList{source}), {});
  ASSERT_EQ(produced.size(), 1u);
  EXPECT_NE(produced[0], source);
  EXPECT_EQ(produced[0]->GetTransform()->GetParent(), parent->GetTransform());
  auto copiedChild = ChildOf(*produced[0], 0);
  ASSERT_NE(copiedChild, nullptr);
  EXPECT_NE(copiedChild, child);
  EXPECT_EQ(copiedChild->GetName(), "Child");
  EXPECT_EQ(pastedObjects, produced);
}

// ExecuteCommand records the command and its selection without applying the delta. Translate
// starts at (1, 2), the direct Redo adds (3, -1) for (4, 1), and the undo returns to (1, 2). Scale
// deltas are added too, not multiplied: (1, 1) plus (1, 0.5) is (2, 1.5).
TEST_F(EditorCommandTest, TransformCommandsUndoAndRedoTheirDelta) {
  auto parent = Make("Parent");
  parent->GetTransform()->SetScale(Vector2(2.0f, 2.0f));
  auto child = Make("Child", parent);
  auto root = Make("Root");
  struct Case {
    const char* name;
    std::shared_ptr<GameObject> object;
    std::shared_ptr<EditorCommand> command;
    // A function rather than a value, so the transform is read afresh after the redo and again
    // after the undo.
    std::function<Vector2()> read;
    Vector2 before;
    Vector2 after;
  };
  Transform& r = *root->GetTransform();
  Transform& c = *child->GetTransform();
  r.SetPosition(Vector2(1.0f, 2.0f));
  // Set after parenting, so the child case starts from a local scale of (1, 1) under a parent
  // scaled by 2, where local and world scale differ.
  c.SetLocalScale(Vector2(1.0f, 1.0f));
  const std::vector<Case> cases = {
      {"translate", root, std::make_shared<TranslateCommand>(Vector2(3.0f, -1.0f)), [&] { return r.GetPosition(); },
       Vector2(1.0f, 2.0f), Vector2(4.0f, 1.0f)},
      {"rotate", root, std::make_shared<RotateCommand>(30.0f),
       [&] { return Vector2(r.GetRotation(), 0.0f); }, Vector2(0.0f, 0.0f), Vector2(30.0f, 0.0f)},
      {"scale of a root", root, std::make_shared<ScaleCommand>(Vector2(1.0f, 0.5f)), [&] { return r.GetScale(); },
       Vector2(1.0f, 1.0f), Vector2(2.0f, 1.5f)},
      {"scale of a child is local", child, std::make_shared<ScaleCommand>(Vector2(1.0f, 0.5f)),
       [&] { return c.GetLocalScale(); }, Vector2(1.0f, 1.0f), Vector2(2.0f, 1.5f)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ExecuteCommand(k.command, {k.object});
    // Made after the move: running it forward applies the delta once more.
    k.command->Redo();
    EXPECT_EQ(k.read(), k.after);
    // The direct Redo does not go through the history, so the command just executed is still the
    // one to undo.
    UndoCommand();
    EXPECT_EQ(k.read(), k.before);
  }
}

// The command still travels between the stacks although its object is gone: undo moves it to the
// redo stack and redo brings it back, which leaves one undo entry and no redo entry.
TEST_F(EditorCommandTest, ATransformCommandOnADestroyedObjectDoesNothing) {
  auto moved = Make("Moved");
  auto command = std::make_shared<TranslateCommand>(Vector2(1.0f, 1.0f));
  ExecuteCommand(command, {moved});
  objects->Destroy(moved);
  objects->FlushDestroyed();
  UndoCommand();
  RedoCommand();
  EXPECT_EQ(redoStack.size(), 0u);
  EXPECT_EQ(undoStack.size(), 1u);
}

// Asking for an object that is not held must leave the list alone instead of taking out some other
// entry.
TEST_F(EditorCommandTest, RemovingADeletedObjectTakesOutThatObjectOnly) {
  auto held = Make("Held");
  auto other = Make("Other");
  ExecuteCommand(std::make_shared<DeleteCommand>(ObjectList{held}), {held});
  RemoveDeletedObject(other);
  EXPECT_EQ(deletedObjects, ObjectList{held});
  RemoveDeletedObject(held);
  EXPECT_TRUE(deletedObjects.empty());
}

}  // namespace
