#include "graphics/Shader.h"
#include "graphics/SpriteRenderer.h"
#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

// A new sorting order written by a script is noticed at the renderer's next draw and shows a
// frame later.
void SpriteRenderer::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewEnum<BlendMode>("BlendModes",
                         {{"Blend_Multiply", MULTIPLY}, {"Blend_Addition", ADDITION}, {"Blend_Subtraction", SUBTRACTION}});
  lua.NewUsertype<SpriteRenderer>("SpriteRenderer")
      .Bases<Component>()
      .Set("colour", &SpriteRenderer::colour)
      .Set("index", &SpriteRenderer::index)
      .Set("blendMode", &SpriteRenderer::blendMode)
      .Set("sortingOrder", &SpriteRenderer::sortingOrder)
      .Set("lightFactor", &SpriteRenderer::lightFactor)
      .Set("shader", &SpriteRenderer::shader)
      .Set("dimensions", &SpriteRenderer::dimensions)
      .Constructors<SpriteRenderer()>();
}

}  // namespace VorrelEngine
