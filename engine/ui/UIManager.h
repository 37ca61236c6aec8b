#pragma once
#include <memory>
#include <vector>

#include "utilities/Manager.h"

namespace VorrelEngine {

class Button;
class Canvas;
class Image;
class UIElement;

// The user interface's service: every Canvas, Button and Image registers with it on attach and
// leaves on detach. It keeps them in attach order, all together and by kind, and the buttons that
// navigation walks.
class UIManager : public Manager {
public:
  UIManager();
  ~UIManager() override;

  // The one manager, made on first use (every element's constructor asks for it).
  static std::shared_ptr<UIManager> GetUIManager();

  // Logs "UI Manager: Initialised Successfully." and restarts the navigation delay.
  bool Initialise() override;
  // The frame's UI step, after the "Update" broadcast; nothing happens unless playing.
  void Update() override;
  // Empties every canvas's child list and the navigable buttons; the registration lists stay.
  bool Uninitialise() override;

  // Appends to the element list and to the list of its kind; marks the layout dirty.
  void AddElement(const std::shared_ptr<UIElement>& element);
  // Removes the first entry of this element from each list; each removal marks the layout dirty.
  void RemoveElement(const std::shared_ptr<UIElement>& element);

  // Steps of Update: the arrows, the directional pad and "Z" / A, then the left stick, each
  // acting on its first match; then the pulse of the highlighted button's sprite colour.
  void UpdateKeyboardNavigation();
  void UpdateControllerNavigation();
  void UpdateButtonHighlight();

  const std::vector<std::shared_ptr<UIElement>>& GetElements() const;
  const std::vector<std::shared_ptr<Button>>& GetButtons() const;
  const std::vector<std::shared_ptr<Canvas>>& GetCanvases() const;
  const std::vector<std::shared_ptr<Image>>& GetImages() const;

  std::vector<std::shared_ptr<Button>> navigableButtons;
  int selectedIndex = 0;

  // Shared with the elements: set when the navigable list must be rebuilt at the next update.
  static bool layoutDirty;
  // Updates since the last navigation action; navigation runs once it has reached 10.
  static int inputDelay;
  // Phase of the highlight pulse, in radians.
  static float highlightAngle;

private:
  struct Data;
  void EaseCanvases(float delta);
  void EaseButtons(float delta);
  void RebuildNavigableButtons();
  void CheckSelectedParent();
  void SelectNext();
  void SelectPrevious();
  void Select(int index);

  std::unique_ptr<Data> data;
};

}  // namespace VorrelEngine
