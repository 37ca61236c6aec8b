/*
 * Gathers one frame's input and answers key queries by comparing two snapshots. Update polls the
 * controllers, writes the keyboard into one of two buffers, points the current and previous
 * snapshots at them, reads the cursor and runs the bindings last, so callbacks see the frame's new
 * state. Initialise has to run before the first Update for keys to work, since it allocates the
 * buffers. The key getters hand out pointers into these buffers, which later updates refill.
 */
#include "input/InputManager.h"

#include <array>

#include "input/ControllerManager.h"
#include "platform/Cursor.h"
#include "platform/Keyboard.h"
#include "utilities/Debug.h"
#include "window/Window.h"

namespace VorrelEngine {

std::shared_ptr<InputManager> inputManagerHolder;
namespace {

using KeyBuffer = std::array<std::uint8_t, InputManager::KeyCount>;

bool ReadPlatformKeys(std::uint8_t* keys) { return Platform::ReadKeyboardState(keys); }

// Without snapshots both sides read as up, so only bindings in Up mode fire.
bool BindingFires(const KeyBinding& binding, const std::uint8_t* previous, const std::uint8_t* current) {
  bool was = InputManager::IsDownIn(previous, binding.key);
  bool is = InputManager::IsDownIn(current, binding.key);
  switch (binding.mode) {
    case KeyBinding::Pressed: return is && !was;
    case KeyBinding::Released: return was && !is;
    case KeyBinding::Held: return was && is;
    case KeyBinding::Up: return !was && !is;
    default: return false;
  }
}

}  // namespace

struct InputManager::Impl {
  std::vector<KeyBinding> keyBindings;
  const std::uint8_t* currentKeys = nullptr;
  const std::uint8_t* previousKeys = nullptr;
  std::unique_ptr<KeyBuffer> keyBufferA;
  std::unique_ptr<KeyBuffer> keyBufferB;
  bool useBufferB = false;
  MousePosition mousePosition;
  MousePosition previousMousePosition;
  std::shared_ptr<ControllerManager> controllers;
  KeyboardSource keyboard;
};

InputManager::InputManager(KeyboardSource source, std::shared_ptr<ControllerManager> controllers)
    : Manager("Input Manager", true), impl(std::make_unique<Impl>()) {
  impl->controllers = controllers ? std::move(controllers) : ControllerManager::GetControllerManager();
  SetKeyboardSource(std::move(source));
}

InputManager::~InputManager() = default;

std::shared_ptr<InputManager> InputManager::GetInputManager() {
  // The static's initialiser runs once, so later calls skip Initialise. Its result is not kept:
  // the instance is returned even after a failed keyboard read.
  static std::shared_ptr<InputManager> instance = [] {
    auto created = std::make_shared<InputManager>();
    created->Initialise();
    return created;
  }();
  return instance;
}

bool InputManager::Initialise() {
  impl->keyBufferA = std::make_unique<KeyBuffer>();
  impl->keyBufferB = std::make_unique<KeyBuffer>();
  impl->keyboard(impl->keyBufferA->data());
  bool read = impl->keyboard(impl->keyBufferB->data());
  impl->controllers->Initialise();
  if (!read) {
    Debug::Log(System_Error, "Input Error: Unable to get Keyboard States.");
    return false;
  }
  Debug::Log(System, "Input Manager: Loaded Successfully.");
  return true;
}

void InputManager::Update() {
  BeginProfile();
  impl->controllers->Update();

  if (impl->keyBufferA && impl->keyBufferB) {
    // The buffer filled two updates ago is overwritten and last update's becomes the previous
    // snapshot, with no copying. The first update fills A and compares it with B, which Initialise
    // read, so a key held since then does not count as triggered.
    KeyBuffer& fill = impl->useBufferB ? *impl->keyBufferB : *impl->keyBufferA;
    KeyBuffer& other = impl->useBufferB ? *impl->keyBufferA : *impl->keyBufferB;
    impl->keyboard(fill.data());
    impl->previousKeys = other.data();
    impl->currentKeys = fill.data();
    impl->useBufferB = !impl->useBufferB;
  }

  // Saved before the read, so when the cursor cannot be read both positions end up equal and show
  // no movement.
  impl->previousMousePosition = impl->mousePosition;
  int x = 0, y = 0;
  if (Platform::CursorClientPosition(Window::GetWindow()->GetHandle(), x, y)) impl->mousePosition = {x, y};

  // By index: a callback may add bindings.
  for (std::size_t i = 0; i < impl->keyBindings.size(); ++i) {
    if (BindingFires(impl->keyBindings[i], impl->previousKeys, impl->currentKeys)) {
      // Copied because AddKeyBinding inside the callback can reallocate the vector and destroy the
      // stored function while it runs. The loop rechecks the size, so a binding added this way is
      // tested in the same update. A binding that fires needs a callback, as calling an empty
      // std::function throws.
      std::function<void()> callback = impl->keyBindings[i].callback;
      callback();
    }
  }
  EndProfile();
}

bool InputManager::Uninitialise() {
  impl->controllers->Uninitialise();
  return true;
}

bool InputManager::IsDownIn(const std::uint8_t* keys, std::uint32_t key) {
  // The null and range checks must come before the array access. A negative key converts to a
  // large unsigned value and is rejected too.
  return keys && key < KeyCount && keys[key] > 15;
}

bool InputManager::IsKeyTriggered(std::uint32_t key) const {
  return IsDownIn(impl->currentKeys, key) && !IsDownIn(impl->previousKeys, key);
}

const std::uint8_t* InputManager::GetCurrentKeys() const { return impl->currentKeys; }
const std::uint8_t* InputManager::GetPreviousKeys() const { return impl->previousKeys; }

MousePosition InputManager::GetMousePosition() const { return impl->mousePosition; }
MousePosition InputManager::GetPreviousMousePosition() const { return impl->previousMousePosition; }

void InputManager::AddKeyBinding(KeyBinding binding) { impl->keyBindings.push_back(std::move(binding)); }
const std::vector<KeyBinding>& InputManager::GetKeyBindings() const { return impl->keyBindings; }

const std::shared_ptr<ControllerManager>& InputManager::GetControllers() const { return impl->controllers; }

void InputManager::SetKeyboardSource(KeyboardSource source) {
  // An empty source is replaced by the platform reader, so Initialise and Update can call the
  // source without checking it.
  impl->keyboard = source ? std::move(source) : KeyboardSource(ReadPlatformKeys);
}

}  // namespace VorrelEngine
