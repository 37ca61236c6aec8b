/*
 * Draws a text message at its game object's transform, one textured quad per character. Render
 * sets the colour, model matrix and space flag on the font shader, has TextLayout place the
 * glyphs, then sends them one after another through a single vertex buffer shared by all text
 * renderers. That buffer and the shared shader live in function-local statics, so both are first
 * set up on demand. Serialize and Deserialize store the settings under matching keys, with the
 * font kept by name.
 */
#include "graphics/text/TextRenderer.h"

#include <GL/glew.h>

#include <vector>

#include "assets/AssetManager.h"
#include "graphics/GLResource.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Shader.h"
#include "graphics/ShaderUniforms.h"
#include "graphics/text/Font.h"
#include "graphics/text/TextLayout.h"
#include "math/Matrix3.h"
#include "object/GameObject.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"
#include "utilities/JsonTokenHandler.h"
#include "window/Window.h"

namespace VorrelEngine {

namespace {

// Six vertices of four 4-byte floats, 96 bytes, which has to equal the size of
// GlyphQuad::vertices.
constexpr GLsizeiptr QuadBytes = 6 * 4 * sizeof(float);

// The one glyph quad every text renderer draws through, rewritten for each character. Made at
// the first draw, so renderers can be made without a context; released with the other GL objects.
class TextQuad : public GLResource {
public:
  static TextQuad& Get() {
    static TextQuad quad;
    return quad;
  }

  void Bind() {
    // The name is 0 before the first draw and again after ReleaseGL, so a later draw makes the
    // objects anew.
    if (vertexArray == 0) Make();
    glBindVertexArray(vertexArray);
  }
  // Unbinding the array buffer does not disturb the draw that follows: the vertex array keeps its
  // own reference to the buffer from glVertexAttribPointer.
  void Upload(const GlyphQuad& glyph) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, QuadBytes, glyph.vertices.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
  }

private:
  TextQuad() = default;
  ~TextQuad() override { ReleaseGL(); }

  void Make() {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &buffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Reserves the storage without filling it; Upload then rewrites it in place and cannot grow
    // it.
    glBufferData(GL_ARRAY_BUFFER, QuadBytes, nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    // Position and texture coordinates share one four-float attribute. The buffer must be bound at
    // this point, since the call records the current one in the vertex array.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
  }
  void ReleaseGL() override {
    if (buffer != 0) glDeleteBuffers(1, &buffer);
    if (vertexArray != 0) glDeleteVertexArrays(1, &vertexArray);
    // Zeroing the names lets Bind see that the objects are gone and makes a second release do
    // nothing.
    buffer = 0;
    vertexArray = 0;
  }

  GLuint vertexArray = 0;
  GLuint buffer = 0;
};

// Returns a reference so that the constructor can replace the shared pointer itself.
std::shared_ptr<Shader>& FontShader() {
  static std::shared_ptr<Shader> shader;
  return shader;
}

// Window height over width, for screen-space text; 1 while no size is known.
float ScreenAspect() {
  const std::shared_ptr<Window> window = Window::GetWindow();
  float width = static_cast<float>(window->GetWidth());
  float height = static_cast<float>(window->GetHeight());
  if (width <= 0.0f) {
    const std::shared_ptr<GraphicsManager> graphics = GraphicsManager::GetGraphicsManager();
    width = static_cast<float>(graphics->GetWidth());
    height = static_cast<float>(graphics->GetHeight());
  }
  // A 1280 by 720 window gives 0.5625.
  return width > 0.0f ? height / width : 1.0f;
}

}  // namespace

TextRenderer::TextRenderer() : Renderable(TypeName) {
  // Also after graphics shut-down has released the program, so a later start finds the new one.
  std::shared_ptr<Shader>& fontShader = FontShader();
  if (!fontShader || fontShader->GetProgramId() == 0) {
    fontShader = AssetManager::GetAssetManager()->GetShader("Font.shader");
  }
  shader = fontShader;
}

TextRenderer::~TextRenderer() = default;

// The keys must stay the same as those Deserialize looks for. A renderer without a font writes an
// empty name.
void TextRenderer::Serialize(Json::Writer& writer) {
  Renderable::Serialize(writer);
  Json::WriteKey(writer, "Font");
  Json::WriteString(writer, font ? font->name : "");
  Json::WriteKey(writer, "Message");
  Json::WriteString(writer, message.text);
  Json::WriteKey(writer, "Font Size");
  writer.Uint(static_cast<std::uint32_t>(size));
  Json::WriteKey(writer, "Line Spacing");
  Json::WriteFloat(writer, spacing);
  Json::WriteKey(writer, "Colour");
  colour.Serialize(writer);
  Json::WriteKey(writer, "IsWorldSpace");
  writer.Bool(isWorldSpace);
  Json::WriteKey(writer, "Alignment");
  writer.Int(alignment);
}

bool TextRenderer::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  if (handler.IsKey("Font")) {
    std::string fontName;
    if (!Json::ReadAsString(reader, stream, handler, fontName)) return false;
    // The font is looked up among those the asset manager already holds, so it must be loaded
    // before the text. An unknown name clears the font and still counts as read; Render then draws
    // nothing.
    const auto& fonts = AssetManager::GetAssetManager()->GetFonts();
    const auto found = fonts.find(fontName);
    font = found == fonts.end() ? nullptr : found->second;
    return true;
  }
  if (handler.IsKey("Message")) return Json::ReadAsString(reader, stream, handler, message.text);
  if (handler.IsKey("Font Size")) {
    int read = 0;
    if (!Json::ReadAsInt(reader, stream, handler, read)) return false;
    // Widened with its sign this would be a size of 2^64 - n, drawing text of absurd size.
    if (read < 0) {
      Debug::Log(System_Error, "Text Renderer Error: Font Size ", read, " is negative; the size stays ", size);
      // The value has been consumed, so the key counts as read although the size is unchanged.
      return true;
    }
    size = static_cast<std::uint64_t>(read);
    return true;
  }
  if (handler.IsKey("Line Spacing")) return Json::ReadAsFloat(reader, stream, handler, spacing);
  if (handler.IsKey("Colour")) return colour.Deserialize(reader, stream, handler);
  if (handler.IsKey("IsWorldSpace")) {
    // Moves from the key to its value, whose text is then converted.
    Json::Step(reader, stream, handler);
    isWorldSpace = Json::TextToBool(handler.text);
    return true;
  }
  if (handler.IsKey("Alignment")) {
    int read = LEFT;
    if (!Json::ReadAsInt(reader, stream, handler, read)) return false;
    // The number is not range-checked; Layout produces no quads for a value outside the three
    // alignments.
    alignment = static_cast<TextAlignment>(read);
    return true;
  }
  return Renderable::Deserialize(reader, stream, handler);
}

void TextRenderer::OnAttach(std::shared_ptr<GameObject> owner) { AttachDrawable(std::move(owner)); }

void TextRenderer::OnDetach(std::shared_ptr<GameObject>) { DetachDrawable(); }

std::shared_ptr<Component> TextRenderer::Create(std::shared_ptr<GameObject>) {
  return std::make_shared<TextRenderer>();
}

// The owner is not copied. Both sorting values are set from the current order, so they start out
// equal on the copy. A new setting has to be added here as well as to the two JSON methods, or
// clones fall back to its default.
std::shared_ptr<Component> TextRenderer::Clone() {
  auto copy = std::make_shared<TextRenderer>();
  copy->font = font;
  copy->message = message;
  copy->size = size;
  copy->spacing = spacing;
  copy->colour = colour;
  copy->isWorldSpace = isWorldSpace;
  copy->alignment = alignment;
  copy->shader = shader;
  copy->blendMode = blendMode;
  copy->sortingOrder = copy->previousSortingOrder = sortingOrder;
  return copy;
}

float TextRenderer::ScaleFor(std::uint64_t fontSize) {
  // The size becomes a float before the division, so a small one does not round down to 0.
  return static_cast<float>(fontSize) / UnitsPerSizePixel;
}

void TextRenderer::Render() {
  if (!shader || !font) return;
  if (!PrepareDraw()) return;
  // One made by a script and never attached has nowhere to draw.
  const std::shared_ptr<Transform> transform = gameObject ? gameObject->GetTransform() : nullptr;
  if (!transform) return;
  const std::uint32_t program = shader->GetProgramId();
  Uniforms::SetVec4(program, "color", colour);

  Matrix3 m = transform->GetTransformationMatrix();
  float aspect = 1.0f;
  if (!isWorldSpace) {
    // Screen-space text flips the sign of its vertical position: a y of 200 becomes -200. `m` is a
    // local copy, so the transform keeps its value.
    m.m5 = -m.m5;
    aspect = ScreenAspect();
  }
  // Widens the 3x3 matrix to 4x4 in column-major order, so each source row here is one column. The
  // last holds the translation, with m8 as the depth.
  const float model[16] = {m.m0, m.m3, 0.0f, 0.0f,  //
                           m.m1, m.m4, 0.0f, 0.0f,  //
                           0.0f, 0.0f, 1.0f, 0.0f,  //
                           m.m2, m.m5, m.m8, 1.0f};
  Uniforms::SetMat4(program, "model", model);
  Uniforms::SetInt(program, "isWorldSpace", isWorldSpace ? 1 : 0);

  glActiveTexture(GL_TEXTURE0);
  TextQuad& quad = TextQuad::Get();
  quad.Bind();
  const float sy = ScaleFor(size);
  const Font& glyphs = *font;
  // Only x is narrowed by the aspect, so screen-space glyphs keep their proportions in a window
  // that is not square: at 0.5625 an advance of 0.64 becomes 0.36. The lambda spells out its
  // reference return type because it would otherwise return a copy, and the lookup would hand out
  // a reference to a dead temporary.
  const std::vector<GlyphQuad> quads = TextLayout::Layout(
      message.text, [&glyphs](char code) -> const Character& { return glyphs.GetCharacter(code); },
      Vector2(sy * aspect, sy), alignment, spacing);
  // All glyphs share one buffer, so each must be drawn before the next upload replaces its
  // vertices.
  for (const GlyphQuad& glyph : quads) {
    glBindTexture(GL_TEXTURE_2D, glyph.texture);
    quad.Upload(glyph);
    glDrawArrays(GL_TRIANGLES, 0, 6);
  }
}

}  // namespace VorrelEngine
