#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "EditorWindow.h"

namespace VorrelEngine {
class AssetManager;
class Scene;
}  // namespace VorrelEngine

namespace VorrelEditor {

// Lists the scenes of the build order and writes the loaded level as a scene file at a chosen
// build index, moving the scenes at and above it up by one; or moves a picked scene. Build
// indices 0 (the built-in "Default") and 9999 (kept outside the build order) are never listed,
// counted or moved.
class SceneWindow : public EditorWindow {
public:
  using SceneMap = std::map<std::uint64_t, std::shared_ptr<VorrelEngine::Scene>>;

  SceneWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX, float relativeY,
              int order);
  ~SceneWindow() override;
  void Draw() override;

  enum Mode { CreateMode = 0, EditMode = 1 };
  static constexpr std::uint64_t DefaultIndex = 0;
  static constexpr std::uint64_t OutsideBuildOrder = 9999;

  struct Fields {
    // The scene picked in edit mode.
    std::shared_ptr<VorrelEngine::Scene> selectedScene;
    std::string sceneName = "NewScene";
    std::string scenePath = "Resources/Scene/";
    std::uint64_t buildIndex = 0;
    int mode = CreateMode;
  };
  // The fields as the window's widgets edit them.
  Fields& GetFields();

  // The highest listed index of the map (0 when none).
  static std::uint64_t HighestListed(const SceneMap& scenes);
  // Above `highest` becomes highest + 1, then 0 becomes 1.
  static std::uint64_t ClampIndex(std::uint64_t index, std::uint64_t highest);
  // From the highest index down to, not including, the entry at buildIndex - 1 (every entry
  // when there is none): each listed scene moves up one index, in the map and in its file.
  static void MakeRoom(SceneMap& scenes, std::uint64_t buildIndex);

  // "Save Scene": in create mode the loaded level becomes a new scene at the build index; in
  // edit mode the picked scene takes the fields' name, folder and index. False when nothing
  // was written.
  bool SaveScene();

private:
  // Ends early when an entry is picked; returns the highest index listed.
  std::uint64_t DrawSceneList(float width);
  void DrawModeRow(float width, std::uint64_t highest);
  bool SaveNewScene();
  bool MovePickedScene();
  // The registered scene other than `except` whose file the fields name, or none.
  std::pair<std::uint64_t, std::shared_ptr<VorrelEngine::Scene>> SceneAtTarget(
      const std::shared_ptr<VorrelEngine::Scene>& except) const;
  std::string TargetFileName() const;

  std::shared_ptr<VorrelEngine::AssetManager> assetManager;
  Fields fields;
};

}  // namespace VorrelEditor
