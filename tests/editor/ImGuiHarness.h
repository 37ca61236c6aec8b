#pragma once
#include <imgui.h>
#include <imgui_internal.h>

#include <string>

// A Dear ImGui context of the test's own, without GL: every frame draws one full-size window
// "Harness" and the caller's widgets in it; input is fed between frames. A press and its release
// go in separate frames, as they do from the window's messages.
class ImGuiHarness {
public:
  ImGuiHarness() {
    previous = ImGui::GetCurrentContext();
    context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(800.0f, 600.0f);
    io.DeltaTime = 1.0f / 60.0f;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    io.KeyMap[ImGuiKey_Enter] = 13;
    io.KeyMap[ImGuiKey_Backspace] = 8;
    io.KeyMap[ImGuiKey_A] = 'A';
  }
  ~ImGuiHarness() {
    ImGui::DestroyContext(context);
    ImGui::SetCurrentContext(previous);
  }
  ImGuiHarness(const ImGuiHarness&) = delete;
  ImGuiHarness& operator=(const ImGuiHarness&) = delete;

  // One frame; `draw` runs inside the window. Where the first widget starts is kept in `origin`.
  template <typename Draw>
  void Frame(Draw draw) {
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(800.0f, 600.0f));
    ImGui::Begin("Harness", nullptr, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize);
    origin = ImGui::GetCursorScreenPos();
    draw();
    ImGui::End();
    ImGui::Render();
  }

  // One frame with no window of the harness's own: `draw` begins its own windows.
  template <typename Draw>
  void BareFrame(Draw draw) {
    ImGui::NewFrame();
    draw();
    ImGui::Render();
  }

  // Moves the mouse down the column at `x`, a frame per step, until the item `id` is hovered;
  // leaves the mouse there. Finds an item whose place depends on the layout of many others.
  template <typename Frame>
  bool Hover(ImGuiID id, float x, Frame frame) {
    ImGuiIO& io = ImGui::GetIO();
    for (float y = 0.0f; y < io.DisplaySize.y; y += 3.0f) {
      io.MousePos = ImVec2(x, y);
      frame();
      if (context->HoveredId == id) return true;
    }
    return false;
  }

  // Presses at `at` in one frame and releases in the next.
  template <typename Draw>
  void Click(ImVec2 at, Draw draw, int button = 0) {
    ClickThrough(at, [&] { Frame(draw); }, button);
  }
  // The same with frames of the caller's own (BareFrame, say).
  template <typename OneFrame>
  void ClickThrough(ImVec2 at, OneFrame frame, int button = 0) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = at;
    io.MouseDown[button] = true;
    frame();
    io.MouseDown[button] = false;
    frame();
  }

  // Gives the keyboard to the item `focusOffset` items further on (number fields select all their
  // text), then types `text` into it. Counting starts after the item keyboard navigation last
  // settled on, so this suits a few widgets alone; ClickAndType reaches one inside a panel.
  template <typename Draw>
  void Type(int focusOffset, const std::string& text, Draw draw) {
    Frame([&] {
      ImGui::SetKeyboardFocusHere(focusOffset);
      draw();
    });
    Frame(draw);
    for (char c : text) ImGui::GetIO().AddInputCharacter(static_cast<unsigned char>(c));
    Frame(draw);
    Frame(draw);
  }

  // Clicks into a text or number field (a number field selects all its text) and types `text`.
  template <typename Draw>
  void ClickAndType(ImVec2 at, const std::string& text, Draw draw) {
    Click(at, draw);
    for (char c : text) ImGui::GetIO().AddInputCharacter(static_cast<unsigned char>(c));
    Frame(draw);
    Frame(draw);
  }

  // Inside the top-most open popup's item `index`, items `step` apart (a button row by default).
  ImVec2 PopupItem(int index, float step = 0.0f) const {
    const ImGuiContext& g = *context;
    if (g.OpenPopupStack.empty() || !g.OpenPopupStack.back().Window) return ImVec2(-100.0f, -100.0f);
    const ImGuiWindow* popup = g.OpenPopupStack.back().Window;
    const ImGuiStyle& style = g.Style;
    if (step <= 0.0f) step = ImGui::GetFrameHeight() + style.ItemSpacing.y;
    return ImVec2(popup->Pos.x + popup->WindowPadding.x + 4.0f,
                  popup->Pos.y + popup->WindowPadding.y + 4.0f + step * static_cast<float>(index));
  }
  bool PopupOpen() const { return !context->OpenPopupStack.empty(); }
  // The first widget's inside, a few pixels from its corner.
  ImVec2 First() const { return ImVec2(origin.x + 4.0f, origin.y + 4.0f); }

  ImGuiContext* context = nullptr;
  ImVec2 origin;

private:
  ImGuiContext* previous = nullptr;
};
