#include "graphics/animation/Animator.h"
#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

// No base class: scripts reach an animator's component side through its game object. One made
// by "new" has no owner, so it never finds a sprite renderer and plays nothing.
void Animator::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewUsertype<Animator>("Animator")
      .Set("Play", &Animator::Play)
      .Set("Pause", &Animator::Pause)
      .Set("LoadAnimation", &Animator::LoadAnimation)
      .Set("IsFinished", &Animator::IsFinished)
      .Constructors<Animator()>();
}

}  // namespace VorrelEngine
