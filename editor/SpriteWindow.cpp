#include "SpriteWindow.h"

#include <imgui.h>

#include <utility>

#include "assets/AssetManager.h"
#include "graphics/Sprite.h"
#include "graphics/Texture.h"

namespace VorrelEditor {

using namespace VorrelEngine;

struct SpriteWindow::Impl {
  std::shared_ptr<AssetManager> assetManager = AssetManager::GetAssetManager();
  Fields fields;
};

SpriteWindow::SpriteWindow(std::string name, float relativeWidth, float relativeHeight, float relativeX,
                           float relativeY, int order)
    : EditorWindow(std::move(name), relativeWidth, relativeHeight, relativeX, relativeY, order),
      impl(std::make_unique<Impl>()) {
  impl->fields.gridTexture = impl->assetManager->GetTexture("Box.dds");
}

SpriteWindow::~SpriteWindow() = default;

const SpriteWindow::Fields& SpriteWindow::GetFields() const { return impl->fields; }

void SpriteWindow::EditSprite(const std::shared_ptr<Sprite>& sprite) {
  Fields& f = impl->fields;
  f.mode = EditMode;
  if (sprite) {
    f.sprite = sprite;
    f.rows = static_cast<int>(sprite->rows);
    f.columns = static_cast<int>(sprite->columns);
    f.fileName = sprite->name.substr(0, sprite->name.find(".json"));
    f.folder = sprite->path;
    f.texture = sprite->texture;
  }
  layout.open = layout.wasOpen = true;
}

ImVec2 SpriteWindow::FitPicture(float ratio, ImVec2 area) {
  const float a = area.x;
  const float b = area.y;
  if (a > b) return ratio * b > a ? ImVec2(a, a / ratio) : ImVec2(ratio * b, b);
  return a / ratio > b ? ImVec2(ratio * b, b) : ImVec2(a, a / ratio);
}

void SpriteWindow::Draw() {}

}  // namespace VorrelEditor
