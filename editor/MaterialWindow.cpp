/*
 * Creates and edits materials through a set of working fields. The mode row picks between a new
 * material built from a shader and an existing one copied in by Load; both modes share
 * DrawMaterialFields for input and ApplyFields for output. Edits stay in the fields until a save
 * button writes them to a material and its file. A null shader in create mode, or a null material
 * in edit mode, means nothing is chosen and hides the inputs.
 */
#include "MaterialWindow.h"

#include <imgui.h>

#include <memory>
#include <utility>

#include "AssetPickers.h"
#include "AssetWindowFrame.h"
#include "EditorImage.h"
#include "EditorWidgets.h"
#include "PictureFit.h"
#include "assets/AssetManager.h"
#include "graphics/Material.h"
#include "graphics/Shader.h"
#include "graphics/Texture.h"

namespace VorrelEditor {

using namespace VorrelEngine;

namespace {

constexpr float ModeWidth = 0.35f;
constexpr float ModeSpacing = 60.0f;

// Each picker in an id scope of its own: they share the "Textures" popup id and an empty
// picker's button label, which would otherwise tie them together.
void ScopedTexturePicker(const char* label, std::shared_ptr<Texture>& texture) {
  ImGui::PushID(label);
  TexturePicker(label, texture);
  ImGui::PopID();
}

}  // namespace

MaterialWindow::MaterialWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX,
                               float relativeY, int order)
    : EditorWindow(std::move(name), relativeWidth, relativeHeight, relativeX, relativeY, order),
      assetManager(AssetManager::GetAssetManager()) {}

MaterialWindow::~MaterialWindow() = default;

MaterialWindow::Fields& MaterialWindow::GetFields() { return fields; }

void MaterialWindow::LoadSelected(const std::shared_ptr<Material>& material) {
  // A null material leaves the mode and the fields as they were.
  if (!material) return;
  fields.mode = EditMode;
  Load(material);
}

void MaterialWindow::Load(const std::shared_ptr<Material>& material) {
  fields.material = material;
  // "Brick.json" becomes "Brick". Without ".json" in the name, find returns npos and substr keeps
  // the whole name.
  fields.materialName = material->name.substr(0, material->name.find(".json"));
  fields.materialPath = material->path;
  fields.shader = material->GetShader();
  fields.diffuseMap = material->GetDiffuse();
  fields.specularMap = material->GetSpecular();
  fields.normalMap = material->GetNormal();
  fields.colour = material->colour;
  fields.shininess = material->shininess;
}

void MaterialWindow::Draw() {
  if (!layout.open) return;
  // DrawPreview measures the current ImGui window, so it has to run before BeginSettingsPane moves
  // on to the settings.
  const AssetPanes panes = BeginAssetWindow(layout, "Material Window", "Material Preview");
  DrawPreview();
  BeginSettingsPane(panes, "Material Settings");
  DrawModeRow();
  if (fields.mode == CreateMode) {
    DrawCreateMode();
  } else {
    DrawEditMode();
  }
  EndAssetWindow();
}

void MaterialWindow::DrawPreview() {
  // The preview is the diffuse map alone, so without one there is nothing to draw.
  if ((!fields.shader && !fields.material) || !fields.diffuseMap) return;
  const ImVec2 area(0.9f * ImGui::GetWindowWidth(), 0.9f * ImGui::GetWindowHeight());
  ImGui::Image(ToTextureId(fields.diffuseMap->GetId()), FitPicture(fields.diffuseMap->GetAspectRatio(), area));
}

void MaterialWindow::SwitchMode(int newMode) {
  fields.mode = newMode;
  // Dropping the shader and material returns both modes to their unchosen state. Name, path,
  // colour and shininess may stay, since the next choice of a shader or material overwrites them.
  fields.shader.reset();
  fields.diffuseMap.reset();
  fields.specularMap.reset();
  fields.normalMap.reset();
  fields.material.reset();
}

void MaterialWindow::DrawModeRow() {
  const int clicked = ModeRow(fields.mode, "Create Material", "Edit Material", ModeWidth, ModeSpacing);
  // A negative result means that no mode button was clicked.
  if (clicked >= 0) SwitchMode(clicked);
}

void MaterialWindow::DrawMaterialFields() {
  ScopedTexturePicker("Diffuse", fields.diffuseMap);
  ScopedTexturePicker("Specular", fields.specularMap);
  ScopedTexturePicker("Normal", fields.normalMap);
  // ColorEdit4 writes four floats starting at r, so the colour's components must lie next to each
  // other in memory.
  ImGui::ColorEdit4("Colour", &fields.colour.r, ImGuiColorEditFlags_AlphaPreview);
  InputFloat3Decimals("Shininess", fields.shininess);
  InputTextString("Material Name", fields.materialName);
  InputTextString("Material Path", fields.materialPath);
}

// The shader is not set here: create mode passes it to the constructor and edit mode calls
// SetShader first.
void MaterialWindow::ApplyFields(Material& material) const {
  material.SetDiffuse(fields.diffuseMap);
  material.SetSpecular(fields.specularMap);
  material.SetNormal(fields.normalMap);
  material.colour = fields.colour;
  material.shininess = fields.shininess;
}

void MaterialWindow::DrawCreateMode() {
  ImGui::TextUnformatted(fields.shader ? fields.shader->name.c_str() : "None Selected");
  ImGui::SameLine();
  if (ImGui::Button("Select Shader")) ImGui::OpenPopup("Shader Selection");
  if (ImGui::BeginPopup("Shader Selection")) {
    for (const auto& [name, shader] : assetManager->GetShaders()) {
      if (!ImGui::Button(name.c_str())) continue;
      // Only the first choice resets the fields. Changing to another shader afterwards keeps the
      // maps, colour and name entered so far.
      if (!fields.shader) {
        // A new material starts from nothing.
        fields.materialName = "NewMaterial";
        fields.materialPath = "Resources/Materials/";
        fields.diffuseMap.reset();
        fields.specularMap.reset();
        fields.normalMap.reset();
        fields.colour = Colour(1.0f, 1.0f, 1.0f, 1.0f);
        fields.shininess = 0.0f;
      }
      fields.shader = shader;
      ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
  }
  if (!fields.shader) return;
  DrawMaterialFields();
  if (ImGui::Button("Save Material")) {
    // The null maps and zero shininess are placeholders that ApplyFields replaces on the next
    // line.
    auto material = std::make_shared<Material>(fields.shader, nullptr, nullptr, nullptr, 0.0f);
    ApplyFields(*material);
    assetManager->SaveAssetToFile(material, fields.materialName, fields.materialPath);
    // Hides the inputs and makes the next shader choice start from the defaults again.
    fields.shader.reset();
  }
}

void MaterialWindow::DrawEditMode() {
  ImGui::TextUnformatted(fields.material ? fields.material->name.c_str() : "None Selected");
  ImGui::SameLine();
  if (ImGui::Button("Select Material")) ImGui::OpenPopup("Material Selection");
  if (ImGui::BeginPopup("Material Selection")) {
    for (const auto& [name, material] : assetManager->GetMaterials()) {
      // The button comes first in the test so that a null entry is still drawn; clicking it does
      // nothing.
      if (ImGui::Button(name.c_str()) && material) {
        Load(material);
        ImGui::CloseCurrentPopup();
      }
    }
    ImGui::EndPopup();
  }
  if (!fields.material) return;
  // Changes only the working field; the material keeps its shader until it is saved.
  ShaderPicker("Shader", fields.shader);
  DrawMaterialFields();
  if (ImGui::Button("Save Material")) {
    // The loaded material is changed in place, so whoever shares it gets the edits too, not only
    // the file.
    const std::shared_ptr<Material> material = fields.material;
    material->SetShader(fields.shader);
    ApplyFields(*material);
    assetManager->SaveAssetToFile(material, fields.materialName, fields.materialPath);
    // Ends the edit: the inputs disappear until a material is selected again. The shader field
    // stays set, so the preview remains if both it and the diffuse map are present.
    fields.material.reset();
  }
}

}  // namespace VorrelEditor
