#pragma once
#include <memory>
#include <string>

#include "EditorWindow.h"
#include "math/Colour.h"

namespace VorrelEngine {
class AssetManager;
class Material;
class Shader;
class Texture;
}  // namespace VorrelEngine

namespace VorrelEditor {

// Creates a material from a shader, or edits a loaded one, and writes it as a JSON asset.
class MaterialWindow : public EditorWindow {
public:
  MaterialWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX, float relativeY,
                 int order);
  ~MaterialWindow() override;
  void Draw() override;

  enum Mode { CreateMode = 0, EditMode = 1 };

  // Edit mode with the material in the fields; nothing for an empty pointer.
  void LoadSelected(const std::shared_ptr<VorrelEngine::Material>& material);

  // The fields, for the windows that open this one and for tests.
  struct Fields {
    std::shared_ptr<VorrelEngine::Texture> diffuseMap;
    std::shared_ptr<VorrelEngine::Texture> specularMap;
    std::shared_ptr<VorrelEngine::Texture> normalMap;
    // In create mode, while empty, no shader has been chosen yet.
    std::shared_ptr<VorrelEngine::Shader> shader;
    // In edit mode, the material being edited.
    std::shared_ptr<VorrelEngine::Material> material;
    std::string materialName;
    std::string materialPath;
    int mode = CreateMode;
    VorrelEngine::Colour colour;
    float shininess = 0.0f;
  };
  // The fields as the window's widgets edit them.
  Fields& GetFields();

private:
  void DrawPreview();
  void DrawModeRow();
  void DrawCreateMode();
  void DrawEditMode();
  void DrawMaterialFields();
  // The maps, colour and shininess of the fields into the material.
  void ApplyFields(VorrelEngine::Material& material) const;
  void Load(const std::shared_ptr<VorrelEngine::Material>& material);
  void SwitchMode(int newMode);

  std::shared_ptr<VorrelEngine::AssetManager> assetManager;
  Fields fields;
};

}  // namespace VorrelEditor
