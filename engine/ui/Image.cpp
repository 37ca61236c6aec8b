/*
 * Keeps an image's size and fill colour and carries them to and from JSON under two keys. Create
 * and Clone yield an image the UI manager does not yet list; OnAttach adds it to the manager's
 * lists and OnDetach takes it out again.
 */
#include "ui/Image.h"

#include "ui/UIManager.h"
#include "utilities/Debug.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

Image::Image() : UIElement(TypeName, UIElementType::Image), uiManager(UIManager::GetUIManager()) {}

// The copied uiType decides which list the manager files the copy in. A new stored field must be
// added to this list, or clones lose it.
Image::Image(const Image& other)
    : UIElement(TypeName, other.uiType), imageSize(other.imageSize), fill(other.fill),
      uiManager(UIManager::GetUIManager()) {}

Image::~Image() = default;

void Image::Serialize(Json::Writer& writer) {
  Object::Serialize(writer);
  Json::WriteKey(writer, "Image Size");
  imageSize.Serialize(writer);
  Json::WriteKey(writer, "Fill");
  fill.Serialize(writer);
}

bool Image::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  if (handler.IsKey("Image Size")) return imageSize.Deserialize(reader, stream, handler);
  if (handler.IsKey("Fill")) return fill.Deserialize(reader, stream, handler);
  return Object::Deserialize(reader, stream, handler);
}

void Image::OnAttach(std::shared_ptr<GameObject>) {
  RegisterWith(*uiManager);
  Debug::Log(System_Debug, "Added Image");
}

void Image::OnDetach(std::shared_ptr<GameObject>) { UnregisterFrom(*uiManager); }

std::shared_ptr<Component> Image::Create(std::shared_ptr<GameObject>) { return std::make_shared<Image>(); }

std::shared_ptr<Component> Image::Clone() { return std::make_shared<Image>(*this); }

}  // namespace VorrelEngine
