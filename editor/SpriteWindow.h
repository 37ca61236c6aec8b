#pragma once
#include <memory>
#include <string>

#include "EditorWindow.h"

namespace VorrelEngine {
class Sprite;
class Texture;
}  // namespace VorrelEngine

namespace VorrelEditor {

// Creates a sprite sheet from a texture cut into rows and columns, or edits a loaded one,
// previewing the texture with its frame grid, and writes it as a JSON asset.
class SpriteWindow : public EditorWindow {
public:
  SpriteWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX, float relativeY,
               int order);
  ~SpriteWindow() override;
  void Draw() override;

  enum Mode { CreateMode = 0, EditMode = 1 };

  // Edit mode with the sprite in the fields, and the window opened.
  void EditSprite(const std::shared_ptr<VorrelEngine::Sprite>& sprite);

  struct Fields {
    std::shared_ptr<VorrelEngine::Texture> texture;
    // In edit mode, the sprite being edited.
    std::shared_ptr<VorrelEngine::Sprite> sprite;
    std::string fileName;
    std::string folder;
    // "Box.dds", looked up once when the window is made.
    std::shared_ptr<VorrelEngine::Texture> gridTexture;
    int mode = CreateMode;
    int rows = 0;
    int columns = 0;
  };
  // The fields as the window's widgets edit them.
  Fields& GetFields();

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace VorrelEditor
