/*
 * Draws the editor's buttons for choosing a shared asset. Each public picker supplies its asset
 * map, its ImGui ids and the value that stands for no choice, and the Pick template does the rest:
 * it shows the current name, takes a dropped one where allowed, and lists the map in a popup. The
 * choice is written straight to the caller's pointer.
 */
#include "AssetPickers.h"

#include <imgui.h>

#include <string>

#include "EditorWidgets.h"
#include "assets/AssetManager.h"
#include "audio/AudioClip.h"
#include "graphics/Shader.h"
#include "graphics/Sprite.h"
#include "graphics/Texture.h"
#include "graphics/text/Font.h"

namespace VorrelEditor {

namespace {

using VorrelEngine::AssetManager;
using VorrelEngine::AssetMap;

// The shape every picker shares. `emptyId` is the button's id when nothing is chosen (it shows
// as "None"); `dropType` is empty for pickers without a drop target; list entries are labelled
// with their key followed by `entrySuffix`.
struct PickerShape {
  std::string emptyId;
  std::string popupId;
  const char* clearText;
  const char* dropType;
  std::string entrySuffix;
};

// `hasName` must be true only when `chosen` is not null, as the name is then read through it.
// `cleared` is what the clear button stores.
template <typename T>
void Pick(const char* label, std::shared_ptr<T>& chosen, const std::shared_ptr<T>& cleared, bool hasName,
          AssetMap<T>& assets, const PickerShape& shape) {
  const std::string text = hasName ? chosen->name : shape.emptyId;
  if (ImGui::Button(text.c_str())) ImGui::OpenPopup(shape.popupId.c_str());
  // ImGui attaches a drop target to the item drawn last, so this has to come right after the
  // button and before the label. A null dropType skips it.
  if (shape.dropType && ImGui::BeginDragDropTarget()) {
    std::string dropped;
    if (AcceptDroppedName(shape.dropType, dropped)) {
      // Unknown names are ignored and the present choice stays.
      const auto entry = assets.find(dropped);
      if (entry != assets.end()) chosen = entry->second;
    }
    ImGui::EndDragDropTarget();
    // While a matching drag is over the button, the label and the popup are left out for that
    // frame.
    return;
  }
  ImGui::SameLine();
  ImGui::Text("%s", label);
  if (!ImGui::BeginPopup(shape.popupId.c_str())) return;
  if (ImGui::Button(shape.clearText)) {
    chosen = cleared;
    ImGui::CloseCurrentPopup();
  }
  for (const auto& [key, asset] : assets) {
    if (ImGui::Button((key + shape.entrySuffix).c_str())) {
      chosen = asset;
      ImGui::CloseCurrentPopup();
    }
  }
  ImGui::EndPopup();
}

// An asset with an empty name counts as nothing chosen, since its button would have no text.
template <typename T>
bool Named(const std::shared_ptr<T>& asset) {
  return asset && !asset->name.empty();
}

}  // namespace

void SpritePicker(const char* label, std::shared_ptr<VorrelEngine::Sprite>& sprite) {
  const auto assets = AssetManager::GetAssetManager();
  const auto invalid = assets->GetInvalidSprite();
  const std::string suffix = std::string("##") + label;
  // Clearing stores the invalid sprite instead of null, and that sprite is shown as "None". The
  // label is part of the ids, so several sprite pickers can stand in one window.
  Pick(label, sprite, invalid, Named(sprite) && sprite != invalid, assets->GetSprites(),
       {"None##Sprites" + std::string(label), "Sprites##" + std::string(label), "No Sprite", "Sprite", suffix});
}

void ShaderPicker(const char* label, std::shared_ptr<VorrelEngine::Shader>& shader) {
  const auto assets = AssetManager::GetAssetManager();
  // Clearing leaves a null pointer here. The ids do not contain the label, so two shader pickers
  // in the same ImGui id scope would share them.
  Pick(label, shader, {}, Named(shader), assets->GetShaders(),
       {"None##Shaders", "Shaders", "No Shader", nullptr, ""});
}

void TexturePicker(const char* label, std::shared_ptr<VorrelEngine::Texture>& texture) {
  const auto assets = AssetManager::GetAssetManager();
  Pick(label, texture, {}, Named(texture), assets->GetTextures(),
       {"None##Textures", "Textures", "No Texture", "Texture", ""});
}

void AudioClipPicker(const char* label, std::shared_ptr<VorrelEngine::AudioClip>& clip) {
  const auto assets = AssetManager::GetAssetManager();
  // Puts the label into the entries' ids as well, while ImGui shows only the key before "##".
  const std::string suffix = std::string("##") + label;
  Pick(label, clip, {}, Named(clip), assets->GetAudioClips(),
       {"None##AudioClips" + std::string(label), "AudioClips##" + std::string(label), "No AudioClip", "AudioClip",
        suffix});
}

void FontPicker(const char* label, std::shared_ptr<VorrelEngine::Font>& font) {
  const auto assets = AssetManager::GetAssetManager();
  Pick(label, font, {}, Named(font), assets->GetFonts(), {"None##Fonts", "Fonts", "No Font", nullptr, ""});
}

}  // namespace VorrelEditor
