/*
 * Offers the inspector the stored luaScripts, not the running environments.
 */
#include "scripting/Script.h"

namespace VorrelEngine {

MetaObject::FieldList Script::GetFields() { return MetaObject::Fields().Add("LuaScript", luaScripts); }

}  // namespace VorrelEngine
