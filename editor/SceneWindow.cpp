/*
 * Lists the scenes by build index and creates, renames, moves or renumbers them together with
 * their files. Draw fills the fields from the list and the mode row, clamps the index and passes a
 * click to SaveScene, which picks SaveNewScene or MovePickedScene by mode. Both first refuse a
 * target file that belongs to another scene, then write, and only after a successful write change
 * the scene map. MakeRoom shifts the scenes in the way, so an index holds one scene and the files
 * carry the new numbers.
 */
#include "SceneWindow.h"

#include <imgui.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "EditorWidgets.h"
#include "assets/AssetManager.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "utilities/Debug.h"

namespace VorrelEditor {

using namespace VorrelEngine;

namespace {

constexpr float BackgroundAlpha = 32.0f;
constexpr float ModeWidth = 0.35f;
constexpr float ModeSpacing = 60.0f;
constexpr float IndexColumn = 0.94f;
constexpr float ListWidth = 0.98f;
constexpr float ListHeight = 0.5f;

// Two reserved indices stay in the map but are neither shown nor renumbered.
bool Listed(std::uint64_t index) {
  return index != SceneWindow::DefaultIndex && index != SceneWindow::OutsideBuildOrder;
}

// "Level.json" becomes "Level"; without the extension find gives npos and the whole name is kept.
std::string Label(const Scene& scene) { return scene.name.substr(0, scene.name.find(".json")); }

// Compares the spelling only, without reading the disk: "a/./b.json" equals "a/b.json", but links
// are not followed.
bool SameFile(const std::string& a, const std::string& b) {
  return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

}  // namespace

SceneWindow::SceneWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX,
                         float relativeY, int order)
    : EditorWindow(std::move(name), relativeWidth, relativeHeight, relativeX, relativeY, order),
      assetManager(AssetManager::GetAssetManager()) {}

SceneWindow::~SceneWindow() = default;

SceneWindow::Fields& SceneWindow::GetFields() { return fields; }

// The map runs in ascending order, so the last entry that passes is the highest. Empty pointers do
// not count, and without listed scenes the result is 0.
std::uint64_t SceneWindow::HighestListed(const SceneMap& scenes) {
  std::uint64_t highest = 0;
  for (const auto& entry : scenes) {
    if (Listed(entry.first) && entry.second) highest = entry.first;
  }
  return highest;
}

// Keeps the index between 1 and one past the highest, which means appending. With a highest of 3,
// 7 becomes 4, 0 becomes 1 and 2 stays.
std::uint64_t SceneWindow::ClampIndex(std::uint64_t index, std::uint64_t highest) {
  if (index > highest) index = highest + 1;
  if (index == 0) index = 1;
  return index;
}

// Frees buildIndex by moving the scenes from there upwards one place. For scenes 1, 2, 3 and index
// 2, scene 3 goes to 4, then 2 goes to 3, and the walk stops at 1.
void SceneWindow::MakeRoom(SceneMap& scenes, std::uint64_t buildIndex) {
  std::vector<std::uint64_t> indices;
  // The keys are copied first because the loop erases and inserts entries. They run from the
  // highest down, so the place above is already free when a scene moves into it.
  for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) indices.push_back(it->first);
  const bool hasStop = buildIndex >= 1 && scenes.count(buildIndex - 1) != 0;
  for (std::uint64_t index : indices) {
    if (hasStop && index == buildIndex - 1) break;
    if (!Listed(index)) continue;
    std::shared_ptr<Scene> scene = scenes[index];
    // The old entry goes, so no scene stays registered under two indices.
    scenes.erase(index);
    scenes[index + 1] = scene;
    if (scene) scene->RewriteFile(scene->name, scene->path, index + 1);
  }
}

void SceneWindow::Draw() {
  if (!layout.open) return;
  if (layout.size.x != 0.0f || layout.size.y != 0.0f) ImGui::SetNextWindowSize(layout.size, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(BackgroundAlpha);
  ImGui::Begin("Scene Window", &layout.open);
  const float width = ImGui::GetWindowWidth();
  const float height = ImGui::GetWindowHeight();
  ImGui::TextUnformatted("All Scenes");
  ImGui::BeginChild("All Scenes Child", ImVec2(ListWidth * width, ListHeight * height), true);
  const std::uint64_t highest = DrawSceneList(width);
  ImGui::EndChild();
  ImGui::TextUnformatted("Settings");
  DrawModeRow(width, highest);
  // In edit mode the fields stay hidden until a scene is picked.
  if (fields.mode == CreateMode || fields.selectedScene) {
    InputTextString("Scene Name", fields.sceneName);
    InputTextString("Scene Path", fields.scenePath);
    InputIntField("Build Index", fields.buildIndex);
    // Clamped before the button is handled, so SaveScene works with an index in range.
    fields.buildIndex = ClampIndex(fields.buildIndex, highest);
    if (ImGui::Button("Save Scene")) SaveScene();
  }
  ImGui::End();
}

std::uint64_t SceneWindow::DrawSceneList(float width) {
  std::uint64_t highest = 0;
  const SceneMap& scenes = SceneManager::GetSceneManager()->GetScenes();
  for (const auto& [index, scene] : scenes) {
    if (!Listed(index) || !scene) continue;
    highest = index;
    const std::string label = Label(*scene);
    const std::string indexText = std::to_string(index);
    if (fields.mode == EditMode) {
      // Two scenes may share a name in different folders.
      ImGui::PushID(static_cast<int>(index));
      const bool clicked = ImGui::Selectable(label.c_str(), scene == fields.selectedScene);
      ImGui::PopID();
      if (clicked) {
        fields.selectedScene = scene;
        fields.sceneName = label;
        fields.scenePath = scene->path;
        fields.buildIndex = index;
        // Ends the list for this frame. The returned highest is then the picked index, so
        // ClampIndex does not lower it.
        break;
      }
    } else {
      ImGui::TextUnformatted(label.c_str());
    }
    ImGui::SameLine(IndexColumn * ListWidth * width);
    ImGui::TextUnformatted(indexText.c_str());
  }
  return highest;
}

void SceneWindow::DrawModeRow(float width, std::uint64_t highest) {
  const ImVec2 size(ModeWidth * width, 0.0f);
  // Reacts only to a change of mode; clicking the active mode again keeps what was typed.
  if (ImGui::Selectable("Create Scene", fields.mode == CreateMode, 0, size) && fields.mode == EditMode) {
    fields.mode = CreateMode;
    fields.selectedScene.reset();
    fields.sceneName = "NewScene";
    fields.scenePath = "Resources/Scene/";
    // One past the highest, so by default a new scene pushes no other aside.
    fields.buildIndex = highest + 1;
  }
  ImGui::SameLine(0.0f, ModeSpacing);
  if (ImGui::Selectable("Edit Scene", fields.mode == EditMode, 0, size) && fields.mode == CreateMode) {
    fields.mode = EditMode;
    fields.selectedScene.reset();
  }
}

std::string SceneWindow::TargetFileName() const {
  return fields.sceneName.find(".json") == std::string::npos ? fields.sceneName + ".json" : fields.sceneName;
}

// Finds a scene other than the excepted one that already uses the target file. Path and name are
// joined as they are, so the path needs its trailing slash. Callers test the pointer, not the
// index, which is 0 when nothing is found.
std::pair<std::uint64_t, std::shared_ptr<Scene>> SceneWindow::SceneAtTarget(const std::shared_ptr<Scene>& except) const {
  const std::string target = fields.scenePath + TargetFileName();
  for (const auto& [index, scene] : SceneManager::GetSceneManager()->GetScenes()) {
    if (scene && scene != except && !scene->name.empty() && SameFile(scene->path + scene->name, target)) {
      return {index, scene};
    }
  }
  return {0, nullptr};
}

bool SceneWindow::SaveScene() { return fields.mode == EditMode ? MovePickedScene() : SaveNewScene(); }

bool SceneWindow::SaveNewScene() {
  std::shared_ptr<SceneManager> sceneManager = SceneManager::GetSceneManager();
  // The loaded scene's file takes the loaded objects, which are its content; any other
  // scene's file would lose its objects to them and be registered twice.
  const auto [takenIndex, taken] = SceneAtTarget(sceneManager->GetCurrentScene());
  if (taken) {
    Debug::Log(System_Error, "Scene Error: ", fields.scenePath + TargetFileName(),
               " is the file of the scene at build index ", takenIndex, "; nothing is written");
    return false;
  }
  auto scene = std::make_shared<Scene>(fields.buildIndex, "");
  // A scene without a file must not be entered, nor others renumbered around it.
  if (!assetManager->SaveAssetToFile(scene, fields.sceneName, fields.scenePath)) return false;
  SceneMap& scenes = sceneManager->GetScenes();
  // Appending after scene 3 asks for index 4: the walk meets 3 and stops, so nothing is
  // renumbered.
  MakeRoom(scenes, fields.buildIndex);
  scenes[fields.buildIndex] = scene;
  return true;
}

bool SceneWindow::MovePickedScene() {
  const std::shared_ptr<Scene> scene = fields.selectedScene;
  if (!scene) return false;
  std::shared_ptr<SceneManager> sceneManager = SceneManager::GetSceneManager();
  const auto [takenIndex, taken] = SceneAtTarget(scene);
  if (taken) {
    Debug::Log(System_Error, "Scene Error: ", fields.scenePath + TargetFileName(),
               " is the file of the scene at build index ", takenIndex, "; nothing is written");
    return false;
  }
  // Kept for the rollback below, since writing can change the scene's name, path and index.
  const std::string oldName = scene->name;
  const std::string oldPath = scene->path;
  const std::uint64_t oldIndex = scene->GetBuildIndex();
  const std::string fileName = TargetFileName();
  // True for a new name or a new folder. A change of index alone leaves the file and its
  // registrations in place.
  const bool renamed = !SameFile(oldPath + oldName, fields.scenePath + fileName);
  auto& byName = assetManager->GetScenes();
  if (renamed) {
    assetManager->RemoveFromFolder(scene);
    // This map is keyed by name without the folder, so the entry may belong to another scene of
    // the same name; it goes only when it holds this one.
    if (byName.count(oldName) != 0 && byName[oldName] == scene) byName.erase(oldName);
  }
  bool written = false;
  if (scene == sceneManager->GetCurrentScene()) {
    // The loaded scene's content is what is loaded.
    scene->SetBuildIndex(fields.buildIndex);
    written = assetManager->SaveAssetToFile(scene, fields.sceneName, fields.scenePath);
    // The old file goes only once the new one is written, and only when the two differ; otherwise
    // this would delete the file just saved. With the error code, a failed removal does not throw.
    if (written && renamed) {
      std::error_code ec;
      std::filesystem::remove(oldPath + oldName, ec);
    }
  } else {
    written = scene->RewriteFile(fileName, fields.scenePath, fields.buildIndex);
    if (written) {
      byName[scene->name] = scene;
      assetManager->RegisterInFolder(scene, &assetManager->GetFileIcon(), "/" + scene->path);
    }
  }
  if (!written) {
    scene->name = oldName;
    scene->path = oldPath;
    scene->SetBuildIndex(oldIndex);
    // The registrations were taken out only for a rename, so only then are they put back.
    if (renamed) {
      byName[oldName] = scene;
      assetManager->RegisterInFolder(scene, &assetManager->GetFileIcon(), "/" + oldPath);
    }
    return false;
  }
  SceneMap& scenes = sceneManager->GetScenes();
  // Searched by pointer, and removed before MakeRoom, which would otherwise shift the scene's old
  // entry along with the others and leave it in the map twice.
  for (auto it = scenes.begin(); it != scenes.end(); ++it) {
    if (it->second == scene) {
      scenes.erase(it);
      break;
    }
  }
  // A free index needs no shifting. Moving scene 3 to 1 among 1, 2, 3 first removes 3, then 2 goes
  // to 3 and 1 to 2, and the moved scene takes 1.
  if (scenes.count(fields.buildIndex) != 0) MakeRoom(scenes, fields.buildIndex);
  scenes[fields.buildIndex] = scene;
  return true;
}

}  // namespace VorrelEditor
