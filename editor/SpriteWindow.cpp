/*
 * Draws a two-pane window that builds or edits a sprite sheet. The widgets share one set of
 * fields: the preview reads them, the mode row decides which half of the settings is drawn, and
 * both halves save through the asset manager. A new sprite is made only at the moment of saving,
 * whereas an edited one is the loaded object itself. After a save the picked item is dropped,
 * which hides the settings until another is picked.
 */
#include "SpriteWindow.h"

#include <imgui.h>

#include <cstdint>
#include <utility>

#include "AssetPickers.h"
#include "AssetWindowFrame.h"
#include "EditorImage.h"
#include "EditorWidgets.h"
#include "PictureFit.h"
#include "assets/AssetManager.h"
#include "graphics/Sprite.h"
#include "graphics/Texture.h"

namespace VorrelEditor {

using namespace VorrelEngine;

struct SpriteWindow::Impl {
  std::shared_ptr<AssetManager> assetManager = AssetManager::GetAssetManager();
  Fields fields;

  // Fills the fields from a loaded sprite, which must not be null. The name is cut at ".json", so
  // "Hero.json" shows as "Hero"; without that text find gives npos and the whole name stays.
  void Choose(const std::shared_ptr<Sprite>& sprite) {
    fields.sprite = sprite;
    fields.rows = static_cast<int>(sprite->rows);
    fields.columns = static_cast<int>(sprite->columns);
    fields.fileName = sprite->name.substr(0, sprite->name.find(".json"));
    fields.folder = sprite->path;
    fields.texture = sprite->texture;
  }
  // The picture fits 0.9 of the pane each way.
  void DrawPreview(ImVec2 pane);
  void DrawModeRow();
  void DrawCounts();
  void DrawCreateMode();
  void DrawEditMode();
};

SpriteWindow::SpriteWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX,
                           float relativeY, int order)
    : EditorWindow(std::move(name), relativeWidth, relativeHeight, relativeX, relativeY, order),
      impl(std::make_unique<Impl>()) {
  impl->fields.gridTexture = impl->assetManager->GetTexture("Box.dds");
}

SpriteWindow::~SpriteWindow() = default;

SpriteWindow::Fields& SpriteWindow::GetFields() { return impl->fields; }

void SpriteWindow::EditSprite(const std::shared_ptr<Sprite>& sprite) {
  impl->fields.mode = EditMode;
  // A null sprite only switches the mode and opens the window; the other fields keep what they
  // held.
  if (sprite) impl->Choose(sprite);
  layout.open = layout.wasOpen = true;
}

namespace {

constexpr float ModeWidth = 0.225f;
constexpr float ModeSpacing = 30.0f;
constexpr float CountWidth = 64.0f;
constexpr ImGuiWindowFlags ListFlags =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;

}  // namespace

void SpriteWindow::Draw() {
  if (!layout.open) return;
  const AssetPanes panes = BeginAssetWindow(layout, "Sprite Window", "Sprite Preview");
  // Drawn before the settings, so an edit made there reaches the preview on the next frame.
  impl->DrawPreview(panes.pane);
  BeginSettingsPane(panes, "Sprite Settings");
  // Comes before the branch, so a click shows the other mode's controls in the same frame.
  impl->DrawModeRow();
  if (impl->fields.mode == CreateMode) {
    impl->DrawCreateMode();
  } else {
    impl->DrawEditMode();
  }
  EndAssetWindow();
}

void SpriteWindow::Impl::DrawPreview(ImVec2 pane) {
  // The texture in the fields wins over the sprite's own, so one that is picked but not yet saved
  // is already previewed.
  const std::shared_ptr<Texture> picture = fields.texture ? fields.texture : fields.sprite ? fields.sprite->texture : nullptr;
  if (!picture) return;
  const ImVec2 area(0.9f * pane.x, 0.9f * pane.y);
  const ImVec2 size = FitPicture(picture->GetAspectRatio(), area);
  // Read before the image is submitted, since that moves the cursor and the grid must start at the
  // same corner.
  const ImVec2 corner = ImGui::GetCursorScreenPos();
  ImGui::Image(ToTextureId(picture->GetId()), size);
  if (fields.gridTexture) {
    // The box repeats once per frame cell: its texture wraps.
    ImGui::GetWindowDrawList()->AddImage(
        ToTextureId(fields.gridTexture->GetId()), corner, ImVec2(corner.x + size.x, corner.y + size.y), ImVec2(0.0f, 0.0f),
        ImVec2(static_cast<float>(fields.columns), static_cast<float>(fields.rows)));
  }
}

void SpriteWindow::Impl::DrawModeRow() {
  const int clicked = ModeRow(fields.mode, "Create Sprite", "Edit Sprite", ModeWidth, ModeSpacing);
  if (clicked < 0) return;
  fields.mode = clicked;
  // Neither pick carries over to the newly chosen mode; counts, name and folder stay as they were.
  fields.texture.reset();
  fields.sprite.reset();
}

void SpriteWindow::Impl::DrawCounts() {
  ImGui::PushItemWidth(CountWidth);
  ImGui::InputInt("Rows", &fields.rows, 1, 100);
  ImGui::SameLine();
  ImGui::InputInt("Columns", &fields.columns, 1, 100);
  ImGui::PopItemWidth();
  // Negative input is raised to 0 before the callers cast to unsigned, where -1 would become
  // 4294967295.
  if (fields.rows < 0) fields.rows = 0;
  if (fields.columns < 0) fields.columns = 0;
}

void SpriteWindow::Impl::DrawCreateMode() {
  ImGui::TextUnformatted(fields.texture ? fields.texture->name.c_str() : "None Selected");
  ImGui::SameLine();
  if (ImGui::Button("Select Texture")) ImGui::OpenPopup("Texture Selection");
  if (ImGui::BeginPopup("Texture Selection", ListFlags)) {
    for (const auto& [name, texture] : assetManager->GetTextures()) {
      if (!ImGui::Button(name.c_str())) continue;
      // Defaults are set only on the first pick, so swapping one texture for another keeps the
      // counts and names already typed.
      if (!fields.texture) {
        fields.rows = 1;
        fields.columns = 1;
        fields.fileName = "NewSprite";
        fields.folder = "Resources/Sprites/";
      }
      fields.texture = texture;
      ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
  }
  if (!fields.texture) return;
  DrawCounts();
  InputTextString("Sprite Name", fields.fileName);
  InputTextString("Sprite Path", fields.folder);
  if (ImGui::Button("Save Sprite")) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = fields.texture;
    sprite->SetRowsColumns(static_cast<std::uint32_t>(fields.rows), static_cast<std::uint32_t>(fields.columns), true);
    assetManager->SaveAssetToFile(sprite, fields.fileName, fields.folder);
    // With no texture held, the next pick counts as a first one and sets the defaults again.
    fields.texture.reset();
  }
}

void SpriteWindow::Impl::DrawEditMode() {
  ImGui::TextUnformatted(fields.sprite ? fields.sprite->name.c_str() : "None Selected");
  ImGui::SameLine();
  if (ImGui::Button("Select Sprite")) ImGui::OpenPopup("Sprite Selection");
  if (ImGui::BeginPopup("Sprite Selection", ListFlags)) {
    for (const auto& [name, sprite] : assetManager->GetSprites()) {
      // An entry without a sprite still gets its button, but pressing it does nothing, as Choose
      // reads through the pointer.
      if (ImGui::Button(name.c_str()) && sprite) {
        Choose(sprite);
        ImGui::CloseCurrentPopup();
      }
    }
    ImGui::EndPopup();
  }
  if (!fields.sprite) return;
  TexturePicker("Sprite Texture", fields.texture);
  DrawCounts();
  // The sprite in memory takes the counts at once; only the texture waits for the save.
  fields.sprite->SetRowsColumns(static_cast<std::uint32_t>(fields.rows), static_cast<std::uint32_t>(fields.columns),
                                false);
  InputTextString("Sprite Name", fields.fileName);
  InputTextString("Sprite Path", fields.folder);
  if (ImGui::Button("Save Sprite")) {
    fields.sprite->texture = fields.texture;
    assetManager->SaveAssetToFile(fields.sprite, fields.fileName, fields.folder);
    fields.sprite.reset();
  }
}

}  // namespace VorrelEditor
