/*
 * Checks what scripts can do with audio sources, the channel type table, the asset manager and the
 * link from a script asset to a component. SetUp places one clip and one script directly in the
 * asset manager's maps, without scanning a folder, and hands a managed game object to Lua as go.
 * The tests run Lua chunks and compare the results with the C++ objects behind them. Managers and
 * Lua state outlive a single test, so TearDown takes the entries out again and collects Lua's
 * garbage before audio closes.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LuaBindTestSupport.h"
#include "assets/AssetManager.h"
#include "audio/AudioClip.h"
#include "audio/AudioManager.h"
#include "audio/AudioSource.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/LayerTagManager.h"
#include "platform/AudioChannel.h"
#include "scene/Prefab.h"
#include "scripting/LuaScript.h"
#include "scripting/Script.h"
#include "support/SoundFiles.h"
#include "support/TestSupport.h"
#include "utilities/Debug.h"

using LuaBindTest::ErrorOf;
using LuaBindTest::Eval;
using namespace VorrelEngine;

namespace {

// The process's state with audio up on the null output, a quarter-second clip "tone.wav" and a
// script "Player.lua" among the loaded assets, and the managed game object "Probe" in the
// global "go". Everything is taken away again afterwards.
class AudioAndAssetScripts : public ::testing::Test {
protected:
  void SetUp() override {
    LayerTagManager::GetLayerTagManager()->Initialise();
    Debug::ClearHistories();
    // Starts from a closed manager, whatever an earlier test left behind.
    if (audio->IsInitialised()) audio->Uninitialise();
    ASSERT_TRUE(audio->Initialise());
    const auto path = dir.Path() / "tone.wav";
    ASSERT_TRUE(TestSupport::WriteMonoTone(path, TestSupport::Wav16, 250));
    clip = std::make_shared<AudioClip>(path.c_str());
    clip->name = "tone.wav";
    // Stops here if the file gave no sound, since the playing tests would otherwise fail later for
    // a less clear reason.
    ASSERT_TRUE(clip->HasSound());
    assets->GetAudioClips()["tone.wav"] = clip;
    script = std::make_shared<LuaScript>("Player.lua");
    assets->GetLuaScripts()["Player.lua"] = script;
    go = GameObjectManager::GetGameObjectManager()->Instantiate("Probe");
    lua.Set("go", go);
  }
  void TearDown() override {
    lua.RunString("go = nil");
    // Setting go to nil only drops the reference; the collection is what gives up Lua's share of
    // the object before the manager destroys it.
    lua.CollectGarbage();
    assets->GetAudioClips().erase("tone.wav");
    assets->GetLuaScripts().erase("Player.lua");
    // Only one test adds this prefab; erasing an absent key does nothing.
    assets->GetPrefabs().erase("Ship.json");
    GameObjectManager::GetGameObjectManager()->DestroyAllExcept(0);
    GameObjectManager::GetGameObjectManager()->FlushDestroyed();
    lua.CollectGarbage();
    // The clip holds a sound made by the audio system, so the fixture gives up its share before
    // that system closes.
    clip.reset();
    if (audio->IsInitialised()) audio->Uninitialise();
    Debug::ClearHistories();
  }

  // Evaluates each expression by itself and turns a Lua error into a failure that names the
  // expression, so the remaining ones still run.
  void ExpectAll(const std::vector<std::string>& expressions) {
    for (const auto& expression : expressions) {
      try {
        EXPECT_TRUE(Eval<bool>(lua, expression)) << expression;
      } catch (const std::exception& e) {
        ADD_FAILURE() << expression << ": " << e.what();
      }
    }
  }

  Scripting::LuaState& lua = LuaBindTest::BoundState();
  std::shared_ptr<AudioManager> audio = AudioManager::GetAudioManager();
  std::shared_ptr<AssetManager> assets = AssetManager::GetAssetManager();
  TestSupport::TempDir dir;
  std::shared_ptr<AudioClip> clip;
  std::shared_ptr<LuaScript> script;
  std::shared_ptr<GameObject> go;
};

TEST_F(AudioAndAssetScripts, ScriptPlaysALoadedClipThroughTheSourceOfItsGameObject) {
  lua.RunString(
      "go:AddComponent('AudioSource')\n"
      "local source = go:GetAudioComponent()\n"
      "source:SetClip(AssetManager.GetAssetManager():GetAudioClip('tone.wav'))\n"
      "source.volume = 0.5\n");
  const auto source = go->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->GetClip(), clip);
  EXPECT_FLOAT_EQ(source->volume, 0.5f);
  // The tone was written with 250 milliseconds, so its length is 0.25 seconds, and 0.01 leaves
  // room for rounding. The channel is nil because nothing has been played yet.
  ExpectAll({
      "math.abs(go:GetAudioComponent():GetClip():GetLength() - 0.25) < 0.01",
      "go:GetAudioComponent():GetClip() == AssetManager.GetAssetManager():GetAudioClip('tone.wav')",
      "go:GetAudioComponent():GetChannel() == nil",
      "go:GetAudioComponent():GetGameObject() == go",  // the Component members reach it too
  });

  // BGM is the one type among these rows that loops.
  const struct {
    const char* type;
    bool loops;
  } cases[] = {{"AudioChannelType.SFX", false}, {"AudioChannelType.BGM", true}, {"AudioChannelType.VOICE", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    lua.RunString(std::string("go:GetAudioComponent():PlayClip(") + c.type + ")");
    // Fatal on null, because the next line dereferences the pointer.
    ASSERT_NE(source->GetChannel(), nullptr);
    // Copied because the source's own channel becomes null after StopClip, while the copy can
    // still be asked whether the sound plays.
    Platform::AudioChannel channel = *source->GetChannel();
    EXPECT_TRUE(channel.IsPlaying());
    EXPECT_EQ(channel.GetLooping(), c.loops);
    EXPECT_FLOAT_EQ(channel.GetVolume(), 0.5f);
    EXPECT_TRUE(Eval<bool>(lua, "go:GetAudioComponent():GetChannel() ~= nil"));

    lua.RunString("go:GetAudioComponent():PauseClip(true)");
    EXPECT_TRUE(channel.GetPaused());
    lua.RunString("go:GetAudioComponent():PauseClip(false)");
    EXPECT_FALSE(channel.GetPaused());

    lua.RunString("go:GetAudioComponent():StopClip()");
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_TRUE(Eval<bool>(lua, "go:GetAudioComponent():GetChannel() == nil"));
  }

  // A type that names no group, or no clip, leaves the source silent.
  lua.RunString("go:GetAudioComponent():PlayClip(7)");
  // The clip is still set here, so it is the type alone that prevents playing: 7 lies outside the
  // values 0 to 3 of AudioChannelType.
  EXPECT_EQ(source->GetChannel(), nullptr);
  // The reverse case: the type is valid and the clip is missing.
  lua.RunString("go:GetAudioComponent():SetClip(nil) go:GetAudioComponent():PlayClip(AudioChannelType.SFX)");
  EXPECT_EQ(source->GetClip(), nullptr);
  EXPECT_EQ(source->GetChannel(), nullptr);
  // 1.5 has no integer value, so it raises an error, whereas 7 is accepted and plays nothing.
  EXPECT_NE(ErrorOf(lua, "go:GetAudioComponent():PlayClip(1.5)"), "");
}

TEST_F(AudioAndAssetScripts, SourceMadeByAScriptStopsItsSoundWhenCollected) {
  // AudioSource:new() passes the class table as an extra argument, and this form has to work too.
  // The function wrapper lets several statements yield one value.
  ExpectAll({
      "AudioSource.new().volume == 1",
      "AudioSource.new():GetClip() == nil and AudioSource.new():GetChannel() == nil",
      "AudioSource:new():GetGameObject() == nil",
      "(function() local s = AudioSource.new() s:PlayClip(AudioChannelType.SFX) return s:GetChannel() == nil end)()",
  });

  lua.RunString(
      "made = AudioSource.new()\n"
      "made:SetClip(AssetManager.GetAssetManager():GetAudioClip('tone.wav'))\n"
      "made:PlayClip(AudioChannelType.BGM)\n"
      "channel = made:GetChannel()\n");
  auto* held = lua.Get<Platform::AudioChannel*>("channel");
  ASSERT_NE(held, nullptr);
  // Copied while the source exists, because the pointer must not be used once the source has been
  // collected.
  Platform::AudioChannel channel = *held;
  EXPECT_TRUE(channel.IsPlaying());

  // BGM loops, so the tone would not end by itself; the silence checked below comes from the
  // source being collected. Both globals are cleared so that neither keeps anything alive.
  lua.RunString("made = nil channel = nil");
  lua.CollectGarbage();
  EXPECT_FALSE(channel.IsPlaying());
}

TEST_F(AudioAndAssetScripts, ChannelTypeTableCannotBeChanged) {
  // Tries an existing name, a new name and a numeric index. The values are read back afterwards to
  // show that the refused writes changed nothing.
  for (const char* write : {"AudioChannelType.SFX = 5", "AudioChannelType.MUSIC = 4", "AudioChannelType[1] = 0"})
    EXPECT_NE(ErrorOf(lua, write), "") << write;
  ExpectAll({
      "AudioChannelType.SFX == 0 and AudioChannelType.BGM == 1",
      "AudioChannelType.GLOBAL == 2 and AudioChannelType.VOICE == 3",
      "AudioChannelType.MUSIC == nil",
  });
}

TEST_F(AudioAndAssetScripts, AssetManagerHandsOutLoadedAssetsAndNilForAbsentNames) {
  auto prefab = std::make_shared<Prefab>();
  assets->GetPrefabs()["Ship.json"] = prefab;
  lua.RunString("assets = AssetManager.GetAssetManager()");

  // The upper-case key matters most for GetAudioClip, since 'tone.wav' does exist. GetShader is
  // tried with absent names only and has no counterpart among the finds below.
  for (const char* getter : {"GetPrefab", "GetLuaScript", "GetAudioClip", "GetShader"}) {
    SCOPED_TRACE(getter);
    EXPECT_TRUE(Eval<bool>(lua, std::string("assets:") + getter + "('missing') == nil"));
    // Look-ups are by exact key.
    EXPECT_TRUE(Eval<bool>(lua, std::string("assets:") + getter + "('TONE.WAV') == nil"));
    // A number is not converted to a name, so 42 raises an error and does not give nil.
    EXPECT_NE(ErrorOf(lua, std::string("assets:") + getter + "(42)"), "");
  }
  lua.RunString("found = assets:GetPrefab('Ship.json')");
  // Comparing the pointers shows that the script received the loaded asset itself and not a copy.
  EXPECT_EQ(lua.Get<std::shared_ptr<Prefab>>("found"), prefab);
  lua.RunString("found = assets:GetLuaScript('Player.lua')");
  EXPECT_EQ(lua.Get<std::shared_ptr<LuaScript>>("found"), script);
  lua.RunString("found = assets:GetAudioClip('tone.wav')");
  EXPECT_EQ(lua.Get<std::shared_ptr<AudioClip>>("found"), clip);
  lua.RunString("found = nil");

  // Scripts cannot construct a manager; they reach the shared one through the class or through an
  // instance.
  ExpectAll({
      "AssetManager.new == nil",
      "AssetManager.GetAssetManager() == assets",
      "assets.GetAssetManager() == assets",
  });
  EXPECT_EQ(lua.Get<std::shared_ptr<AssetManager>>("assets"), assets);

  // Collecting the scripts' references lets go of their shares of the manager, nothing more.
  const long withScripts = assets.use_count();
  lua.RunString("assets = nil");
  lua.CollectGarbage();
  EXPECT_LT(assets.use_count(), withScripts);
  EXPECT_EQ(AssetManager::GetAssetManager(), assets);
  EXPECT_EQ(assets->GetAudioClip("tone.wav"), clip);
}

TEST_F(AudioAndAssetScripts, LuaScriptLinksOnlyAScriptComponent) {
  auto component = std::make_shared<Script>();
  lua.Set("component", component);
  lua.RunString("made = LuaScript.new()");
  // Points to the object that Lua owns, so it is usable only while the global made is set.
  auto* made = lua.Get<LuaScript*>("made");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name, "luaScript");
  EXPECT_EQ(made->filePath, "");

  ExpectAll({
      "made.Script == nil",
      "(function() made.Script = component return made.Script == component end)()",
      "(function() made.Script = nil return made.Script == nil end)()",
      "AssetManager.GetAssetManager():GetLuaScript('Player.lua').Script == nil",
  });
  // Vector2 is a class known to Lua as well, so this shows that the link checks the type and not
  // merely that it is given an object.
  EXPECT_NE(ErrorOf(lua, "made.Script = Vector2.new(1, 2)"), "");
  // Unknown fields are refused, so a misspelt name fails and does not quietly add a field.
  EXPECT_NE(ErrorOf(lua, "made.Other = 1"), "");

  // The asset that Lua looks up is the one the fixture holds, so the link set here is visible
  // through script.
  lua.RunString("AssetManager.GetAssetManager():GetLuaScript('Player.lua').Script = component");
  EXPECT_EQ(script->Script, component);
  // The link is a shared pointer, so leaving it set would keep the component alive as long as the
  // asset.
  script->Script.reset();
  lua.RunString("made = nil component = nil");
}

}  // namespace
