#include "graphics/particles/Emitter.h"
#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

// Variables are the emitter's own members: a write reaches the next step or burst, and
// particles already alive keep what they were given. An emitter made by "new" is attached to no
// game object, so its bursts start at the origin.
void Emitter::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewUsertype<Emitter>("Emitter")
      .Bases<Component>()
      .Set("Play", &Emitter::Play)
      .Set("PlayOnce", &Emitter::PlayOnce)
      .Set("Stop", &Emitter::Stop)
      .Set("baseStrength", &Emitter::baseStrength)
      .Set("maxStrength", &Emitter::maxStrength)
      .Set("direction", &Emitter::direction)
      .Set("sprayAngle", &Emitter::sprayAngle)
      .Set("particleRotation", &Emitter::particleRotation)
      .Set("duration", &Emitter::duration)
      .Set("emissionRate", &Emitter::emissionRate)
      .Set("usingUnscaledDeltaTime", &Emitter::usingUnscaledDeltaTime)
      .Set("particlePosition", &Emitter::particlePosition)
      .Set("lifetime", &Emitter::lifetime)
      .Set("acceleration", &Emitter::acceleration)
      .Set("speed", &Emitter::speed)
      .Set("particleScale", &Emitter::particleScale)
      .Set("baseStartColour", &Emitter::baseStartColour)
      .Set("alternateStartColour", &Emitter::alternateStartColour)
      .Set("endColour", &Emitter::endColour)
      .Set("boxSize", &Emitter::boxSize)
      .Constructors<Emitter()>();
}

}  // namespace VorrelEngine
