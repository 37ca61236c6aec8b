#include "graphics/text/TextRenderer.h"
#include "math/Colour.h"
#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

// A renderer made by "new" has no owner and draws nothing. "size" takes any integer a script
// gives; only its low 32 bits are stored.
void TextRenderer::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewUsertype<TextRenderer>("TextRenderer")
      .Bases<Component>()
      .Set("message", &TextRenderer::message)
      .Set("size", &TextRenderer::size)
      .Set("spacing", &TextRenderer::spacing)
      .Set("colour", &TextRenderer::colour)
      .Constructors<TextRenderer()>();
}

}  // namespace VorrelEngine
