/*
 * Follows a prefab through its life: made from a source tree, saved and loaded, copied into
 * instances, and kept in step with them in both directions. A prefab owns a hidden, inactive
 * template tree, and the flags and active state for new instances are stored beside it. Objects
 * below the root carry prefab ids, by which a template child and an instance child are matched.
 * Instances are remembered by object id, so one may vanish without the prefab being told. Most
 * tests start from the same small ship tree and compare names, ids, flags or recorded events.
 */
#include <algorithm>
#include <filesystem>

#include "SceneFixture.h"
#include "scene/Prefab.h"
#include "scene/Scene.h"
#include "utilities/JsonFileReader.h"

using namespace VorrelEngine;

namespace SceneTests {
namespace {

// A tree Ship { Wing { Tip }, Gun }, each object with a trace probe, made into a prefab.
class PrefabTest : public SceneFixture {
protected:
  // The probe is added by type name, which works because SceneFixture registers it with the
  // component manager. Without a parent the object stays a root.
  std::shared_ptr<GameObject> Make(const std::string& name, const std::shared_ptr<GameObject>& parent = nullptr) {
    auto object = objects->Instantiate(name);
    object->AddComponent(std::string(TraceProbe::TypeName));
    if (parent) object->GetTransform()->SetParent(parent->GetTransform(), true);
    return object;
  }
  // The objects are made in depth-first order, so lists ordered by object id read the same as a
  // walk through the tree. The ship itself becomes the prefab's first instance. The name includes
  // the extension, as the asset manager's keys do.
  std::shared_ptr<Prefab> MakeShipPrefab() {
    ship = Make("Ship");
    auto wing = Make("Wing", ship);
    Make("Tip", wing);
    Make("Gun", ship);
    auto prefab = ship->CreatePrefab();
    prefab->name = "Ship.json";
    return prefab;
  }

  // Direct children, in the order the transform holds them, so a comparison checks the order as
  // well as the names.
  static Lines ChildNames(const std::shared_ptr<GameObject>& object) {
    Lines names;
    for (const auto& child : object->GetTransform()->GetChildren()) names.push_back(child->GetGameObject()->GetName());
    return names;
  }
  // Null when the transform finds no such child.
  static std::shared_ptr<GameObject> Child(const std::shared_ptr<GameObject>& object, const std::string& name) {
    auto found = object->GetTransform()->FindChild(name);
    return found ? found->GetGameObject() : nullptr;
  }
  // The object and everything below it, depth first.
  static std::vector<std::shared_ptr<GameObject>> Tree(const std::shared_ptr<GameObject>& root) {
    // The root comes first, then each child's whole subtree before the next child: Ship, Wing,
    // Tip, Gun.
    std::vector<std::shared_ptr<GameObject>> all{root};
    for (const auto& child : root->GetTransform()->GetChildren()) {
      const auto below = Tree(child->GetGameObject());
      all.insert(all.end(), below.begin(), below.end());
    }
    return all;
  }
  // Ids number the children of one parent from 1 and the root has 0, so they repeat across the
  // tree: Ship 0, Wing 1, Tip 1, Gun 2 reads as {0, 1, 1, 2}.
  static std::vector<std::uint64_t> PrefabIds(const std::shared_ptr<GameObject>& root) {
    std::vector<std::uint64_t> ids;
    for (const auto& object : Tree(root)) ids.push_back(object->GetPrefabID());
    return ids;
  }
  // Compares for equality, so an object with one flag too many fails as well.
  static bool AllHideFlags(const std::shared_ptr<GameObject>& root, int flags) {
    const auto tree = Tree(root);
    return std::all_of(tree.begin(), tree.end(), [flags](const auto& o) { return o->GetHideFlags() == flags; });
  }

  // The source tree's root, kept so that tests can compare it with the template. A test that wants
  // it gone must reset it.
  std::shared_ptr<GameObject> ship;
};

// The top-level keys of a file, and the "Name" of each object one array down.
std::pair<Lines, Lines> KeysAndObjectNames(const std::filesystem::path& path) {
  Lines keys, names;
  JsonFileReader file(path);
  JsonTokenHandler& handler = file.GetHandler();
  // The file's outer object is depth 1, an array in it 2, and an object in that array 3. A
  // component's "Name" lies deeper, at 5, and is not collected.
  int depth = 0;
  bool nextIsName = false;
  while (file.Step() && !file.IsComplete()) {
    if (handler.IsType("StartObject") || handler.IsType("StartArray")) ++depth;
    else if (handler.IsType("EndObject") || handler.IsType("EndArray")) --depth;
    else if (handler.IsType("Key") && depth == 1) keys.push_back(handler.text);
    else if (handler.IsType("Key") && depth == 3) nextIsName = handler.text == "Name";
    else if (nextIsName) {
      names.push_back(handler.text);
      nextIsName = false;
    }
  }
  return {keys, names};
}

TEST_F(PrefabTest, APrefabWithoutSourceHasABareInactiveTemplate) {
  Prefab prefab;
  ASSERT_NE(prefab.gameObject, nullptr);
  EXPECT_EQ(prefab.gameObject->GetName(), "Game Object");
  EXPECT_EQ(prefab.gameObject->GetComponentSize(), 1u) << "only a transform";
  EXPECT_EQ(prefab.gameObject->GetHideFlags(), PrefabTemplate);
  EXPECT_FALSE(prefab.gameObject->GetActiveSelf());
  // These two are what instances will get. They stand apart from the template's own state, which
  // is hidden and inactive.
  EXPECT_EQ(prefab.hideFlags, 0);
  EXPECT_TRUE(prefab.active);
  EXPECT_TRUE(prefab.instanceIds.empty());
  EXPECT_EQ(objects->GetGameObjectByID(prefab.gameObject->GetObjectID()), prefab.gameObject) << "held by the manager";
}

TEST_F(PrefabTest, TheTemplateIsACopyOfTheSourceTreeThatGetsNoEvents) {
  auto prefab = MakeShipPrefab();
  const auto& root = prefab->gameObject;
  EXPECT_NE(root, ship);
  EXPECT_EQ(root->GetTransform()->GetParent(), nullptr);
  EXPECT_EQ(ChildNames(root), (Lines{"Wing", "Gun"}));
  EXPECT_EQ(PrefabIds(root), (std::vector<std::uint64_t>{0, 1, 1, 2}));
  EXPECT_TRUE(AllHideFlags(root, PrefabTemplate));
  // The source counts as an instance from the start.
  EXPECT_EQ(prefab->instanceIds, (std::set<std::uint64_t>{ship->GetObjectID()}));
  EXPECT_EQ(ship->GetPrefab(), prefab);

  playing = true;
  // Throws away what making the prefab recorded, so that the next Trace holds the updates alone.
  Trace();
  objects->BroadcastMessage(&Message::Update);
  Lines updated = Trace();
  EXPECT_EQ(updated, (Lines{"Ship:Update", "Wing:Update", "Tip:Update", "Gun:Update"})) << "the source's only";
  EXPECT_EQ(objects->GetGameObjectByName("Wing"), Child(ship, "Wing")) << "the template is found by no name";
  // The source tree has no flags and is cleared. The four names left are the template's, which
  // Names lists because its mask of 0 hides nothing.
  std::make_shared<Scene>(1, "Any.json")->ClearGameObjects(HideInEditor | DontDeleteOnLoad);
  EXPECT_EQ(Names(), (Lines{"Ship", "Wing", "Tip", "Gun"})) << "the template survives every load";
}

TEST_F(PrefabTest, APrefabFileBringsBackItsTemplateTreeWithTheChildrenRelinked) {
  auto prefab = MakeShipPrefab();
  prefab->prefabId = 7;
  ship->SetHideFlags(DontDeleteOnLoad);
  prefab->hideFlags = DontDeleteOnLoad;
  std::filesystem::create_directories(dir.Path() / "Resources");
  ASSERT_TRUE(assets->SaveAssetToFile(prefab, "Ship", "Resources/Prefabs/"));
  const auto [keys, names] = KeysAndObjectNames(dir.Path() / "Resources/Prefabs/Ship.json");
  // The root and its descendants are stored in two flat arrays, so loading has to rebuild the tree
  // from the objects' own data.
  EXPECT_EQ(keys, (Lines{"Type", "Name", "Path", "Prefab ID", "Game Object Flag", "Game Object Active", "Game Object",
                         "Child Game Object"}));
  EXPECT_EQ(names, (Lines{"Ship", "Wing", "Tip", "Gun"})) << "the root, then every child depth first";

  // A mask of 0 spares nothing, not even the template. With the handles dropped too, what is found
  // after loading can have come from the file alone.
  objects->DestroyAllExcept(0);
  prefab.reset();
  ship.reset();
  LoadAssets();
  ASSERT_EQ(assets->GetPrefabs().count("Ship.json"), 1u);
  const auto loaded = assets->GetPrefabs()["Ship.json"];
  EXPECT_EQ(loaded->prefabId, 7u);
  EXPECT_EQ(loaded->hideFlags, DontDeleteOnLoad);
  EXPECT_TRUE(loaded->active);
  const auto& root = loaded->gameObject;
  EXPECT_EQ(root->GetName(), "Ship");
  // The template stays inactive although the prefab's stored active state is true.
  EXPECT_FALSE(root->GetActiveSelf());
  EXPECT_EQ(ChildNames(root), (Lines{"Wing", "Gun"}));
  EXPECT_EQ(ChildNames(Child(root, "Wing")), (Lines{"Tip"}));
  EXPECT_EQ(PrefabIds(root), (std::vector<std::uint64_t>{0, 1, 1, 2}));
  EXPECT_TRUE(AllHideFlags(root, PrefabTemplate));
  EXPECT_EQ(Names(), (Lines{"Ship", "Wing", "Tip", "Gun"})) << "no other objects";
}

// One prefab file's text with the outcome expected of it: whether the asset manager ends up
// holding the prefab, and which lines must have been logged.
struct FileCase {
  const char* name;
  std::string text;
  bool stored;
  Lines logLines;  // among the system and error lines
};

// Lets googletest show a case by its name. It is found through the argument's namespace, so it has
// to stay beside FileCase.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class PrefabFiles : public PrefabTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(PrefabFiles, AreReadKeyByKey) {
  const FileCase& c = GetParam();
  dir.Write("Resources/Prefabs/Thing.json", c.text);
  LoadAssets();
  EXPECT_EQ(assets->GetPrefabs().count("Thing.json"), c.stored ? 1u : 0u);
  // A failure may be logged in either history, so both are joined and each expected line is looked
  // for on its own. Other lines may be present, and order is not checked.
  Lines log = Debug::GetSystemHistory();
  log.insert(log.end(), Debug::GetErrorHistory().begin(), Debug::GetErrorHistory().end());
  for (const auto& line : c.logLines) EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
  if (c.stored) {
    const auto prefab = assets->GetPrefabs()["Thing.json"];
    EXPECT_TRUE(prefab->active) << "any value but 0 is true";
    // 16 is the file's "Game Object Flag"; the 49 in the object's own "Hide Flags" does not
    // replace it.
    EXPECT_EQ(prefab->hideFlags, 16);
    EXPECT_EQ(prefab->gameObject->GetName(), "Thing");
  }
}

// Left without its closing brace, so that each case can add its keys and end the object.
const std::string PrefabHead = "{\"Type\": \"Prefab\", \"Name\": \"Thing.json\", \"Game Object Flag\": 16, \"Game Object Active\": 2";

// One bad key or object rejects the whole file: the prefab is not kept with the parts that were
// read. In ChildFails the component lists "Enabled" without a "Name", and the child is deleted as
// well. The case names become part of the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, PrefabFiles,
    ::testing::Values(
        FileCase{"ActiveTwo", PrefabHead + ", \"Game Object\": [{\"Name\": \"Thing\", \"Hide Flags\": 49}]}", true, {}},
        FileCase{"UnknownKey", PrefabHead + ", \"Colour\": 3}", false, {"[SYSTEM_DEBUG] Failure to Load Prefab: Thing.json"}},
        FileCase{"ChildFails",
                 PrefabHead + ", \"Child Game Object\": [{\"Name\": \"B\", \"Components\": [{\"Enabled\": true}]}]}", false,
                 {"[SYSTEM_ERROR] Deserialization Error: Failure to load child object in prefab B, invalid variable Enabled",
                  "[SYSTEM_DEBUG] Deleting Invalid Game Object B", "[SYSTEM_DEBUG] Failure to Load Prefab: Thing.json"}},
        FileCase{"RootFails", PrefabHead + ", \"Game Object\": [{\"Name\": \"Thing\", \"Components\": 3}]}", false,
                 {"[SYSTEM_DEBUG] Failure to Load Prefab: Thing.json"}}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST_F(PrefabTest, AnInstanceMadeWhileNotPlayingGetsTheStoredStateAndNoEvents) {
  auto prefab = MakeShipPrefab();
  prefab->hideFlags = DontDeleteOnLoad;
  // Changed after the prefab was made, so it reaches new instances and leaves the source as it is.
  prefab->active = false;
  Trace();
  auto instance = prefab->CreateGameObject();
  EXPECT_EQ(Trace(), Lines{});
  ASSERT_NE(instance, nullptr);
  EXPECT_NE(instance, prefab->gameObject);
  // The stored flags go to every object of the instance, while the stored active state goes to its
  // root.
  EXPECT_TRUE(AllHideFlags(instance, DontDeleteOnLoad));
  EXPECT_FALSE(instance->GetActiveSelf());
  EXPECT_EQ(instance->GetPrefab(), prefab);
  EXPECT_EQ(prefab->instanceIds.count(instance->GetObjectID()), 1u);
  EXPECT_EQ(ChildNames(instance), (Lines{"Wing", "Gun"}));
  EXPECT_EQ(PrefabIds(instance), (std::vector<std::uint64_t>{0, 1, 1, 2}));
  EXPECT_TRUE(Child(instance, "Wing")->GetActiveSelf()) << "the children keep their own flags";
  EXPECT_FALSE(Child(instance, "Wing")->GetActiveInHierarchy());
}

struct InstanceCase {
  bool active;
  Lines events;
};

class PlayingInstances : public PrefabTest, public ::testing::WithParamInterface<InstanceCase> {};

TEST_P(PlayingInstances, GetAwakeThenEnableOrDisableThenStartOverTheWholeTree) {
  auto prefab = MakeShipPrefab();
  prefab->active = GetParam().active;
  // Playing is switched on for the instance alone, and the Trace that follows drops what was
  // recorded while the prefab was made.
  playing = true;
  Trace();
  auto instance = prefab->CreateGameObject();
  EXPECT_EQ(Trace(), GetParam().events);
  EXPECT_EQ(instance->GetActiveInHierarchy(), GetParam().active);
  EXPECT_EQ(Child(Child(instance, "Wing"), "Tip")->GetActiveInHierarchy(), GetParam().active);
}

// Each phase covers all four objects, depth first, before the next begins, which makes twelve
// events. An inactive instance still gets Awake and Start, with OnDisable in the place of
// OnEnable.
INSTANTIATE_TEST_SUITE_P(
    StoredActiveFlag, PlayingInstances,
    ::testing::Values(InstanceCase{true,
                                   {"Ship:Awake", "Wing:Awake", "Tip:Awake", "Gun:Awake", "Ship:OnEnable", "Wing:OnEnable",
                                    "Tip:OnEnable", "Gun:OnEnable", "Ship:Start", "Wing:Start", "Tip:Start", "Gun:Start"}},
                      InstanceCase{false,
                                   {"Ship:Awake", "Wing:Awake", "Tip:Awake", "Gun:Awake", "Ship:OnDisable",
                                    "Wing:OnDisable", "Tip:OnDisable", "Gun:OnDisable", "Ship:Start", "Wing:Start",
                                    "Tip:Start", "Gun:Start"}}),
    [](const ::testing::TestParamInfo<InstanceCase>& info) { return info.param.active ? "Active" : "Inactive"; });

TEST_F(PrefabTest, ApplyingTheTemplateKeepsTheInstancesNamePlaceAndOwnChildren) {
  auto prefab = MakeShipPrefab();
  auto instance = prefab->CreateGameObject();
  instance->SetName("MyShip");
  instance->GetTransform()->SetPosition(Vector2(5.0f, 6.0f));
  // Taken away so that the test can see the template put it back.
  instance->RemoveComponent(std::string(TraceProbe::TypeName));
  auto extra = Make("Extra", instance);  // added by hand: prefab id 0
  auto instanceWing = Child(instance, "Wing");
  // Kept as an id and not as a handle, because this object should be gone by the end.
  const std::uint64_t instanceGunId = Child(instance, "Gun")->GetObjectID();
  // Entered as deleted by hand, to show that merging takes it off the list again.
  VorrelEditor::deletedObjects.push_back(instanceWing);

  // The template changes: Gun goes, Shield comes, the root is scaled and turned.
  const auto& root = prefab->gameObject;
  auto templateGun = Child(root, "Gun");
  // Unlinked before it is destroyed, so that Gun is out of the template's children by the time the
  // template is applied.
  templateGun->GetTransform()->SetParent(nullptr, true);
  objects->Destroy(templateGun);
  auto shield = objects->Instantiate("Shield");
  shield->GetTransform()->SetParent(root->GetTransform(), true);
  // 3 and not the freed 2: the instance's Gun still has id 2, and children are matched by id, so
  // Shield would be paired with it.
  shield->SetPrefabID(3);
  shield->SetHideFlags(PrefabTemplate);
  root->GetTransform()->SetScale(Vector2(2.0f, 2.0f));
  root->GetTransform()->SetRotation(30.0f);

  // Each child meets a different fate: Wing, id 1, has a match and is merged; Shield, id 3, is new
  // and copied in; Gun, id 2, has lost its match and goes; Extra, id 0, belongs to the instance
  // and stays.
  prefab->ApplyToInstance(instance);
  // Carries out the pending destruction, so that the lookup of Gun's id below can come back empty.
  objects->FlushDestroyed();

  EXPECT_EQ(instance->GetName(), "MyShip");
  // The root keeps its own position but takes scale and rotation from the template.
  EXPECT_FLOAT_EQ(instance->GetTransform()->position.x, 5.0f);
  EXPECT_FLOAT_EQ(instance->GetTransform()->position.y, 6.0f);
  EXPECT_FLOAT_EQ(instance->GetTransform()->scale.x, 2.0f);
  EXPECT_FLOAT_EQ(instance->GetTransform()->rotation, 30.0f);
  const auto probe = instance->GetComponent(TraceProbe::TypeName);
  ASSERT_NE(probe, nullptr) << "the template's components come back";
  EXPECT_NE(probe, root->GetComponent(TraceProbe::TypeName)) << "as clones";
  // The template's children come first in the template's order, and the instance's own child
  // follows.
  EXPECT_EQ(ChildNames(instance), (Lines{"Wing", "Shield", "Extra"}));
  EXPECT_EQ(Child(instance, "Wing"), instanceWing) << "matched by prefab id, merged in place";
  EXPECT_EQ(ChildNames(instanceWing), (Lines{"Tip"}));
  EXPECT_EQ(Child(instance, "Shield")->GetPrefabID(), 3u);
  EXPECT_EQ(Child(instance, "Extra"), extra);
  EXPECT_EQ(objects->GetGameObjectByID(instanceGunId), nullptr) << "the instance's Gun has no counterpart any more";
  EXPECT_TRUE(VorrelEditor::deletedObjects.empty()) << "a merged object is no longer held as deleted";
  // The template's hiding flag must not spread to the objects copied from it.
  EXPECT_TRUE(AllHideFlags(instance, 0));
  EXPECT_TRUE(instance->GetActiveInHierarchy());
  EXPECT_EQ(instance->GetPrefab(), prefab);
  EXPECT_TRUE(AllHideFlags(root, PrefabTemplate)) << "the template is untouched";
}

TEST_F(PrefabTest, ApplyingToAllInstancesPassesOverHiddenAndVanishedOnes) {
  auto prefab = MakeShipPrefab();
  auto shown = prefab->CreateGameObject();
  auto hidden = prefab->CreateGameObject();
  hidden->SetHideFlags(HideInEditor);
  auto gone = prefab->CreateGameObject();
  const std::uint64_t goneId = gone->GetObjectID();
  objects->Destroy(gone);
  objects->FlushDestroyed();
  // Drops the test's own handle as well, so nothing here keeps the object alive.
  gone.reset();
  prefab->gameObject->GetTransform()->SetScale(Vector2(3.0f, 3.0f));

  prefab->ApplyToAllInstances();
  EXPECT_FLOAT_EQ(shown->GetTransform()->scale.x, 3.0f);
  // Still at its original scale of 1, since an instance with hide flags is passed over.
  EXPECT_FLOAT_EQ(hidden->GetTransform()->scale.x, 1.0f);
  EXPECT_EQ(prefab->instanceIds.count(goneId), 1u) << "a vanished instance's id stays";
}

TEST_F(PrefabTest, UpdatingFromAnInstanceTakesItsStructureAndWritesThePrefab) {
  auto prefab = MakeShipPrefab();
  auto instance = prefab->CreateGameObject();
  instance->GetTransform()->SetRotation(45.0f);
  instance->GetTransform()->SetPosition(Vector2(9.0f, 9.0f));
  auto added = Make("Added", instance);                 // flags 0: comes into the template
  auto marked = Make("Marked", instance);
  marked->SetHideFlags(DontSaveInScene);                // other flags: ignored
  auto gun = Child(instance, "Gun");
  gun->SetHideFlags(EditorDeleted);                     // deleted in the editor: passed over
  // Updating from an instance also saves the prefab, so the folder must be there first.
  std::filesystem::create_directories(dir.Path() / "Resources");

  prefab->UpdateFromInstance(instance);
  objects->FlushDestroyed();

  const auto& root = prefab->gameObject;
  EXPECT_EQ(root->GetName(), "Ship");
  EXPECT_FLOAT_EQ(root->GetTransform()->rotation, 45.0f);
  EXPECT_FLOAT_EQ(root->GetTransform()->position.x, 0.0f) << "the template keeps its position";
  EXPECT_EQ(ChildNames(root), (Lines{"Wing", "Added"}));
  EXPECT_NE(Child(root, "Added"), added) << "a copy";
  // Children are numbered afresh: Added takes the 2 that was Gun's, after Wing with 1, and Tip is
  // again 1 under Wing.
  EXPECT_EQ(PrefabIds(root), (std::vector<std::uint64_t>{0, 1, 1, 2}));
  EXPECT_TRUE(AllHideFlags(root, PrefabTemplate));
  EXPECT_FALSE(root->GetActiveSelf());
  EXPECT_EQ(root->GetPrefab(), nullptr);

  EXPECT_EQ(ChildNames(instance), (Lines{"Wing", "Added"})) << "the passed-over children stay roots";
  // Children that were passed over are also detached from the instance, so that it matches the new
  // template.
  EXPECT_EQ(gun->GetTransform()->GetParent(), nullptr);
  EXPECT_EQ(marked->GetTransform()->GetParent(), nullptr);
  // The instance's own object gets the same id as its copy in the template, so the two are matched
  // the next time the template is applied.
  EXPECT_EQ(added->GetPrefabID(), 2u);
  EXPECT_EQ(instance->GetPrefabID(), 0u);
  EXPECT_EQ(prefab->hideFlags, 0);
  EXPECT_TRUE(prefab->active);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "Resources/Prefabs/Ship.json"));
  EXPECT_EQ(assets->GetPrefabs()["Ship.json"], prefab);
}

TEST_F(PrefabTest, UnlinkingLeavesInstancesWithoutLinkOrChildIds) {
  auto prefab = MakeShipPrefab();
  auto instance = prefab->CreateGameObject();
  auto other = std::make_shared<Prefab>();
  auto relinked = prefab->CreateGameObject();
  // The first prefab still lists this instance, so unlinking has to look at the actual link and
  // not just the id.
  relinked->SetPrefab(other);  // its id stays in the first prefab's set

  prefab->UnlinkInstances();
  EXPECT_EQ(instance->GetPrefab(), nullptr);
  EXPECT_EQ(ship->GetPrefab(), nullptr);
  // With ids of 0 the former instances' children look like ones added by hand.
  EXPECT_EQ(PrefabIds(instance), (std::vector<std::uint64_t>{0, 0, 0, 0}));
  EXPECT_EQ(relinked->GetPrefab(), other) << "a link to another prefab stays";
  EXPECT_EQ(PrefabIds(relinked), (std::vector<std::uint64_t>{0, 1, 1, 2}));
  // The prefab gives up its template too, so it can make no more instances.
  EXPECT_EQ(prefab->gameObject, nullptr);
  EXPECT_EQ(prefab->CreateGameObject(), nullptr) << "nothing left to copy";
}

}  // namespace
}  // namespace SceneTests
