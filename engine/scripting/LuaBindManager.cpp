#include "scripting/LuaBindManager.h"

#include <exception>

#include "assets/AssetManager.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "component/Component.h"
#include "graphics/Camera.h"
#include "graphics/Light.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/animation/Animator.h"
#include "graphics/particles/Emitter.h"
#include "graphics/text/TextRenderer.h"
#include "math/Colour.h"
#include "math/Vector2.h"
#include "message/Message.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/Tag.h"
#include "scene/Prefab.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "scripting/LuaScript.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"
#include "vorrelengine/AudioApi.h"
#include "vorrelengine/InputApi.h"
#include "vorrelengine/MathApi.h"
#include "vorrelengine/ScriptGlobal.h"
#include "vorrelengine/TimeApi.h"
#include "vorrelengine/WindowApi.h"

namespace VorrelEngine {

namespace {

const char* const kInputKeysFile = "Resources/LuaScripts/InputKeys.lua";

// Never destroyed: the state must not close during static destruction, when the services
// its collectors reach may already be gone. Shut-down closes it instead.
std::shared_ptr<LuaBindManager>& ProcessManager() {
  static auto* manager = new std::shared_ptr<LuaBindManager>();
  return *manager;
}

}  // namespace

struct LuaBindManager::Impl {
  std::shared_ptr<Scripting::LuaState> state;
};

LuaBindManager::LuaBindManager() : Manager("LuaBind Manager", false), impl(std::make_unique<Impl>()) {
  impl->state = std::make_shared<Scripting::LuaState>();
}

LuaBindManager::~LuaBindManager() { CloseState(); }

std::shared_ptr<LuaBindManager> LuaBindManager::GetLuaBindManager() {
  std::shared_ptr<LuaBindManager>& manager = ProcessManager();
  if (!manager) {
    manager = std::make_shared<LuaBindManager>();
    manager->BindAll();
  }
  return manager;
}

bool LuaBindManager::Initialise() { return true; }

bool LuaBindManager::Uninitialise() { return true; }

std::shared_ptr<Scripting::LuaState> LuaBindManager::GetState() const { return impl->state; }

void LuaBindManager::CloseState() {
  if (!impl->state) return;
  std::shared_ptr<Scripting::LuaState> state = std::move(impl->state);
  try {
    state->CollectGarbage();
  } catch (const std::exception& e) {
    Debug::Log(Lua_Error, e.what());
  }
  // A kept copy would hold the state open into static destruction.
  if (state.use_count() > 1)
    Debug::Log(System_Error, "LuaBind Manager: the Lua state is still held and closes only when its last holder goes.");
}

void LuaBindManager::BindAll() {
  if (!impl->state) return;
  const std::shared_ptr<LuaBindManager> self = shared_from_this();

  // The order is fixed: a later registration of a name replaces the earlier one.
  // 1. Scene and play-control functions (they come with those functions).
  // 2.
  RegisterInputApi(self);
  // 3.
  RegisterAudioApi(self);
  // 4. The window's two functions, published here rather than with the audio ones.
  PublishScriptGlobals(*impl->state, WindowApiGlobals());
  // 5.
  RegisterTimeApi(self);
  // 6. Math and easing functions.
  RegisterMathApi(self);
  // 7.
  Debug::RegisterLua(self);
  // 8.
  AudioClip::RegisterLua(self);
  // 9.
  AudioSource::RegisterLua(self);
  // 10.
  AssetManager::RegisterLua(self);
  // 11.
  LuaScript::RegisterLua(self);
  // 12.
  Prefab::RegisterLua(self);
  // 13.
  Animator::RegisterLua(self);
  // 14.
  TextRenderer::RegisterLua(self);
  // 15. "TimerStatus" and "Timer" (come with timers).
  // 16.
  Vector2::RegisterLua(self);
  // 17.
  SceneManager::RegisterLua(self);
  // 18. The event interface, as "Script" until the Script component takes the name at 23.
  Message::RegisterLua(self);
  // 19.
  GameObjectManager::RegisterLua(self);
  // 20.
  GameObject::RegisterLua(self);
  // 21.
  Tag::RegisterLua(self);
  // 22.
  Component::RegisterLua(self);
  // 23. "Script", the Script component (comes with that component).
  // 24.
  Transform::RegisterLua(self);
  // 25.
  Emitter::RegisterLua(self);
  // 26. "CollisionInfo2D" (comes with collision).
  // 27. "Collider2D" (comes with collision).
  // 28. "RigidBody" (comes with the rigid body).
  // 29. "Pathfinding" (comes with pathfinding).
  // 30. "IKArm" (comes with the IK arm).
  // 31. "IKSnake" (comes with the IK snake).
  // 32. "BlendModes" and "SpriteRenderer".
  SpriteRenderer::RegisterLua(self);
  // 33.
  Colour::RegisterLua(self);
  // 34.
  Camera::RegisterLua(self);
  // 35. "MultiLineString", "DialogueLines", "Dialogue" (come with dialogue).
  // 36. "ButtonState" and "Button" (come with the button).
  // 37.
  Scene::RegisterLua(self);
  // 38. "Waypoint" (comes with waypoints).
  // 39. "Pathfinding" once more, as at 29 (comes with pathfinding).
  // 40.
  Light::RegisterLua(self);
  // 41. The key names, in the globals, for every script.
  try {
    impl->state->RunFile(kInputKeysFile);
  } catch (const std::exception& e) {
    Debug::Log(Lua_Error, e.what());
  }
}

std::shared_ptr<Scripting::LuaState> GetLuaState() {
  static std::shared_ptr<LuaBindManager> manager = LuaBindManager::GetLuaBindManager();
  return manager->GetState();
}

void CloseLuaState() {
  if (const std::shared_ptr<LuaBindManager>& manager = ProcessManager()) manager->CloseState();
}

}  // namespace VorrelEngine
