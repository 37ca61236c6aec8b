/*
 * Draws textures into the scene window, upright or turned, and reports whether the mouse is over
 * them. Upright images are placed as ImGui items through the cursor. Turned ones are built as four
 * screen corners and passed to Quad, which adds them to the window's draw list. Without a texture
 * id nothing is drawn, but the mouse test still answers.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "EditorImage.h"
#include "EditorSceneWindow.h"

namespace VorrelEditor {

namespace {

constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;

ImVec2 Add(ImVec2 a, ImVec2 b) { return ImVec2(a.x + b.x, a.y + b.y); }

// Counter-clockwise as seen on screen, where y grows downwards.
ImVec2 Turn(ImVec2 v, float degrees) {
  // (1, 0) turned by 90 gives (0, -1), straight up on screen.
  const float c = std::cos(degrees * DegreesToRadians);
  const float s = std::sin(degrees * DegreesToRadians);
  return ImVec2(v.x * c + v.y * s, -v.x * s + v.y * c);
}

bool MouseWithin(ImVec2 min, ImVec2 max) {
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  return mouse.x >= min.x && mouse.x <= max.x && mouse.y >= min.y && mouse.y <= max.y;
}

// One textured quad on the window's draw list (UVs from the (-,-) corner round), and whether the
// mouse lies in the upright box around it.
bool Quad(const EditorSceneWindow::Texture& texture, const std::array<ImVec2, 4>& corners) {
  ImTextureID id = nullptr;
  if (TextureIdOf(texture, id)) {
    ImGui::GetWindowDrawList()->AddImageQuad(id, corners[0], corners[1], corners[2], corners[3], ImVec2(0.0f, 0.0f),
                                             ImVec2(1.0f, 0.0f), ImVec2(1.0f, 1.0f), ImVec2(0.0f, 1.0f),
                                             IM_COL32_WHITE);
  }
  // A 64-pixel square turned by 45 degrees has a box about 90.5 wide, so the mouse also counts as
  // inside in the empty corners.
  ImVec2 min = corners[0];
  ImVec2 max = corners[0];
  for (const ImVec2& corner : corners) {
    min = ImVec2(std::min(min.x, corner.x), std::min(min.y, corner.y));
    max = ImVec2(std::max(max.x, corner.x), std::max(max.y, corner.y));
  }
  return MouseWithin(min, max);
}

// Corners around (0, 0), so turning them pivots on the image's middle. Their order must match the
// UVs in Quad, or the texture would be twisted.
std::array<ImVec2, 4> HalfCorners(ImVec2 size) {
  const float x = size.x / 2.0f;
  const float y = size.y / 2.0f;
  return {ImVec2(-x, -y), ImVec2(x, -y), ImVec2(x, y), ImVec2(-x, y)};
}

}  // namespace

bool EditorSceneWindow::ImageCentred(const Texture& texture, ImVec2 centre, ImVec2 size) {
  ImGui::SetCursorPos(ImVec2(centre.x - size.x / 2.0f, centre.y - size.y / 2.0f));
  // Read before Image, which moves the cursor on.
  const ImVec2 min = ImGui::GetCursorScreenPos();
  ImTextureID id = nullptr;
  if (TextureIdOf(texture, id)) {
    ImGui::Image(id, size, ImVec2(0.0f, 0.0f), ImVec2(1.0f, 1.0f), ImVec4(1.0f, 1.0f, 1.0f, 1.0f),
                 ImVec4(0.0f, 0.0f, 0.0f, 0.0f));
  }
  return MouseWithin(min, Add(min, size));
}

bool EditorSceneWindow::ImageRotated(const Texture& texture, ImVec2 centre, ImVec2 size, float angle) {
  // The draw list works in screen coordinates, while centre is relative to the window.
  const ImVec2 origin = Add(ImGui::GetWindowPos(), centre);
  std::array<ImVec2, 4> corners = HalfCorners(size);
  for (ImVec2& corner : corners) corner = Add(origin, Turn(corner, angle));
  return Quad(texture, corners);
}

bool EditorSceneWindow::ImageRotatedAbout(const Texture& texture, ImVec2 offset, ImVec2 size, float angle,
                                          ImVec2 pivot) {
  const ImVec2 origin = Add(ImGui::GetWindowPos(), pivot);
  std::array<ImVec2, 4> corners = HalfCorners(size);
  // The offset is added before the turn, so the image circles the pivot as it turns: offset (64,
  // 0) at 90 degrees lands 64 pixels above it.
  for (ImVec2& corner : corners) corner = Add(origin, Turn(Add(offset, corner), angle));
  return Quad(texture, corners);
}

}  // namespace VorrelEditor
