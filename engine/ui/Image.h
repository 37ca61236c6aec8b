#pragma once
#include <memory>

#include "math/Colour.h"
#include "math/Vector2.h"
#include "object/MetaObject.h"
#include "ui/UIElement.h"

namespace VorrelEngine {

class UIManager;

// The size and fill colour of a picture on a game object, loaded, stored and edited like any
// component's values. The UI manager keeps it in its image list; the picture itself is shown by
// the object's sprite renderer.
class Image : public UIElement {
public:
  static constexpr const char* TypeName = "Image";

  Image();
  // A new image named "Image" with the size and fill copied and its own manager reference.
  Image(const Image& other);
  ~Image() override;

  const char* GetTypeName() const override { return TypeName; }
  // The object keys, then "Image Size" and "Fill".
  void Serialize(Json::Writer& writer) override;
  // One key per call; a key of neither goes to the object keys.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  // Registers with the UI manager and logs "Added Image".
  void OnAttach(std::shared_ptr<GameObject> owner) override;
  void OnDetach(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Clone() override;
  // The inspector's fields: "Image Size" and "Fill".
  MetaObject::FieldList GetFields();

  Vector2 imageSize{10.0f, 10.0f};
  Colour fill{1.0f, 1.0f, 1.0f, 1.0f};

private:
  std::shared_ptr<UIManager> uiManager;
};

}  // namespace VorrelEngine
