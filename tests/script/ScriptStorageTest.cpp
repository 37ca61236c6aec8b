/*
 * Checks how a script component is written to JSON, read back and cloned. Two tables matter
 * throughout: luaScripts, the stored set that gets saved, and environments, the set that runs.
 * Reading fills both, while an edit to the first reaches the second only after a save and a load.
 * The parsing tests feed short texts straight to Deserialize through ReadKeys; the others use a
 * scene file, the writer or Clone. SetUp only writes the script files, so a test has to scan them
 * before it can use them as assets.
 */
#include <set>

#include "ScriptFixture.h"
#include "assets/AssetManager.h"
#include "object/PlayState.h"
#include "scene/Scene.h"
#include "scripting/LuaBindManager.h"
#include "scripting/LuaScript.h"
#include "support/JsonTestSupport.h"
#include "utilities/Debug.h"
#include "utilities/JsonFileReader.h"

using namespace VorrelEngine;

namespace ScriptTests {
namespace {

using Names = std::set<std::string>;

// Script assets A.lua, B.lua and C.lua in the scanned tree.
class ScriptStorage : public ScriptFixture {
protected:
  void SetUp() override {
    ScriptFixture::SetUp();
    if (IsSkipped()) return;
    // Empty files will do where only names are compared; the clone test overwrites A.lua with one
    // that records.
    for (const char* name : {"A.lua", "B.lua", "C.lua"}) WriteScript(name, "");
  }

  // Feeds the keys of a one-object text to the component, one call per key, as the game-object
  // reader does: a refused key ends the read. Each call's result.
  std::vector<bool> ReadKeys(Script& script, const std::string& json) const {
    JsonFileReader reader(dir.Write("script.json", json));
    std::vector<bool> results;
    // Steps over the opening brace, so that the loop starts at the first key.
    reader.Step();
    // Deserialize has to consume the whole value of its key. Otherwise the loop would take a part
    // of that value for the next key, or an inner closing brace for the end of the text.
    while (reader.Step() && !reader.GetHandler().IsType("EndObject")) {
      results.push_back(script.Deserialize(reader.GetReader(), reader.GetStream(), reader.GetHandler()));
      // The refusal is stored before the loop ends, so {false} means that the first key was
      // refused and {true, true} that two keys were read.
      if (!results.back()) break;
    }
    return results;
  }
  static Names StoredNames(const Script& script) {
    Names names;
    for (const auto& entry : script.luaScripts) names.insert(entry.first);
    return names;
  }
  static Names RunningNames(const Script& script) {
    Names names;
    for (const auto& entry : script.environments) names.insert(entry.first);
    return names;
  }
};

TEST_F(ScriptStorage, TheSwitchAndTheScriptsGoThroughASceneFileAndBack) {
  // The switch is written as off because a new component has it on, so a value lost on the way
  // would show.
  WriteScene({{"Ship", {"A.lua", "C.lua"}, 0, true, false}});
  LoadAssets();
  std::shared_ptr<Scene> scene = AssetManager::GetAssetManager()->GetScenes().at("Level1.json");
  ASSERT_TRUE(scene->Load());
  std::shared_ptr<Script> loaded = ScriptOf("Ship");
  ASSERT_NE(loaded, nullptr);
  EXPECT_FALSE(loaded->GetEnabledUpdate());
  EXPECT_EQ(StoredNames(*loaded), (Names{"A.lua", "C.lua"}));
  EXPECT_EQ(RunningNames(*loaded), (Names{"A.lua", "C.lua"}));

  // Changes the stored table only; environments does not gain B.lua until the scene has been saved
  // and loaded again.
  loaded->luaScripts["B.lua"] = AssetManager::GetAssetManager()->GetLuaScript("B.lua");
  ASSERT_TRUE(scene->Save("Resources/Scene/"));
  // Takes the first Ship away so that the search by name below finds the reloaded one.
  objects->DestroyAllExcept(0);
  ASSERT_TRUE(scene->Load());
  std::shared_ptr<Script> again = ScriptOf("Ship");
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->GetEnabledUpdate());
  EXPECT_EQ(StoredNames(*again), (Names{"A.lua", "B.lua", "C.lua"}));
  EXPECT_EQ(RunningNames(*again), (Names{"A.lua", "B.lua", "C.lua"})) << "an edit runs once written and read";
}

TEST_F(ScriptStorage, TheWriterPutsTheSwitchThenOneObjectPerScript) {
  LoadAssets();
  Script script;
  script.SetEnabledUpdate(false);
  script.luaScripts["B.lua"] = AssetManager::GetAssetManager()->GetLuaScript("B.lua");
  // Serialize writes keys without the enclosing braces, so the object is opened and closed around
  // it.
  const std::string written = TestSupport::WriteJson([&](Json::Writer& writer) {
    writer.StartObject();
    script.Serialize(writer);
    writer.EndObject();
  });
  // Matches a fragment, which leaves room for other keys, but the order of the two keys and the
  // indentation are part of the check.
  EXPECT_NE(written.find("\"Update Enabled\": false,\n    \"Lua Scripts\": [\n        {\n            \"Name\": \"B.lua\"\n"),
            std::string::npos)
      << written;
}

TEST_F(ScriptStorage, ALuaScriptsValueThatIsNoArrayOfObjectsRefusesTheKey) {
  LoadAssets();
  // A number, a string, a bare object and two arrays with an element that is no object. In the
  // last array the first element is valid, and the key is refused all the same.
  for (const char* value : {"5", "\"A.lua\"", "{\"Name\": \"A.lua\"}", "[5]", "[{\"Name\": \"A.lua\"}, \"B.lua\"]"}) {
    Script script;
    EXPECT_EQ(ReadKeys(script, std::string("{\"Lua Scripts\": ") + value + "}"), std::vector<bool>{false}) << value;
  }
}

TEST_F(ScriptStorage, ScriptsAreReadOnceEachAndUnknownOnesAreLeftOutSilently) {
  LoadAssets();
  // Cleared after the scan, so that only messages from the read could fill the histories expected
  // to be empty.
  Debug::ClearHistories();
  Script script;
  // Of the five elements, one repeats A.lua, one names no asset and one has no name, which leaves
  // A.lua and B.lua.
  EXPECT_EQ(ReadKeys(script, "{\"Lua Scripts\": [{\"Name\": \"A.lua\"}, {\"Name\": \"Nowhere.lua\"}, {}, "
                             "{\"Name\": \"A.lua\"}, {\"Name\": \"B.lua\"}], \"Update Enabled\": true}"),
            (std::vector<bool>{true, true}));
  EXPECT_EQ(StoredNames(script), (Names{"A.lua", "B.lua"}));
  EXPECT_EQ(RunningNames(script), (Names{"A.lua", "B.lua"}));
  EXPECT_EQ(script.GetLuaScript("A.lua"), AssetManager::GetAssetManager()->GetLuaScript("A.lua"));
  EXPECT_TRUE(Debug::GetSystemHistory().empty() && Debug::GetErrorHistory().empty());
}

TEST_F(ScriptStorage, NestedValuesOfOtherKeysArePassedOverWhole) {
  LoadAssets();
  Script script;
  // B.lua occurs only inside nested values, so a reader that took names at any depth would store
  // it. The real name A.lua stands between two nested values, so the skipping has to end at the
  // right place both times.
  EXPECT_EQ(ReadKeys(script, "{\"Lua Scripts\": [{\"Extra\": {\"Name\": \"B.lua\", \"Deep\": [1, {\"Name\": \"B.lua\"}]}, "
                             "\"Name\": \"A.lua\", \"More\": [[\"C.lua\"]]}, {\"Name\": \"C.lua\"}], "
                             "\"Update Enabled\": false}"),
            (std::vector<bool>{true, true}));
  EXPECT_EQ(StoredNames(script), (Names{"A.lua", "C.lua"}));
  EXPECT_FALSE(script.GetEnabledUpdate()) << "the key after the array is read in step";
}

TEST_F(ScriptStorage, TheSwitchIsOnExactlyForTrue) {
  LoadAssets();
  // The number 1 and the text "yes" read as off, yet their key is accepted; only true and the text
  // "true" turn the switch on.
  for (const auto& [value, expected] : std::vector<std::pair<const char*, bool>>{
           {"true", true}, {"false", false}, {"1", false}, {"\"true\"", true}, {"\"yes\"", false}}) {
    Script script;
    // Starts from the opposite of the expected value, so a key that was ignored would fail the
    // test.
    script.SetEnabledUpdate(!expected);
    EXPECT_EQ(ReadKeys(script, std::string("{\"Update Enabled\": ") + value + "}"), std::vector<bool>{true});
    EXPECT_EQ(script.GetEnabledUpdate(), expected) << value;
  }
}

TEST_F(ScriptStorage, ACloneCopiesTheComponentAndSharesItsTablesUntilItWakes) {
  WriteScript("A.lua", "Record('file A')\n");
  WriteScene({{"Ship", {"A.lua"}}});
  Play();
  // Drops the record of the source's own run, so that a later one must come from another run of
  // the file.
  Trace();
  std::shared_ptr<Script> source = ScriptOf("Ship");
  source->SetEnabled(false);
  source->SetShownOrder(77);
  source->SetHideFlags(DontDeleteOnLoad);
  source->SetEnabledUpdate(false);

  playing = false;  // a copy made outside play does not wake
  auto copy = std::static_pointer_cast<Script>(source->Clone());
  playing = true;
  EXPECT_NE(copy->GetObjectID(), source->GetObjectID());
  EXPECT_EQ(copy->GetName(), "Script");
  EXPECT_FALSE(copy->IsEnabled());
  EXPECT_EQ(copy->GetShownOrder(), 77u);
  EXPECT_EQ(copy->GetHideFlags(), DontDeleteOnLoad);
  EXPECT_FALSE(copy->GetEnabledUpdate());
  EXPECT_EQ(StoredNames(*copy), Names{"A.lua"});
  EXPECT_EQ(copy->GetLuaScript("A.lua"), source->GetLuaScript("A.lua"));

  std::shared_ptr<Scripting::LuaState> lua = GetLuaState();
  lua->Set("source", source);
  lua->Set("copy", copy);
  // rawequal compares the tables themselves, so true means one shared environment and not two with
  // equal contents.
  Run("shared = rawequal(source:GetLuaEnvironment('A.lua'), copy:GetLuaEnvironment('A.lua'))");
  EXPECT_TRUE(lua->Get<bool>("shared"));

  // A copy takes over the enabled flag, as checked above, so the flag is put back on before the
  // object is instantiated.
  source->SetEnabled(true);
  // playing is true again, so this copy wakes, runs A.lua and gets an environment of its own.
  std::shared_ptr<GameObject> instance = objects->Instantiate(Find("Ship"));
  lua->Set("instanced", instance->GetComponent<Script>());
  Run("apart = not rawequal(source:GetLuaEnvironment('A.lua'), instanced:GetLuaEnvironment('A.lua'))\n"
      "source, copy, instanced = nil, nil, nil");
  EXPECT_TRUE(lua->Get<bool>("apart"));
  EXPECT_FALSE(Trace().empty()) << "the instance's file ran";
}

}  // namespace
}  // namespace ScriptTests
