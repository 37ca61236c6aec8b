#pragma once
#include <memory>
#include <string>

#include "component/Component.h"
#include "component/ComponentInspectors.h"
#include "vorrelengine/EasingFunctions.h"

namespace VorrelEngine {

class Button;
class Canvas;
class Image;
class UIManager;

// Which element a UIElement is; the UI manager sorts registered elements into its lists by it.
enum class UIElementType : int { Canvas = 0, Button = 1, Image = 2 };

// Base of Canvas, Button and Image. A game object keeps its one UI element in a slot of its own.
// Each element registers itself with the UI manager through its own shared pointer, so an element
// not owned by a shared pointer cannot register.
class UIElement : public Component, public std::enable_shared_from_this<UIElement> {
public:
  static constexpr const char* TypeName = "UIElement";

  explicit UIElement(std::string name = TypeName, UIElementType type = UIElementType::Canvas);
  ~UIElement() override;

  const char* GetTypeName() const override { return TypeName; }
  // Writes the object keys only.
  void Serialize(Json::Writer& writer) override;
  // Takes no key at all, not even the object keys.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Clone() override;
  void DrawInspector() override { ComponentInspectors::Draw(*this); }

  // Default elements by value; kept for the element family's interface, nothing calls them.
  virtual Canvas MakeCanvas();
  virtual Button MakeButton();
  virtual Image MakeImage();

  UIElementType uiType;

protected:
  // "Easing Type" as stored: its int value, whatever it is.
  static bool ReadEasingType(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler,
                             EasingFunctions& easing);

  // With the UI manager: append to its lists, or remove from them. Nothing happens for an
  // element that no shared pointer owns.
  void RegisterWith(UIManager& manager);
  void UnregisterFrom(UIManager& manager);
};

}  // namespace VorrelEngine
