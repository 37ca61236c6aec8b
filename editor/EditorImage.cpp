#include "EditorImage.h"

#include <cstdint>

#include "assets/AssetManager.h"
#include "graphics/Texture.h"

namespace VorrelEditor {

ImTextureID ToTextureId(unsigned int glTexture) {
  return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(glTexture));
}

bool TextureIdOf(const std::shared_ptr<VorrelEngine::Texture>& texture, ImTextureID& id) {
  if (!texture) return false;
  id = ToTextureId(texture->GetId());
  return true;
}

std::shared_ptr<VorrelEngine::Texture> FindEditorTexture(const char* fileName) {
  return VorrelEngine::AssetManager::GetAssetManager()->GetTexture(fileName);
}

}  // namespace VorrelEditor
