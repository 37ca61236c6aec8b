#include <exception>

#include "assets/AssetManager.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "collision/Collider2D.h"
#include "collision/CollisionInfo2D.h"
#include "component/Component.h"
#include "dialogue/Dialogue.h"
#include "graphics/Camera.h"
#include "graphics/Light.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/animation/Animator.h"
#include "graphics/particles/Emitter.h"
#include "graphics/text/TextRenderer.h"
#include "ik/IKArm.h"
#include "ik/IKSnake.h"
#include "math/Colour.h"
#include "math/Vector2.h"
#include "message/Message.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/Tag.h"
#include "pathfinding/Pathfinding.h"
#include "pathfinding/Waypoint.h"
#include "physics/RigidBody.h"
#include "scene/Prefab.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "scripting/LuaBindManager.h"
#include "scripting/LuaScript.h"
#include "scripting/Script.h"
#include "time/Timer.h"
#include "transform/Transform.h"
#include "ui/Button.h"
#include "utilities/Debug.h"
#include "vorrelengine/AudioApi.h"
#include "vorrelengine/InputApi.h"
#include "vorrelengine/MathApi.h"
#include "vorrelengine/SceneApi.h"
#include "vorrelengine/ScriptGlobal.h"
#include "vorrelengine/TimeApi.h"
#include "vorrelengine/WindowApi.h"

namespace VorrelEngine {

namespace {

const char* const kInputKeysFile = "Resources/LuaScripts/InputKeys.lua";

}  // namespace

// The script API in its fixed order: a later registration of a name replaces the earlier one.
// Global functions come first, then the classes, then the key names every script reads.
void RegisterScriptApi(const std::shared_ptr<LuaBindManager>& bind) {
  RegisterSceneApi(bind);
  RegisterInputApi(bind);
  RegisterAudioApi(bind);
  // The window's two functions, published here rather than with the audio ones.
  PublishScriptGlobals(*bind->GetState(), WindowApiGlobals());
  RegisterTimeApi(bind);
  RegisterMathApi(bind);
  Debug::RegisterLua(bind);
  AudioClip::RegisterLua(bind);
  AudioSource::RegisterLua(bind);
  AssetManager::RegisterLua(bind);
  LuaScript::RegisterLua(bind);
  Prefab::RegisterLua(bind);
  Animator::RegisterLua(bind);
  TextRenderer::RegisterLua(bind);
  Timer::RegisterLua(bind);
  Vector2::RegisterLua(bind);
  SceneManager::RegisterLua(bind);
  // The event interface, as "Script" until the Script component takes the name below.
  Message::RegisterLua(bind);
  GameObjectManager::RegisterLua(bind);
  GameObject::RegisterLua(bind);
  Tag::RegisterLua(bind);
  Component::RegisterLua(bind);
  // The Script component, which takes the name "Script" from here on.
  Script::RegisterLua(bind);
  Transform::RegisterLua(bind);
  Emitter::RegisterLua(bind);
  CollisionInfo2D::RegisterLua(bind);
  Collider2D::RegisterLua(bind);
  RigidBody::RegisterLua(bind);
  Pathfinding::RegisterLua(bind);
  IKArm::RegisterLua(bind);
  IKSnake::RegisterLua(bind);
  // "BlendModes" and "SpriteRenderer".
  SpriteRenderer::RegisterLua(bind);
  Colour::RegisterLua(bind);
  Camera::RegisterLua(bind);
  // "MultiLineString", "DialogueLines" and "Dialogue".
  Dialogue::RegisterLua(bind);
  // "ButtonState" and "Button".
  Button::RegisterLua(bind);
  Scene::RegisterLua(bind);
  Waypoint::RegisterLua(bind);
  // Once more, replacing the first registration with the same one.
  Pathfinding::RegisterLua(bind);
  Light::RegisterLua(bind);
  // The key names, in the globals, for every script.
  try {
    bind->GetState()->RunFile(kInputKeysFile);
  } catch (const std::exception& e) {
    Debug::Log(Lua_Error, e.what());
  }
}

}  // namespace VorrelEngine
