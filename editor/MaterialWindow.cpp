#include "MaterialWindow.h"

#include <imgui.h>

#include <utility>

#include "assets/AssetManager.h"
#include "graphics/Material.h"
#include "graphics/Shader.h"
#include "graphics/Texture.h"

namespace VorrelEditor {

using namespace VorrelEngine;

MaterialWindow::MaterialWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX,
                               float relativeY, int order)
    : EditorWindow(std::move(name), relativeWidth, relativeHeight, relativeX, relativeY, order),
      assetManager(AssetManager::GetAssetManager()) {}

MaterialWindow::~MaterialWindow() = default;

const MaterialWindow::Fields& MaterialWindow::GetFields() const { return fields; }

void MaterialWindow::LoadSelected(const std::shared_ptr<Material>& material) {
  if (!material) return;
  fields.mode = EditMode;
  Load(material);
}

void MaterialWindow::Load(const std::shared_ptr<Material>& material) {
  fields.material = material;
  fields.materialName = material->name.substr(0, material->name.find(".json"));
  fields.materialPath = material->path;
  fields.shader = material->GetShader();
  fields.diffuseMap = material->GetDiffuse();
  fields.specularMap = material->GetSpecular();
  fields.normalMap = material->GetNormal();
  fields.colour = material->colour;
  fields.shininess = material->shininess;
}

void MaterialWindow::Draw() {}

}  // namespace VorrelEditor
