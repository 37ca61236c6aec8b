#pragma once
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EditorImage.h"
#include "EditorManager.h"
#include "EditorWindow.h"
#include "ImGuiInput.h"
#include "assets/AssetManager.h"
#include "graphics/GLResource.h"
#include "graphics/Texture.h"
#include "object/GameObjectManager.h"
#include "platform/Controller.h"
#include "platform/GLContext.h"
#include "platform/Window.h"
#include "support/TestSupport.h"
#include "utilities/Debug.h"

namespace EditorTests {

// Editor windows drawn frame by frame in this test's own process (each test runs in a fresh
// one): a hidden window with its GL context for the textures the asset manager loads, a fresh
// working folder that the asset manager scans, and the editor's ImGui context fed directly.
// Buttons are pressed the way keyboard navigation activates them (by id, at the next frame);
// the mouse is moved and pressed through ImGui's own input. Each frame's text, as ImGui drew it,
// is captured through ImGui's log.
class WindowTestBed : public ::testing::Test {
protected:
  void SetUp() override {
    VorrelEngine::Debug::ClearHistories();
    Platform::IsControllerConnected(0);  // before the GL driver; see GLTest
    window = Platform::CreateWindow("Kethra", 1280, 720);
    ASSERT_NE(window, nullptr) << "needs a display (run under xvfb-run)";
    std::string failure;
    context = Platform::CreateGLContext(window, &failure);
    ASSERT_NE(context, nullptr) << failure;
    ASSERT_TRUE(Platform::InitialiseGLFunctions(&failure)) << failure;
    VorrelEngine::Texture::SetFlipImagesOnLoad(true);
    here.emplace(dir.Path());
    editor = VorrelEditor::EditorManager::GetEditorManager();
    ImGui::SetCurrentContext(editor->GetContext());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1280.0f, 720.0f);
    io.DeltaTime = 1.0f / 60.0f;
    VorrelEditor::ImGuiInput::SetKeyMap(io);
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    io.ClipboardUserData = &captured;
    // A window that drew nothing still hands over the log's closing line end.
    io.SetClipboardTextFn = [](void* into, const char* text) {
      if (std::string(text) != "\n") *static_cast<std::string*>(into) += text;
    };
  }

  void TearDown() override {
    if (context) {
      editor->GetWindows().clear();
      VorrelEngine::AssetManager::GetAssetManager()->Uninitialise();
      VorrelEngine::GLResource::ReleaseAll();
      Platform::DeleteGLContext(context);
    }
    Platform::DestroyWindow(window);
    here.reset();
  }

  // A folder of the shipped Resources ("Textures", "Shaders") copied into the working folder.
  void CopyShipped(const char* kind) {
    const char* assets = std::getenv("VORREL_ASSETS");
    ASSERT_NE(assets, nullptr);
    const std::filesystem::path from = std::filesystem::path(assets) / "Resources" / kind;
    std::filesystem::create_directories(dir.Path() / "Resources" / kind);
    std::filesystem::copy(from, dir.Path() / "Resources" / kind, std::filesystem::copy_options::recursive);
  }
  void CopyShippedTextures() { CopyShipped("Textures"); }
  void Scan() { VorrelEngine::AssetManager::GetAssetManager()->Initialise(); }

  template <typename W, typename... Args>
  std::shared_ptr<W> Add(Args&&... args) {
    auto made = std::make_shared<W>(std::forward<Args>(args)...);
    made->LayOut(ImGui::GetIO().DisplaySize);
    editor->GetWindows().push_back(made);
    return made;
  }

  // One frame of every added window; the text it drew, one line per drawn row. ImGui's log
  // ends with each top-level window (and popup), handing what it caught to the clipboard hook.
  std::string Frame() {
    ImGui::NewFrame();
    captured.clear();
    for (const std::shared_ptr<VorrelEditor::EditorWindow>& shown : editor->GetWindows()) {
      ImGui::LogToClipboard();
      shown->Draw();
      ImGui::LogFinish();
    }
    const std::string text = captured;
    ImGui::Render();
    ImGuiIO& io = ImGui::GetIO();
    for (ImWchar& c : io.InputQueueCharacters) c = 0;
    return text;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  // The window whose name is `name` or, for a child window, begins with `name` + "_".
  static ImGuiWindow* Find(const std::string& name) {
    for (ImGuiWindow* found : GImGui->Windows) {
      const std::string own = found->Name;
      if (own == name || own.rfind(name + "_", 0) == 0) return found;
    }
    return nullptr;
  }
  // A popup opened from `owner` under `id`.
  static ImGuiWindow* FindPopup(ImGuiWindow* owner, const char* id) {
    char name[20];
    ImFormatString(name, sizeof name, "##Popup_%08x", owner->GetID(id));
    return ImGui::FindWindowByName(name);
  }
  // Activates the item at the next frame, as keyboard navigation does.
  static void Press(ImGuiWindow* in, const char* label) {
    ASSERT_NE(in, nullptr) << label;
    ImGui::ActivateItem(in->GetID(label));
  }
  // Puts the keyboard into a text or number field at the next frame, its text selected, the
  // way keyboard navigation enters one; then types `text`.
  void TypeInto(ImGuiID field, const char* text) {
    GImGui->NavInputSource = ImGuiInputSource_Keyboard;
    ImGui::ActivateItem(field);
    Frame();
    for (const char* c = text; *c; ++c) ImGui::GetIO().AddInputCharacter(static_cast<unsigned int>(*c));
    Frame();
  }
  // Presses and draws the frame in which the press lands.
  std::string Click(ImGuiWindow* in, const char* label) {
    Press(in, label);
    return Frame();
  }

  void MouseTo(ImVec2 position) { ImGui::GetIO().MousePos = position; }
  void Mouse(int button, bool down) { ImGui::GetIO().MouseDown[button] = down; }
  // A press in one frame and its release in the next.
  void ClickAt(ImVec2 position, int button = 0) {
    MouseTo(position);
    Frame();
    Mouse(button, true);
    Frame();
    Mouse(button, false);
    Frame();
  }

  TestSupport::TempDir dir;
  std::optional<TestSupport::ScopedWorkingDir> here;
  Platform::WindowHandle window = nullptr;
  Platform::GLContextHandle context = nullptr;
  std::shared_ptr<VorrelEditor::EditorManager> editor;
  std::string captured;
};

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace EditorTests
