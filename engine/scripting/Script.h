#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "component/Component.h"
#include "component/ComponentInspectors.h"
#include "object/MetaObject.h"
#include "scripting/lua/LuaTable.h"

namespace VorrelEngine {

class LuaScript;

// One script of a Script component as it runs: the asset, and the table its file runs in
// (empty until the component wakes).
struct ScriptEnvironment {
  std::shared_ptr<LuaScript> script;
  Scripting::LuaTable environment;
};

// Runs Lua scripts on a game object. When the component wakes, each script's file is read from
// disk again and run in a fresh table of its own whose missing names are read from the globals;
// from then on Awake, Start, Update, FixedUpdate, LateUpdate and the collision and trigger
// callbacks are forwarded to the functions of those names, called without a self argument. No
// other event reaches the scripts. Sibling scripts run in the tables' hash order.
//
// A Lua error logs "[LUA_ERROR] " with the message and traceback, stops play, destroys every
// game object not hidden in the editor (hide flag 0x01) and skips this component's remaining
// scripts for that callback.
//
// Classes built on it may replace any forward and call the reader and writer below.
class Script : public Component {
public:
  static constexpr const char* TypeName = "Script";

  // Classes built on the script component pass their own name.
  explicit Script(std::string name = TypeName);
  ~Script() override;

  const char* GetTypeName() const override { return TypeName; }
  // The object keys, then "Update Enabled" and "Lua Scripts" (one {"Name": ...} per script).
  void Serialize(Json::Writer& writer) override;
  // "Update Enabled" and "Lua Scripts"; every other key goes to the object reader.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  // Lets go of the script value of the object it leaves.
  void OnDetach(std::shared_ptr<GameObject> owner) override;
  // A new id and name "Script"; the enabled state, shown order, hide flags, updateEnabled and
  // both tables are copied. The copy's environments are the source's tables until it wakes.
  std::shared_ptr<Component> Clone() override;
  void DrawInspector() override { ComponentInspectors::Draw(*this); }
  // The inspector's one field, "LuaScript", the script table.
  MetaObject::FieldList GetFields();

  // Runs every script file in a new table, then that script's "Awake" with the game object.
  void Awake() override;
  void Start() override;
  // With the game object (nil without an owner).
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  // With a copy of the record.
  void OnCollisionEnter(CollisionInfo2D collision) override;
  void OnCollisionStay(CollisionInfo2D collision) override;
  void OnCollisionExit(CollisionInfo2D collision) override;
  // With the other collider, held by the script value for as long as a script keeps it.
  void OnTriggerEnter(const Collider2D& other) override;
  void OnTriggerStay(const Collider2D& other) override;
  void OnTriggerExit(const Collider2D& other) override;

  // A switch for scripts; it gates no forwarding. A change sends this component's own
  // OnEnable or OnDisable, which never reach Lua.
  bool GetEnabledUpdate() const { return updateEnabled; }
  void SetEnabledUpdate(bool value);
  // updateEnabled, and the owner active in the hierarchy; false without an owner. The
  // component's own enabled flag plays no part.
  bool GetIsActiveAndEnabled() const;
  // Empty for a name not in `environments`, or one that has not woken yet.
  Scripting::LuaTable GetLuaEnvironment(const std::string& scriptName) const;
  std::shared_ptr<LuaScript> GetLuaScript(const std::string& scriptName) const;

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

  // What is stored and edited, by script name.
  std::unordered_map<std::string, std::shared_ptr<LuaScript>> luaScripts;
  // What runs, by script name: filled from the stored names when read, given tables on waking.
  // The editor changes only `luaScripts`; these follow when the scene is written and read again.
  std::unordered_map<std::string, ScriptEnvironment> environments;

protected:
  // Copies what Clone copies into a fresh instance of a class built on this one.
  void CopyInto(Script& copy) const;
  // Reads the "Lua Scripts" array, entered on its key; false refuses the key.
  bool ReadLuaScripts(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler);

  bool updateEnabled = true;

private:
  void ForwardCollision(const char* callback, const CollisionInfo2D& collision);
  void ForwardTrigger(const char* callback, const Collider2D& other);
  // The owner's script value, or nil. Made once per owner and kept, so a frame's callbacks make
  // no garbage; comparing it with a value a script kept stays true either way.
  void PushOwner(lua_State* L);

  Scripting::LuaRef ownerValue;
  const GameObject* ownerValueOf = nullptr;
};

}  // namespace VorrelEngine
