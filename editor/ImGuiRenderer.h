#pragma once
#include <imgui.h>

#include <cstdint>
#include <memory>

#include "graphics/GLResource.h"

namespace VorrelEngine {
class Shader;
class Texture;
}  // namespace VorrelEngine

namespace VorrelEditor {

// Draws Dear ImGui's output with the editor's own shader: every frame's vertices and 16-bit
// indices go into two long-lived buffers, each command clipped by the scissor box. It sets no
// blend, depth or cull state; the frame leaves blending on. Graphics shut-down deletes its
// buffers with the other GL names while the context still exists.
class ImGuiRenderer : public VorrelEngine::GLResource {
public:
  ImGuiRenderer();
  ~ImGuiRenderer() override;

  // Takes the shader's "projection" uniform and its "inPos", "inUV" and "inColor" attributes
  // and makes the two buffers.
  void Create(std::shared_ptr<VorrelEngine::Shader> shader);
  // The font atlas as an RGBA texture, whose GL name becomes the atlas's texture id.
  void CreateFontTexture(ImGuiIO& io);
  // Draws nothing for a display without area or a shader that did not build. Leaves the
  // viewport and scissor box as they were and the scissor test off; the program, the buffers
  // and the texture stay bound.
  void RenderDrawData(ImDrawData* drawData);
  // Deletes the two buffers; safe to call again.
  void DeleteBuffers();

  const std::shared_ptr<VorrelEngine::Shader>& GetShader() const { return editorShader; }
  const std::shared_ptr<VorrelEngine::Texture>& GetFontTexture() const { return fontTexture; }
  std::uint32_t GetVertexBuffer() const { return vertexBuffer; }
  std::uint32_t GetIndexBuffer() const { return indexBuffer; }

protected:
  void ReleaseGL() override { DeleteBuffers(); }

private:
  std::shared_ptr<VorrelEngine::Shader> editorShader;
  std::shared_ptr<VorrelEngine::Texture> fontTexture;
  std::uint32_t vertexBuffer = 0;
  std::uint32_t indexBuffer = 0;
  int texLocation = -1;
  int projectionLocation = -1;
  int posAttribute = -1;
  int uvAttribute = -1;
  int colourAttribute = -1;
};

}  // namespace VorrelEditor
