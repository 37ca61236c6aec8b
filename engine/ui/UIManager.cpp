#include "ui/UIManager.h"

#include <algorithm>

#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/UIElement.h"
#include "utilities/Debug.h"

namespace VorrelEngine {

namespace {

constexpr int NavigationDelay = 10;

// By the element's type value; an element whose class does not match its value joins no typed list.
template <typename T>
void Append(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<UIElement>& element) {
  std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(element);
  if (!typed) return;
  list.push_back(std::move(typed));
  UIManager::layoutDirty = true;
}

template <typename T>
void RemoveFirst(std::vector<std::shared_ptr<T>>& list, const UIElement* element) {
  const auto at = std::find_if(list.begin(), list.end(), [element](const std::shared_ptr<T>& entry) {
    return static_cast<const UIElement*>(entry.get()) == element;
  });
  if (at == list.end()) return;
  list.erase(at);
  UIManager::layoutDirty = true;
}

}  // namespace

bool UIManager::layoutDirty = false;
int UIManager::inputDelay = NavigationDelay;
float UIManager::highlightAngle = 0.0f;

struct UIManager::Data {
  std::vector<std::shared_ptr<UIElement>> elements;
  std::vector<std::shared_ptr<Button>> buttons;
  std::vector<std::shared_ptr<Canvas>> canvases;
  std::vector<std::shared_ptr<Image>> images;
};

UIManager::UIManager() : Manager("UI Manager", true), data(std::make_unique<Data>()) {}

UIManager::~UIManager() = default;

std::shared_ptr<UIManager> UIManager::GetUIManager() {
  static std::shared_ptr<UIManager> instance;
  if (!instance) instance = std::make_shared<UIManager>();
  return instance;
}

bool UIManager::Initialise() {
  Debug::Log(System_Debug, "UI Manager: Initialised Successfully.");
  inputDelay = NavigationDelay;
  return true;
}

void UIManager::Update() {
  // The canvas and button passes, the rebuild and navigation come with the canvas and button
  // classes; they run only while playing.
  BeginProfile();
  EndProfile();
}

bool UIManager::Uninitialise() {
  navigableButtons.clear();
  Debug::Log(System_Debug, "UI Manager: Uninitialised Successfully.");
  return true;
}

void UIManager::AddElement(const std::shared_ptr<UIElement>& element) {
  if (!element) return;
  data->elements.push_back(element);
  switch (element->uiType) {
    case UIElementType::Button:
      Append(data->buttons, element);
      break;
    case UIElementType::Canvas:
      Append(data->canvases, element);
      break;
    case UIElementType::Image:
      Append(data->images, element);
      break;
  }
}

void UIManager::RemoveElement(const std::shared_ptr<UIElement>& element) {
  const UIElement* target = element.get();
  RemoveFirst(data->elements, target);
  RemoveFirst(data->buttons, target);
  RemoveFirst(data->canvases, target);
  RemoveFirst(data->images, target);
}

const std::vector<std::shared_ptr<UIElement>>& UIManager::GetElements() const { return data->elements; }
const std::vector<std::shared_ptr<Button>>& UIManager::GetButtons() const { return data->buttons; }
const std::vector<std::shared_ptr<Canvas>>& UIManager::GetCanvases() const { return data->canvases; }
const std::vector<std::shared_ptr<Image>>& UIManager::GetImages() const { return data->images; }

}  // namespace VorrelEngine
