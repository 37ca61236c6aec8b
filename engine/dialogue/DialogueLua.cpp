#include "audio/AudioClip.h"
#include "dialogue/Dialogue.h"
#include "scripting/LuaBindManager.h"

namespace VorrelEngine {

// Scripts meet a multi-line string only as a field of a line or a text renderer.
void MultiLineString::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  bind->GetState()->NewUsertype<MultiLineString>("MultiLineString").Set("text", &MultiLineString::text);
}

// "lines" reads as a table of copies: a script changes the dialogue by assigning a whole list.
// No base class, so the component members do not reach a dialogue from scripts.
void Dialogue::RegisterLua(const std::shared_ptr<LuaBindManager>& bind) {
  MultiLineString::RegisterLua(bind);
  Scripting::LuaState& lua = *bind->GetState();
  lua.NewUsertype<DialogueLines>("DialogueLines")
      .Set("name", &DialogueLines::name)
      .Set("line", &DialogueLines::line)
      .Set("index", &DialogueLines::index)
      .Set("voiceLine", &DialogueLines::voiceLine)
      .Set("GetAudioLength", &DialogueLines::GetAudioLength)
      .Constructors<DialogueLines()>();
  lua.NewUsertype<Dialogue>("Dialogue").Set("lines", &Dialogue::lines).Constructors<Dialogue()>();
}

}  // namespace VorrelEngine
