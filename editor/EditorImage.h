#pragma once
#include <imgui.h>

#include <memory>

namespace VorrelEngine {
class Texture;
}

namespace VorrelEditor {

// The ImGui handle of a GL texture name.
ImTextureID ToTextureId(unsigned int glTexture);
// A loaded texture's handle; a missing one (an icon whose file was not found) has none, and its
// image is not drawn.
bool TextureIdOf(const std::shared_ptr<VorrelEngine::Texture>& texture, ImTextureID& id);
// Looked up by file name among the loaded textures; empty when the file is missing.
std::shared_ptr<VorrelEngine::Texture> FindEditorTexture(const char* fileName);

}  // namespace VorrelEditor
