#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "component/ComponentInspectors.h"
#include "dialogue/MultiLineString.h"
#include "graphics/Renderable.h"
#include "graphics/text/TextAlignment.h"
#include "math/Colour.h"
#include "object/MetaObject.h"

namespace VorrelEngine {

class Font;
class LuaBindManager;
class Shader;

// Draws a message with a font, one textured quad per character, line by line from the first
// baseline at the object's position: through the object's transform and the camera in world
// space, or straight onto the target in screen space. Draws nothing without a font or shader.
class TextRenderer : public Renderable {
public:
  static constexpr const char* TypeName = "TextRenderer";
  // One font pixel is 1/1024 of a unit at the default size of 24.
  static constexpr float UnitsPerSizePixel = 24576.0f;

  // Takes "Font.shader" when it is loaded. Makes no GL objects: the shared glyph quad is made
  // at the first draw.
  TextRenderer();
  ~TextRenderer() override;

  const char* GetTypeName() const override { return TypeName; }
  // The drawable keys, then "Font", "Message", "Font Size", "Line Spacing", "Colour",
  // "IsWorldSpace", "Alignment".
  void Serialize(Json::Writer& writer) override;
  // One key per call. A negative "Font Size" is refused with an error line and the size stays.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  void OnAttach(std::shared_ptr<GameObject> owner) override;
  void OnDetach(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  // Everything drawn with; no owner.
  std::shared_ptr<Component> Clone() override;
  void DrawInspector() override { ComponentInspectors::Draw(*this); }
  // The inspector's fields, from "Font" to "Sorting Order".
  MetaObject::FieldList GetFields();
  void Render() override;

  // Font pixels to model units: (size / 24576 x aspect, size / 24576).
  static float ScaleFor(std::uint64_t size);

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

  std::shared_ptr<Font> font;
  MultiLineString message;
  std::uint64_t size = 24;
  float spacing = 0.0f;
  Colour colour;
  bool isWorldSpace = false;
  TextAlignment alignment = LEFT;
};

}  // namespace VorrelEngine
