/*
 * Holds the draw set-up and change tracking that drawable components share. PrepareDraw sets the
 * blending, selects the program, uploads the common uniforms and then calls NoticeChanges, which
 * compares the sorting order and the owner's layer with the values last seen. A difference raises
 * RenderablesDirty, the flag that loading a sorting order raises as well.
 */
#include "graphics/Renderable.h"

#include <GL/glew.h>

#include "assets/AssetManager.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Shader.h"
#include "graphics/ShaderUniforms.h"
#include "object/GameObject.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

const std::array<const char*, 3> BlendModeNames = {"MULTIPLY", "ADDITION", "SUBTRACTION"};

bool RenderablesDirty = true;
bool LightingEnabled = true;
Colour AmbientColour(0.0f, 0.0f, 0.0f, 1.0f);

Renderable::Renderable(std::string name) : Component(std::move(name)) {}

Renderable::~Renderable() = default;

void Renderable::Serialize(Json::Writer& writer) {
  Object::Serialize(writer);
  Json::WriteKey(writer, "Shader");
  Json::WriteString(writer, shader ? shader->name : "");
  Json::WriteKey(writer, "Sorting Order");
  writer.Int(sortingOrder);
  Json::WriteKey(writer, "Blend Mode");
  writer.Int(blendMode);
}

bool Renderable::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  // The key has already been read into the handler; each branch reads just the value that follows
  // it.
  if (!handler.IsType("Key")) return false;
  if (handler.IsKey("Shader")) {
    std::string shaderName;
    if (!Json::ReadAsString(reader, stream, handler, shaderName)) return false;
    shader = AssetManager::GetAssetManager()->GetShader(shaderName);
    return true;
  }
  if (handler.IsKey("Sorting Order")) {
    int order = 0;
    if (!Json::ReadAsInt(reader, stream, handler, order)) return false;
    sortingOrder = previousSortingOrder = order;
    RenderablesDirty = true;
    return true;
  }
  if (handler.IsKey("Blend Mode")) {
    int mode = 0;
    if (!Json::ReadAsInt(reader, stream, handler, mode)) return false;
    // The enum has a fixed underlying type, so a mode such as 7 is kept and written back as 7.
    // BlendFactors then returns false for it.
    blendMode = static_cast<BlendMode>(mode);
    return true;
  }
  return Object::Deserialize(reader, stream, handler);
}

void Renderable::OnAttach(std::shared_ptr<GameObject> newOwner) {
  owner = std::move(newOwner);
  if (owner) layer = owner->GetLayerMask();
}

std::shared_ptr<Component> Renderable::Create(std::shared_ptr<GameObject>) { return std::make_shared<Renderable>(); }

std::shared_ptr<Component> Renderable::Clone() {
  auto copy = std::make_shared<Renderable>(GetTypeName());
  copy->shader = shader;
  copy->blendMode = blendMode;
  // Both orders are set alike, so the copy's first draw does not report a change.
  copy->sortingOrder = copy->previousSortingOrder = sortingOrder;
  return copy;
}

void Renderable::Render() { PrepareDraw(); }

bool Renderable::AddToBatch(SpriteBatch&) { return false; }

bool Renderable::BlendFactors(BlendMode mode, int& multiply, int& addition) {
  switch (mode) {
    case MULTIPLY:
      multiply = 1;
      addition = 0;
      return true;
    case ADDITION:
      multiply = 0;
      addition = 1;
      return true;
    case SUBTRACTION:
      multiply = 0;
      addition = -1;
      return true;
    default:
      return false;
  }
}

bool Renderable::PrepareDraw() {
  // Alpha has its own source factor so that the target's opacity holds. Drawing alpha 0.5 over 1
  // gives 0.5 * 1 + 1 * 0.5 = 1, where the colour factors would give 0.5 * 0.5 + 1 * 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const bool usable = shader && shader->Use();
  if (usable) {
    Shader& program = *shader;
    Uniforms::SetVec4(program, "ambient", AmbientColour);
    Uniforms::SetInt(program, "flagLighting", LightingEnabled ? 1 : 0);
    int multiply = 0;
    int addition = 0;
    // Neither factor for any other mode: the program keeps those of its previous draw.
    if (BlendFactors(blendMode, multiply, addition)) {
      Uniforms::SetInt(program, "multiplyFactor", multiply);
      Uniforms::SetInt(program, "additionFactor", addition);
    }
  }
  // Runs even when the shader is not usable, so a drawable that can not draw still has its order
  // and layer tracked.
  NoticeChanges();
  return usable;
}

void Renderable::NoticeChanges() {
  // Noticed here, re-sorted at the graphics manager's next update: such changes show a frame later.
  if (sortingOrder != previousSortingOrder) {
    previousSortingOrder = sortingOrder;
    RenderablesDirty = true;
  }
  if (owner && owner->GetLayer() != layer.GetValue()) {
    layer = owner->GetLayerMask();
    RenderablesDirty = true;
  }
}

void Renderable::AttachDrawable(std::shared_ptr<GameObject> newOwner) {
  // The qualified call picks this class's version, so a derived OnAttach may call AttachDrawable
  // without ending up in itself again. It comes first because the owner and layer must be known
  // when the drawable is filed.
  Renderable::OnAttach(std::move(newOwner));
  GraphicsManager::GetGraphicsManager()->AddRenderable(shared_from_this());
}

void Renderable::DetachDrawable() { GraphicsManager::GetGraphicsManager()->RemoveRenderable(shared_from_this()); }

}  // namespace VorrelEngine
