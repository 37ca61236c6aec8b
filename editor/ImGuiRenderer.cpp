/*
 * Uploads ImGui's draw lists to OpenGL and issues their draw calls. Create looks up the shader's
 * locations and makes the buffers, and CreateFontTexture gives the atlas a texture id; both come
 * before the first RenderDrawData. That call sets up the projection and vertex layout once, then
 * refills the same two buffers for each draw list and walks its commands. Texture ids travel
 * through ImGui as pointer-sized integers that hold GL names.
 */
#include "ImGuiRenderer.h"

#include <GL/glew.h>

#include <array>
#include <cstddef>

#include "graphics/Shader.h"
#include "graphics/Texture.h"

namespace VorrelEditor {

namespace {

// PointAttribute uses sizeof(ImDrawVert) as the stride and the draw call passes GL_UNSIGNED_SHORT,
// so a differently configured ImGui has to fail here at compile time.
static_assert(sizeof(ImDrawVert) == 20, "position at 0, UV at 8, colour at 16");
static_assert(sizeof(ImDrawIdx) == 2, "indices are drawn as 16-bit");

// Column-major orthographic projection of the display rectangle, y growing downwards.
std::array<float, 16> DisplayProjection(const ImVec2& position, const ImVec2& size) {
  const float l = position.x;
  const float r = position.x + size.x;
  const float t = position.y;
  const float b = position.y + size.y;
  // For a display at (0, 0) of 800 by 600, x scales by 2/800 and shifts by -1, so 0 maps to -1 and
  // 800 to 1. The y scale is 2/-600 with a shift of 1, so 0 maps to 1 (the top) and 600 to -1.
  return {2.0f / (r - l), 0.0f, 0.0f, 0.0f,
          0.0f, 2.0f / (t - b), 0.0f, 0.0f,
          0.0f, 0.0f, -1.0f, 0.0f,
          (r + l) / (l - r), (t + b) / (b - t), 0.0f, 1.0f};
}

void PointAttribute(int location, GLint count, GLenum type, GLboolean normalised, std::size_t offset) {
  // GL reports -1 for an attribute the linked program does not use; cast to unsigned it would be
  // an invalid index.
  if (location < 0) return;
  glEnableVertexAttribArray(static_cast<GLuint>(location));
  glVertexAttribPointer(static_cast<GLuint>(location), count, type, normalised, sizeof(ImDrawVert),
                        reinterpret_cast<const void*>(offset));
}

}  // namespace

ImGuiRenderer::ImGuiRenderer() = default;

ImGuiRenderer::~ImGuiRenderer() { DeleteBuffers(); }

void ImGuiRenderer::Create(std::shared_ptr<VorrelEngine::Shader> shader) {
  editorShader = std::move(shader);
  // A null shader leaves the old locations in place, which does no harm because RenderDrawData
  // returns early without a shader.
  if (editorShader) {
    const GLuint program = editorShader->GetProgramId();
    texLocation = glGetUniformLocation(program, "tex");
    projectionLocation = glGetUniformLocation(program, "projection");
    posAttribute = glGetAttribLocation(program, "inPos");
    uvAttribute = glGetAttribLocation(program, "inUV");
    colourAttribute = glGetAttribLocation(program, "inColor");
  }
  // Releases the names of an earlier call, so Create can run again without leaking buffers.
  DeleteBuffers();
  glGenBuffers(1, &vertexBuffer);
  glGenBuffers(1, &indexBuffer);
}

void ImGuiRenderer::CreateFontTexture(ImGuiIO& io) {
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  fontTexture = VorrelEngine::Texture::CreateFromPixels(pixels, width, height);
  // The GL name is widened to pointer size here, and RenderDrawData reverses the cast when it
  // binds a command's texture.
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(fontTexture->GetId())));
}

void ImGuiRenderer::DeleteBuffers() {
  if (vertexBuffer != 0) glDeleteBuffers(1, &vertexBuffer);
  if (indexBuffer != 0) glDeleteBuffers(1, &indexBuffer);
  // With the names at zero, a destructor that runs after ReleaseGL makes no GL call, which matters
  // once the context is gone.
  vertexBuffer = 0;
  indexBuffer = 0;
}

void ImGuiRenderer::RenderDrawData(ImDrawData* drawData) {
  if (!drawData) return;
  // A display of 800 by 600 at scale 2 gives a viewport of 1600 by 1200. The projection keeps the
  // unscaled size because vertices are in display units.
  const int framebufferWidth = static_cast<int>(drawData->DisplaySize.x * drawData->FramebufferScale.x);
  const int framebufferHeight = static_cast<int>(drawData->DisplaySize.y * drawData->FramebufferScale.y);
  if (framebufferWidth <= 0 || framebufferHeight <= 0) return;
  if (!editorShader || !editorShader->IsCompiled()) return;
  // Changes the draw data in place, so rendering the same data a second time would scale its clip
  // rectangles again.
  drawData->ScaleClipRects(drawData->FramebufferScale);

  GLint savedScissor[4];
  GLint savedViewport[4];
  glGetIntegerv(GL_SCISSOR_BOX, savedScissor);
  glGetIntegerv(GL_VIEWPORT, savedViewport);
  glEnable(GL_SCISSOR_TEST);
  glViewport(0, 0, framebufferWidth, framebufferHeight);

  const std::array<float, 16> projection = DisplayProjection(drawData->DisplayPos, drawData->DisplaySize);
  editorShader->Use();
  const GLuint program = editorShader->GetProgramId();
  texLocation = glGetUniformLocation(program, "tex");
  if (texLocation != -1) glUniform1i(texLocation, 0);
  if (projectionLocation != -1) glUniformMatrix4fv(projectionLocation, 1, GL_FALSE, projection.data());
  // The GLEW pointer is null where sampler objects are unsupported. Unbinding the sampler lets the
  // texture's own filter settings apply.
  if (glBindSampler) glBindSampler(0, 0);

  GLuint vertexArray = 0;
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  // glVertexAttribPointer records the buffer bound at that moment, so this bind has to come before
  // the three attributes.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  PointAttribute(posAttribute, 2, GL_FLOAT, GL_FALSE, offsetof(ImDrawVert, pos));
  PointAttribute(uvAttribute, 2, GL_FLOAT, GL_FALSE, offsetof(ImDrawVert, uv));
  // Normalised, so colour bytes 0 to 255 reach the shader as 0.0 to 1.0.
  PointAttribute(colourAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(ImDrawVert, col));

  const ImVec2 origin = drawData->DisplayPos;
  for (int n = 0; n < drawData->CmdListsCount; ++n) {
    const ImDrawList* list = drawData->CmdLists[n];
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * sizeof(ImDrawVert),
                 list->VtxBuffer.Data, GL_STREAM_DRAW);
    // This binding belongs to the vertex array, so it must be made while that array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size) * sizeof(ImDrawIdx),
                 list->IdxBuffer.Data, GL_STREAM_DRAW);
    std::size_t indexOffset = 0;
    for (const ImDrawCmd& command : list->CmdBuffer) {
      if (command.UserCallback) {
        // The reset marker is not a function; this renderer's state needs no reset anyway.
        if (command.UserCallback != ImDrawCallback_ResetRenderState) command.UserCallback(list, &command);
      } else {
        const float x1 = command.ClipRect.x - origin.x;
        const float y1 = command.ClipRect.y - origin.y;
        const float x2 = command.ClipRect.z - origin.x;
        const float y2 = command.ClipRect.w - origin.y;
        if (x1 < framebufferWidth && y1 < framebufferHeight && x2 >= 0.0f && y2 >= 0.0f) {
          // GL measures the scissor box from the bottom edge. With a framebuffer height of 600, a
          // clip from y 100 to 250 becomes a box at 600 - 250 = 350 with height 150.
          glScissor(static_cast<GLint>(x1), static_cast<GLint>(framebufferHeight - y2), static_cast<GLsizei>(x2 - x1),
                    static_cast<GLsizei>(y2 - y1));
          glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(command.TextureId)));
          // The offset is in bytes: after 300 earlier indices it is 600.
          glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), GL_UNSIGNED_SHORT,
                         reinterpret_cast<const void*>(indexOffset * sizeof(ImDrawIdx)));
        }
      }
      // Drawn or not, the next command's indices follow this one's.
      indexOffset += command.ElemCount;
    }
  }

  glDeleteVertexArrays(1, &vertexArray);
  glDisable(GL_SCISSOR_TEST);
  glScissor(savedScissor[0], savedScissor[1], savedScissor[2], savedScissor[3]);
  glViewport(savedViewport[0], savedViewport[1], savedViewport[2], savedViewport[3]);
}

}  // namespace VorrelEditor
