#pragma once
#include <array>
#include <memory>
#include <vector>

#include "EditorManager.h"
#include "ImGuiRenderer.h"

struct ImGuiContext;

namespace VorrelEngine {
class Shader;
}

namespace VorrelEditor {

// The editor manager's own state, shared by the files its work is split into.
struct EditorManager::Impl {
  ImGuiContext* context = nullptr;
  std::shared_ptr<VorrelEngine::GameObjectManager> gameObjectManager;
  std::shared_ptr<VorrelEngine::Window> window;
  std::array<bool, 5> mouseDown{};
  ImGuiRenderer renderer;
  std::shared_ptr<VorrelEngine::Shader> gridShader;
  std::vector<std::shared_ptr<EditorWindow>> windows;
  bool initialised = false;
};

// Makes the editor's context current for the call, so no other context takes its input.
void MakeCurrent(ImGuiContext* context);

}  // namespace VorrelEditor
