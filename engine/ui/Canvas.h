#pragma once
#include <memory>
#include <vector>

#include "math/Vector2.h"
#include "object/MetaObject.h"
#include "ui/UIElement.h"
#include "vorrelengine/EasingFunctions.h"

namespace VorrelEngine {

class UIManager;
class Window;

// Marks a game object as the root of a menu: while playing, the UI manager eases the object from
// the start to the end position each time the canvas is enabled, and the buttons on its direct
// children are navigable while it is active. The layout values are stored and edited only.
class Canvas : public UIElement {
public:
  static constexpr const char* TypeName = "Canvas";

  // The size is the window's at construction ((0, 0) without an open window).
  Canvas();
  // Copies the stored values; no children, the ease not begun, its own manager reference.
  Canvas(const Canvas& other);
  ~Canvas() override;

  const char* GetTypeName() const override { return TypeName; }
  void Serialize(Json::Writer& writer) override;
  // One key per call; a key it does not know goes to the object keys.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  void OnAttach(std::shared_ptr<GameObject> owner) override;
  void OnDetach(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Clone() override;
  // The inspector's fields, from "Is Active" to "Horizontal Layout".
  MetaObject::FieldList GetFields();
  // Restarts the ease and marks the layout dirty.
  void OnEnable() override;
  // Marks the layout dirty, so its buttons leave the navigable list.
  void OnDisable() override;

  // The position along this canvas's curve at time fraction t; NONE gives (0, 0).
  Vector2 Animate(Vector2 start, Vector2 end, float t) const;

  std::vector<std::shared_ptr<GameObject>> uiChildren;
  bool isActive = true;
  EasingFunctions easingType = IN_SINE;
  Vector2 canvasSize;
  Vector2 scaleFactor{1.0f, 1.0f};
  float paddingTop = 5.0f;
  float paddingBottom = 5.0f;
  float paddingLeft = 5.0f;
  float paddingRight = 5.0f;
  float spacing = 5.0f;
  bool verticalLayout = true;
  bool horizontalLayout = false;
  Vector2 startPosition;
  Vector2 endPosition;
  float timeTaken = 1.0f;
  float elapsedTime = 0.0f;

private:
  std::shared_ptr<UIManager> uiManager;
  std::shared_ptr<Window> window;
};

}  // namespace VorrelEngine
