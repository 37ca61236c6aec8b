#pragma once
#include <memory>

namespace VorrelEngine {
class AudioClip;
class Font;
class Shader;
class Sprite;
class Texture;
}  // namespace VorrelEngine

namespace VorrelEditor {

// Asset choosers: a button showing the chosen asset's name (or "None") that opens a popup listing
// every loaded asset of the kind in name order, with an entry that clears the choice first. The
// sprite, texture and audio-clip pickers also take an asset name dropped from the file explorer;
// a name no loaded asset has leaves the choice as it was.

// "No Sprite" chooses the asset manager's invalid sprite, not an empty pointer.
void SpritePicker(const char* label, std::shared_ptr<VorrelEngine::Sprite>& sprite);
// Its popup "Shaders" is one for every shader picker of an ImGui id scope.
void ShaderPicker(const char* label, std::shared_ptr<VorrelEngine::Shader>& shader);
// Its popup "Textures" is one for every texture picker of an ImGui id scope.
void TexturePicker(const char* label, std::shared_ptr<VorrelEngine::Texture>& texture);
void AudioClipPicker(const char* label, std::shared_ptr<VorrelEngine::AudioClip>& clip);
// Its popup "Fonts" is one for every font picker of an ImGui id scope.
void FontPicker(const char* label, std::shared_ptr<VorrelEngine::Font>& font);

}  // namespace VorrelEditor
