#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/Asset.h"
#include "assets/AssetKindHelpers.h"
#include "assets/AssetManager.h"
#include "assets/Folder.h"
#include "support/TestSupport.h"
#include "utilities/Debug.h"
#include "utilities/JsonTokenHandler.h"

namespace AssetTests {

using namespace VorrelEngine;

// Stands in for the asset classes that are not part of this suite: records what the manager
// did with it. Its reader takes "Name", "Rows" and "Columns" and refuses every other key.
class TestAsset : public Asset {
public:
  explicit TestAsset(std::string kindName, std::string file = "") : kind(std::move(kindName)), fullPath(std::move(file)) {}

  bool Serialize(Json::Writer& writer) override {
    Json::WriteKey(writer, "Type");
    Json::WriteString(writer, kind);
    Json::WriteKey(writer, "Name");
    Json::WriteString(writer, name);
    return serializeResult;
  }

  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override {
    if (!handler.IsType("Key")) {
      return false;
    }
    seenKeys.push_back(handler.text);
    if (handler.IsKey("Name")) {
      return Json::ReadAsString(reader, stream, handler, name);
    }
    if (handler.IsKey("Rows")) {
      return Json::ReadAsInt(reader, stream, handler, rows);
    }
    if (handler.IsKey("Columns")) {
      return Json::ReadAsInt(reader, stream, handler, columns);
    }
    return false;
  }

  std::string kind;
  std::string fullPath;
  std::vector<std::string> seenKeys;
  int rows = 0;
  int columns = 0;
  bool finished = false;
  bool serializeResult = true;
  ShaderSourceFiles stages;
};

class TestAssetB : public TestAsset {
public:
  using TestAsset::TestAsset;
};

// A non-null handle of an asset class this suite does not build (Texture, Sprite): never
// dereferenced, only compared.
template <typename T>
std::shared_ptr<T> OpaqueHandle() {
  auto owner = std::make_shared<int>(0);
  return std::shared_ptr<T>(owner, reinterpret_cast<T*>(owner.get()));
}
inline std::shared_ptr<Texture> OpaqueTexture() { return OpaqueHandle<Texture>(); }

// A temporary working directory with a manager whose registry holds only the kinds a test
// registers, plus test kinds kept in the bed's own maps.
class AssetTestBed : public ::testing::Test {
protected:
  AssetTestBed() : workingDir_(dir.Path()) {
    Debug::ClearHistories();
    manager.GetKindRegistry() = AssetKindRegistry();
  }
  ~AssetTestBed() override { manager.Uninitialise(); }

  AssetKinds::MapAccess<TestAsset> Map(AssetMap<TestAsset>& map) {
    return [&map](AssetManager&) -> AssetMap<TestAsset>& { return map; };
  }

  // Texture kinds store in the manager's own texture map (so their own entry is their icon
  // slot, and "File.dds" feeds the file icon) and keep the test asset beside it.
  void RegisterTextureKinds() {
    for (auto type : {AssetFileType::Texture, AssetFileType::DdsTexture}) {
      const std::string kindName = type == AssetFileType::Texture ? "image" : "dds";
      FileAssetKind kind;
      kind.isStored = [](AssetManager& m, const std::string& name) { return m.GetTextures().count(name) != 0; };
      kind.make = [kindName](const AssetFile& file) { return std::make_shared<TestAsset>(kindName, file.fullPath); };
      kind.store = [this](AssetManager& m, const std::shared_ptr<Asset>& asset, const std::string& name) {
        textures[name] = std::static_pointer_cast<TestAsset>(asset);
        auto& entry = m.GetTextures()[name];
        entry = OpaqueTexture();
        return &entry;
      };
      manager.GetKindRegistry().RegisterFileKind(type, kind);
    }
  }

  void RegisterFileKind(AssetFileType type, const std::string& kindName, AssetMap<TestAsset>& map,
                        bool audioIcon = false) {
    std::function<TextureSlot*(AssetManager&, std::shared_ptr<TestAsset>&)> icon;
    if (audioIcon) {
      icon = [](AssetManager& m, std::shared_ptr<TestAsset>&) { return &m.GetAudioFileIcon(); };
    }
    manager.GetKindRegistry().RegisterFileKind(
        type, AssetKinds::FileKind<TestAsset>(
                  Map(map), [kindName](const AssetFile& file) { return std::make_shared<TestAsset>(kindName, file.fullPath); },
                  icon));
  }

  void RegisterJsonKind(const std::string& type, int pass, AssetMap<TestAsset>& map) {
    manager.GetKindRegistry().RegisterJsonKind(
        type, AssetKinds::JsonKind<TestAsset>(
                  pass, type, Map(map),
                  [this, type, pass] {
                    events.push_back("read " + type + " in pass " + std::to_string(pass));
                    return std::make_shared<TestAsset>(type);
                  },
                  {}, [](TestAsset& asset) { asset.finished = true; }));
  }

  // Saving and deletion handlers for the test assets of one kind name (the test kinds share a class).
  StoredAssetHandlers StoredTestKind(const std::string& kindName, AssetMap<TestAsset>& map) {
    StoredAssetHandlers handlers;
    auto ofKind = [kindName](const std::shared_ptr<Asset>& asset) {
      auto test = std::dynamic_pointer_cast<TestAsset>(asset);
      return test && test->kind == kindName ? test : nullptr;
    };
    handlers.save = [ofKind, &map](AssetManager&, const std::shared_ptr<Asset>& asset, TextureSlot*&) {
      auto test = ofKind(asset);
      if (test) {
        map[test->name] = test;
      }
      return test != nullptr;
    };
    handlers.erase = [ofKind, &map](AssetManager&, const std::shared_ptr<Asset>& asset) {
      if (!ofKind(asset)) {
        return false;
      }
      map.erase(asset->name);
      return true;
    };
    return handlers;
  }

  void RegisterShaderKind() {
    ShaderAssetKind kind;
    kind.make = [](const ShaderSourceFiles& files) {
      auto shader = std::make_shared<TestAsset>(files.geometryPath.empty() ? "two-stage" : "three-stage");
      shader->stages = files;
      return shader;
    };
    kind.store = [this](AssetManager&, const std::shared_ptr<Asset>& asset, const std::string& name) {
      shaders[name] = std::static_pointer_cast<TestAsset>(asset);
    };
    manager.GetKindRegistry().RegisterShaderKind(kind);
  }

  void Write(const std::string& relative, const std::string& content = "") const { dir.Write(relative, content); }
  std::string Full(const std::string& relative) const { return manager.GetRootPath() + "/" + relative; }

  static bool Logged(const std::vector<std::string>& history, const std::string& line) {
    return std::find(history.begin(), history.end(), line) != history.end();
  }
  static bool LoggedSystem(const std::string& line) { return Logged(Debug::GetSystemHistory(), line); }
  static bool LoggedError(const std::string& prefix) {
    const auto& history = Debug::GetErrorHistory();
    return std::any_of(history.begin(), history.end(),
                       [&](const std::string& line) { return line.rfind("[SYSTEM_ERROR] " + prefix, 0) == 0; });
  }

  // The folder filed under `name`: a top-level key, or a top-level key followed by a sub-folder name.
  std::shared_ptr<Folder> FindFolder(const std::string& fullName) {
    for (auto& [key, top] : manager.GetFolders()) {
      if (key == fullName) {
        return top;
      }
      for (auto& sub : top->subFolders) {
        if (key + sub->name == fullName) {
          return sub;
        }
      }
    }
    return nullptr;
  }

  TestSupport::TempDir dir;
  AssetManager manager;
  AssetMap<TestAsset> textures, audioClips, fonts, shaders, sprites, animations, prefabs, materials, scenes;
  std::vector<std::string> events;

private:
  TestSupport::ScopedWorkingDir workingDir_;
};

}  // namespace AssetTests
