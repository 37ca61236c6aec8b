/*
 * Lists the registered UI elements and, while playing, runs the menus once per update. Positions
 * are eased first, then the navigable buttons are rebuilt if layoutDirty is set, then input moves
 * or confirms the selection, and last the requested button states are applied and the highlighted
 * sprite is coloured. Input leaves its wishes in requestedState and UpdateButtonHighlight turns
 * them into buttonState, so that order makes a key press show in the same update.
 */
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>

#include "assets/AssetManager.h"
#include "audio/AudioSource.h"
#include "graphics/SpriteRenderer.h"
#include "object/GameObject.h"
#include "object/PlayState.h"
#include "platform/VirtualKeys.h"
#include "transform/Transform.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/UIElement.h"
#include "utilities/Debug.h"
#include "vorrelengine/InputApi.h"
#include "vorrelengine/TimeApi.h"

namespace VorrelEngine {

namespace {

// Counted in updates, not seconds. An input sets inputDelay to 0, the next ten updates raise it to
// 10, and the eleventh reads input again.
constexpr int NavigationDelay = 10;
// Radians per second for the sine in UpdateButtonHighlight; a full pulse takes 2 pi / 3.5, about
// 1.8 seconds.
constexpr float HighlightSpeed = 3.5f;
constexpr const char* NavigationClip = "enemy_protozoa_removal.ogg";

// Controller button indices of the menu rows.
constexpr std::uint32_t PadA = 0;
constexpr std::uint32_t PadUp = 4;
constexpr std::uint32_t PadDown = 5;
constexpr std::uint32_t PadLeft = 6;
constexpr std::uint32_t PadRight = 7;

// Elapsed over duration, held to [0, 1]. A zero time with nothing elapsed yet (0 / 0) counts as
// finished, as any other zero time does, rather than handing the transform a NaN position.
float EaseFraction(float elapsed, float duration) {
  float t = elapsed / duration;
  // NaN fails both comparisons below, so without this test it would pass through the clamp.
  if (std::isnan(t)) return 1.0f;
  if (t > 1.0f) t = 1.0f;
  if (t < 0.0f) t = 0.0f;
  return t;
}

// Pressed this frame on the keyboard or on any connected controller.
bool Pressed(std::uint32_t key, std::uint32_t padButton) {
  return AnyControllerButton(padButton) || IsKeyTriggered(key);
}

// By the element's type value; an element whose class does not match its value joins no typed list.
template <typename T>
void Append(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<UIElement>& element) {
  std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(element);
  if (!typed) return;
  list.push_back(std::move(typed));
  UIManager::layoutDirty = true;
}

// Compares addresses as UIElement pointers, so one target can be tried against each typed list. A
// list without it stays unchanged and does not raise layoutDirty.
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
// Starts at the full delay, so the first input is not held back.
int UIManager::inputDelay = NavigationDelay;
float UIManager::highlightAngle = 0.0f;

struct UIManager::Data {
  std::vector<std::shared_ptr<UIElement>> elements;
  std::vector<std::shared_ptr<Button>> buttons;
  std::vector<std::shared_ptr<Canvas>> canvases;
  std::vector<std::shared_ptr<Image>> images;
  // Scratch space for one canvas at a time during a rebuild, emptied afterwards.
  std::vector<std::shared_ptr<Transform>> childTransforms;
  // The canvases that had children at the last rebuild, in registration order.
  std::vector<std::shared_ptr<Canvas>> parentCanvases;
};

UIManager::UIManager() : Manager("UI Manager", true), data(std::make_unique<Data>()) {}

// A unique pointer needs the complete Data type to destroy it, so the destructor is defined after
// the struct.
UIManager::~UIManager() = default;

// Created on the first call. Canvas and Image call this in their constructors, so building an
// element can be what creates the manager.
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
  BeginProfile();
  if (playing) {
    const float delta = GetUnscaledDeltaTime();
    EaseCanvases(delta);
    EaseButtons(delta);
    if (layoutDirty) RebuildNavigableButtons();
    // The calls below index the list with selectedIndex, which is valid only while the list has a
    // button.
    if (!navigableButtons.empty()) {
      if (inputDelay < NavigationDelay) {
        ++inputDelay;
      } else {
        UpdateKeyboardNavigation();
        UpdateControllerNavigation();
      }
      UpdateButtonHighlight();
      // The rebuild step has already passed, so a flag raised here takes effect in the next
      // update.
      CheckSelectedParent();
    }
  }
  EndProfile();
}

// The registered lists are kept; uiChildren and navigableButtons, which a rebuild fills again, are
// emptied.
bool UIManager::Uninitialise() {
  for (const std::shared_ptr<Canvas>& canvas : data->canvases) canvas->uiChildren.clear();
  navigableButtons.clear();
  Debug::Log(System_Debug, "UI Manager: Uninitialised Successfully.");
  return true;
}

// With a timeTaken of 2 and 0.5 elapsed, t is 0.25. After the end t stays at 1 and the position is
// still written on each update, so a move made elsewhere is overwritten.
void UIManager::EaseCanvases(float delta) {
  for (const std::shared_ptr<Canvas>& canvas : data->canvases) {
    if (!canvas->isActive && !canvas->IsActiveAndEnabled()) continue;
    canvas->elapsedTime += delta;
    const float t = EaseFraction(canvas->elapsedTime, canvas->timeTaken);
    if (const std::shared_ptr<Transform> transform = canvas->GetTransform())
      transform->SetPosition(canvas->Animate(canvas->startPosition, canvas->endPosition, t));
  }
}

void UIManager::EaseButtons(float delta) {
  for (const std::shared_ptr<Button>& button : data->buttons) {
    if (!button->interactable && !button->IsActiveAndEnabled()) continue;
    const std::shared_ptr<Transform> transform = button->GetTransform();
    if (transform) button->startPosition = button->endPosition = transform->GetPosition();
    button->elapsedTime += delta;
    const float t = EaseFraction(button->elapsedTime, button->timeTaken);
    if (transform) transform->SetPosition(button->AnimateButton(button->startPosition, button->endPosition, t));
  }
}

// Gathers each canvas's children first, then collects the buttons from the active canvases. The
// order is canvas registration, then child order: two buttons on the first canvas and three on the
// second become indices 0 to 1 and 2 to 4. The selection returns to index 0.
void UIManager::RebuildNavigableButtons() {
  // Must come before the clear: UpdateButtonHighlight walks all registered buttons, so one that
  // leaves the list while still highlighted would go on pulsing.
  for (const std::shared_ptr<Button>& button : navigableButtons) button->requestedState = ButtonState::Normal;
  navigableButtons.clear();
  selectedIndex = 0;
  data->parentCanvases.clear();

  for (const std::shared_ptr<Canvas>& canvas : data->canvases) {
    const std::shared_ptr<Transform> transform = canvas->GetTransform();
    data->childTransforms = transform ? transform->GetChildren() : std::vector<std::shared_ptr<Transform>>{};
    if (data->childTransforms.empty()) continue;
    canvas->uiChildren.clear();
    for (const std::shared_ptr<Transform>& child : data->childTransforms) canvas->uiChildren.push_back(child->GetGameObject());
    data->parentCanvases.push_back(canvas);
  }
  data->childTransforms.clear();

  for (const std::shared_ptr<Canvas>& canvas : data->parentCanvases) {
    // An inactive canvas has its children recorded above but gives no buttons.
    if (!canvas->isActive || !canvas->IsActiveAndEnabled()) continue;
    for (const std::shared_ptr<GameObject>& child : canvas->uiChildren) {
      if (!child) continue;
      if (std::shared_ptr<Button> button = child->GetComponent<Button>()) navigableButtons.push_back(std::move(button));
    }
  }

  for (const std::shared_ptr<Button>& button : navigableButtons) button->requestedState = ButtonState::Normal;
  if (!navigableButtons.empty()) {
    const std::shared_ptr<Button>& first = navigableButtons[static_cast<std::size_t>(selectedIndex)];
    // Both states are set, so UpdateButtonHighlight sees no change to apply and previousState is
    // left alone.
    first->buttonState = ButtonState::Highlighted;
    first->requestedState = ButtonState::Highlighted;
  }
  layoutDirty = false;
}

// A selected button whose object a script took off its canvas has no parent to look at: the
// list is rebuilt without it, like one whose canvas object was deactivated.
void UIManager::CheckSelectedParent() {
  const std::shared_ptr<Button>& selected = navigableButtons[static_cast<std::size_t>(selectedIndex)];
  const std::shared_ptr<Transform> transform = selected->GetTransform();
  const std::shared_ptr<Transform> parent = transform ? transform->GetParent() : nullptr;
  const std::shared_ptr<GameObject> canvasObject = parent ? parent->GetGameObject() : nullptr;
  if (!canvasObject || !canvasObject->GetActiveSelf()) layoutDirty = true;
}

void UIManager::UpdateKeyboardNavigation() {
  // The chain takes one action at most: forward wins over backward, and either wins over
  // confirming.
  if (Pressed(Platform::VirtualKey::Down, PadDown) || Pressed(Platform::VirtualKey::Right, PadRight)) {
    SelectNext();
  } else if (Pressed(Platform::VirtualKey::Up, PadUp) || Pressed(Platform::VirtualKey::Left, PadLeft)) {
    SelectPrevious();
  } else if (Pressed('Z', PadA)) {
    // The request becomes the button's state in UpdateButtonHighlight, later in the same update.
    navigableButtons[static_cast<std::size_t>(selectedIndex)]->requestedState = ButtonState::Pressed;
    inputDelay = 0;
  }
}

void UIManager::UpdateControllerNavigation() {
  if (StickDirection('D') || StickDirection('R')) SelectNext();
  else if (StickDirection('U') || StickDirection('L')) SelectPrevious();
}

void UIManager::SelectNext() {
  const int last = static_cast<int>(navigableButtons.size()) - 1;
  // Wraps at the end: with three buttons, index 2 goes to 0.
  Select(selectedIndex + 1 > last ? 0 : selectedIndex + 1);
}

void UIManager::SelectPrevious() {
  const int last = static_cast<int>(navigableButtons.size()) - 1;
  // Wraps at the start: with three buttons, index 0 goes to 2.
  Select(selectedIndex - 1 < 0 ? last : selectedIndex - 1);
}

// A button whose "Start" has not run yet has no source: the selection still moves, silently.
void UIManager::Select(int index) {
  // Must precede the highlight below. With a single button the old and new selection are the same,
  // and the reverse order would leave it Normal.
  navigableButtons[static_cast<std::size_t>(selectedIndex)]->requestedState = ButtonState::Normal;
  selectedIndex = index;
  const std::shared_ptr<Button>& selected = navigableButtons[static_cast<std::size_t>(selectedIndex)];
  selected->buttonState = ButtonState::Highlighted;
  selected->requestedState = ButtonState::Highlighted;
  if (selected->audioSource) {
    selected->audioSource->SetClip(AssetManager::GetAssetManager()->GetAudioClip(NavigationClip));
    selected->audioSource->PlayClip(SFX);
  }
  inputDelay = 0;
}

// Only the highlighted button's sprite is written; a button without a sprite renderer still
// changes state.
void UIManager::UpdateButtonHighlight() {
  // Maps the sine from [-1, 1] to [0, 1]: 0 gives the highlighted colour, 1 the pressed one, and
  // an angle of 0 starts halfway at 0.5.
  const float f = (std::sin(highlightAngle) + 1.0f) / 2.0f;
  for (const std::shared_ptr<Button>& button : data->buttons) {
    if (button->requestedState != button->buttonState) {
      button->previousState = button->buttonState;
      button->buttonState = button->requestedState;
    }
    if (button->buttonState == ButtonState::Highlighted) {
      // Copies, because ToHSV converts in place and the button's own colours must stay as stored.
      Colour from = button->highlightedColour;
      Colour to = button->pressedColour;
      from.ToHSV();
      to.ToHSV();
      // From here to FromHSV the r, g and b members carry the HSV components; the blend happens
      // there, with alpha blended alongside.
      Colour pulse(from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f, from.b + (to.b - from.b) * f,
                   from.a + (to.a - from.a) * f);
      pulse.FromHSV();
      const std::shared_ptr<GameObject> owner = button->GetGameObject();
      if (const std::shared_ptr<SpriteRenderer> sprite = owner ? owner->GetComponent<SpriteRenderer>() : nullptr)
        sprite->colour = pulse;
    } else if (button->buttonState == ButtonState::Pressed) {
      // Pressed lasts one update: it is applied above, this line asks for Highlighted, and the
      // next update's comparison applies that.
      button->requestedState = ButtonState::Highlighted;
    }
  }
  // Advanced after the loop, so the buttons of one update share the same phase. It stands still
  // while there is nothing to navigate.
  highlightAngle += GetUnscaledDeltaTime() * HighlightSpeed;
}

// The element joins the general list whatever its type, then the list its uiType names. A null
// pointer is ignored, which keeps the lists free of null entries.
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

// Tries each list regardless of uiType, so a type value changed since registration leaves no entry
// behind. A removed button can remain in navigableButtons until the next playing update rebuilds
// it.
void UIManager::RemoveElement(const std::shared_ptr<UIElement>& element) {
  const UIElement* target = element.get();
  RemoveFirst(data->elements, target);
  RemoveFirst(data->buttons, target);
  RemoveFirst(data->canvases, target);
  RemoveFirst(data->images, target);
}

// These getters return the live lists, so adding or removing an element while looping over one
// invalidates the loop's iterators.
const std::vector<std::shared_ptr<UIElement>>& UIManager::GetElements() const { return data->elements; }
const std::vector<std::shared_ptr<Button>>& UIManager::GetButtons() const { return data->buttons; }
const std::vector<std::shared_ptr<Canvas>>& UIManager::GetCanvases() const { return data->canvases; }
const std::vector<std::shared_ptr<Image>>& UIManager::GetImages() const { return data->images; }

}  // namespace VorrelEngine
