/*
 * Pins the whole script API: which globals exist, what kind each one is, what it holds and in
 * which order the function tables list their names. The expected names are written out once, in
 * the name lists and in ScriptApi, and the tests compare them with a freshly bound Lua state and
 * with the C++ tables that registration uses. A change to the API therefore has to be made here as
 * well, and a function name has to go in at its registered position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LuaBindTestSupport.h"
#include "vorrelengine/AudioApi.h"
#include "vorrelengine/InputApi.h"
#include "vorrelengine/MathApi.h"
#include "vorrelengine/SceneApi.h"
#include "vorrelengine/ScriptGlobal.h"
#include "vorrelengine/TimeApi.h"
#include "vorrelengine/WindowApi.h"

using LuaBindTest::Eval;
using VorrelEngine::Scripting::LuaState;

namespace {

// Decides which checks a global gets: a function only its type, an enum its exact entries and
// values, a class its table and, where a value can be made, that value's members.
enum class Kind { Function, Class, Enum };

// One global of the script API: what it is and what it holds. For a class, `functions` is
// every entry of its table ("new" included), `variables` are read on a value made by
// `instance`, and `operators` are looked up in that value's metatable. Collection ("__gc") is
// the binding layer's own and is not listed.
struct Global {
  // Pasted into Lua expressions such as type(Vector2), so it must read as a plain Lua name.
  std::string name;
  Kind kind;
  std::vector<std::string> functions;
  // Each must be non-nil on a new value. One that starts as nil cannot be listed, which is why
  // some rows carry a note instead.
  std::vector<std::string> variables;
  std::vector<std::string> operators;
  // A Lua expression that makes a value, or null when none is made. With null, `variables` and
  // `operators` must stay empty, as nothing could be read from them.
  const char* instance;
  // The entries of an enum with their numbers, left empty for the other kinds.
  std::vector<std::pair<std::string, long long>> values;
};

// The scene and play-control globals in registration order, the first the registration sets.
std::vector<std::string> SceneGlobalNames() { return {"LoadScene", "Quit", "Restart", "GetCurrentScene"}; }

// The keyboard and controller globals in registration order.
std::vector<std::string> InputGlobalNames() {
  // Sixteen names. They are compared with the input table as a sequence, so moving one fails even
  // though the set stays the same.
  return {"IsKeyDown", "IsKeyUp", "IsKeyTriggered", "IsKeyReleased",
          "IsButtonDown", "IsButtonPressed", "IsButtonReleased",
          "GetLeftAnalog", "GetRightAnalog", "GetLeftTrigger", "GetRightTrigger",
          "ControllerVibrate", "CheckControllerConnection", "ShowMouse", "SetVibrationFlag", "GetVibrationFlag"};
}

// The audio globals in registration order; there is no voice toggle.
std::vector<std::string> AudioGlobalNames() {
  // Fifteen names, compared in sequence with the audio table.
  return {"PlayAudioOnce", "ToggleGlobal", "ToggleSFX", "ToggleBGM",
          "GetGlobalMuteState", "GetSFXMuteState", "GetBGMMuteState",
          "StopAllSounds", "StopBGM", "StopSFX", "StopVoice",
          "PauseAllSounds", "PauseAllButBGM", "ResumeAllSounds", "ResumeAllButBGM"};
}

// The window's two, which the registration publishes itself right after the audio globals.
std::vector<std::string> WindowGlobalNames() { return {"ToggleFullScreen", "GetIsFullScreen"}; }

// The time globals in registration order, "SetTimeScale" among the getters.
std::vector<std::string> TimeGlobalNames() {
  // Twelve names, compared in sequence with the time table.
  return {"GetRunTime", "GetDeltaTime", "GetTimeScale", "SetTimeScale",
          "GetUnscaledRunTime", "GetUnscaledDeltaTime",
          "GetFixedRunTime", "GetFixedDeltaTime", "GetFixedUnscaledRunTime", "GetFixedUnscaledDeltaTime",
          "GetFrameCount", "GetFrameTime"};
}

// The math and easing globals in registration order: the easing names are every direction of
// every curve for each kind, curves outermost.
std::vector<std::string> MathGlobalNames() {
  // Nine plain functions come first, and the easing names follow them.
  std::vector<std::string> names = {"atan2f", "ShortestAngle", "RotateTowards", "cosf",  "sinf",
                                    "Lerp",   "random",        "randomInt",     "sqrtf"};
  // Seven curves, three directions and three kinds give 63 names, so 72 with the nine above. The
  // first is EasingInSine_Vector2, then EasingInSine_Integer, and the last is
  // EasingInOutCircle_Float. Swapping two loops would give the same names in another order and
  // fail the comparison with the registration table.
  for (const char* curve : {"Sine", "Quad", "Cubic", "Quart", "Quint", "Expo", "Circle"})
    for (const char* direction : {"In", "Out", "InOut"})
      for (const char* kind : {"Vector2", "Integer", "Float"})
        names.push_back(std::string("Easing") + direction + curve + "_" + kind);
  return names;
}

// The registration table as far as the engine's classes and globals exist; each later class or
// area adds its rows.
const std::vector<Global>& ScriptApi() {
  // Built on the first call and kept, so the tests share one list and may hold references into it.
  static const std::vector<Global> api = [] {
    std::vector<Global> globals;
    // Only the name and the kind matter for a function, so the rest stays empty.
    for (const std::string& name : SceneGlobalNames()) globals.push_back({name, Kind::Function, {}, {}, {}, nullptr, {}});
    // The fields follow the order in Global: name, kind, functions, variables, operators,
    // instance, values. Member order within a row does not matter, since the checks compare sets
    // or look members up one at a time. A derived class lists just what its own table holds, so
    // Button has no row entries for what Component offers.
    globals.insert(globals.end(), {
        {"msg", Kind::Enum, {}, {}, {}, nullptr, {{"System", 0}, {"System_Debug", 1}, {"System_Error", 2}, {"Lua_Debug", 3}}},
        {"Debug", Kind::Class, {"new", "Log"}, {}, {}, nullptr, {}},
        {"AudioClip", Kind::Class, {"GetLength"}, {}, {}, nullptr, {}},
        {"AudioChannelType", Kind::Enum, {}, {}, {}, nullptr, {{"SFX", 0}, {"BGM", 1}, {"GLOBAL", 2}, {"VOICE", 3}}},
        {"AudioSource",
         Kind::Class,
         {"new", "SetClip", "GetClip", "PlayClip", "PauseClip", "StopClip", "GetChannel"},
         {"volume"},
         {},
         "AudioSource.new()",
         {}},
        {"AssetManager",
         Kind::Class,
         {"GetAssetManager", "GetPrefab", "GetLuaScript", "GetAudioClip", "GetShader"},
         {},
         {},
         nullptr,
         {}},
        // Its variable "Script" is empty on a new script; the script object tests cover it.
        {"LuaScript", Kind::Class, {"new"}, {}, {}, nullptr, {}},
        {"Animator", Kind::Class, {"new", "Play", "Pause", "LoadAnimation", "IsFinished"}, {}, {}, "Animator.new()", {}},
        {"TextRenderer",
         Kind::Class,
         {"new"},
         {"message", "size", "spacing", "colour"},
         {},
         "TextRenderer.new()",
         {}},
        {"TimerStatus", Kind::Enum, {}, {}, {}, nullptr, {{"NotStarted", 0}, {"Running", 1}, {"Finish", 2}}},
        {"Timer",
         Kind::Class,
         {"new", "GetStatus", "Start", "Stop", "Reset", "GetDurationPassed", "GetDurationLeft", "SetTimerDuration",
          "SetScaledTimer"},
         {},
         {},
         "Timer.new()",
         {}},
        {"Vector2",
         Kind::Class,
         {"new", "Cross", "Dot", "Distance", "SqDistance", "Lerp", "Magnitude", "Perpendicular", "GetNormalized"},
         {"x", "y"},
         {"__add", "__sub", "__unm", "__eq", "__mul", "__div", "__tostring"},
         "Vector2.new(1, 2)",
         {}},
        // The Script component; the event interface registered under the name before it is gone.
        {"Script",
         Kind::Class,
         {"new", "GetEnabledUpdate", "SetEnabledUpdate", "GetIsActiveAndEnabled", "GetLuaEnvironment", "GetLuaScript"},
         {},
         {},
         nullptr,
         {}},
        {"GameObjectManager",
         Kind::Class,
         {"new", "GetGameObjectManager", "Instantiate", "Destroy", "GetGameObjectByName", "GetGameObjectsByName",
          "GetGameObjectByTag", "GetGameObjectsByTag"},
         {},
         {},
         nullptr,
         {}},
        {"GameObject",
         Kind::Class,
         {"new",
          "GetName",
          "GetObjectID",
          "Compare",
          "GetActiveInHierarchy",
          "GetActiveSelf",
          "SetActive",
          "GetIsStatic",
          "SetIsStatic",
          "GetTag",
          "SetTag",
          "CompareTag",
          "GetLayer",
          "SetLayer",
          "GetGameObject",
          "GetTransform",
          "GetCollider2D",
          "DontDeleteOnLoad",
          "AddAudioSourceComponent",
          "AddLightSourceComponent",
          "AddComponent",
          "AddComponents",
          "RemoveAllComponents",
          "RemoveComponent",
          "RemoveComponents",
          "GetComponentSize",
          "GetAllComponents",
          "GetAllComponentsInChildren",
          "GetAllComponentsInParent",
          "GetComponentInChildren",
          "GetComponentInParent",
          "GetComponentsInChildren",
          "GetComponentsInParent",
          "GetRigidBodyComponent",
          "GetSpriteRendererComponent",
          "GetLightComponent",
          "GetAudioComponent",
          "GetDialogueComponent",
          "GetAnimatorComponent",
          "GetScriptComponent",
          "GetPathfindingComponent",
          "GetIKSnakeComponent",
          "GetIKArmComponent",
          "GetEmitterComponent",
          "GetTextRendererComponent",
          "GetButtonComponent",
          "GetCanvasComponent",
          "GetImageComponent",
          "GetCameraComponent"},
         {},
         {},
         nullptr,
         {}},
        {"Tag", Kind::Class, {"new", "GetName", "SetName", "GetValue"}, {}, {"__eq"}, "Tag.new('Player')", {}},
        {"Prefab", Kind::Class, {"new", "CreateGameObject"}, {}, {}, "Prefab.new()", {}},
        {"SceneManager",
         Kind::Class,
         {"new", "GetSceneManager", "GetSceneCount", "Restart", "Quit", "LoadSceneByIndex", "LoadSceneByName",
          "GetSceneByIndex", "GetCurrentScene"},
         {},
         {},
         "SceneManager.new()",
         {}},
        {"ButtonState",
         Kind::Enum,
         {},
         {},
         {},
         nullptr,
         {{"Normal", 0}, {"Highlighted", 1}, {"Pressed", 2}, {"Disabled", 3}}},
        {"Button", Kind::Class, {"new", "GetButtonState", "AnimateButton"}, {}, {}, "Button.new()", {}},
        {"Scene", Kind::Class, {"new", "GetBuildIndex"}, {"name"}, {}, "Scene.new()", {}},
        {"Component",
         Kind::Class,
         {"SetEnabled", "GetTag", "SetTag", "GetTransform", "GetGameObject", "CompareTag", "GetComponent",
          "GetComponentInChildren", "GetComponentInParent", "GetAllComponents", "GetAllComponentsInChildren",
          "GetAllComponentsInParent", "GetComponentsInChildren", "GetComponentsInParent"},
         {},
         {},
         nullptr,
         {}},
        {"Transform",
         Kind::Class,
         {"new",
          "SetParent",
          "Unparent",
          "GetParent",
          "FindChild",
          "FindChildren",
          "GetChild",
          "GetChildren",
          "DetachChildren",
          "IsChildOf",
          "SetPosition",
          "SetScale",
          "SetRotation",
          "SetLocalPosition",
          "SetLocalScale",
          "SetLocalRotation",
          "SetUp",
          "SetRight",
          "GetPosition",
          "GetScale",
          "GetRotation",
          "GetLocalPosition",
          "GetLocalScale",
          "GetLocalRotation",
          "GetUp",
          "GetRight",
          "GetTransformationMatrix",
          "GetLocalTransformationMatrix",
          "Translate",
          "GetTransform",
          "GetGameObject"},
         {"position", "localPosition", "scale", "localScale", "rotation", "localRotation"},
         {},
         "Transform.new()",
         {}},
        {"Emitter",
         Kind::Class,
         {"new", "Play", "PlayOnce", "Stop"},
         {"baseStrength", "maxStrength", "direction", "sprayAngle", "particleRotation", "duration", "emissionRate",
          "usingUnscaledDeltaTime", "particlePosition", "lifetime", "acceleration", "speed", "particleScale",
          "baseStartColour", "alternateStartColour", "endColour", "boxSize"},
         {},
         "Emitter.new()",
         {}},
        // "owner" and "collidedWith" are nil on a new record; the collision script tests read them.
        {"CollisionInfo2D",
         Kind::Class,
         {"new", "GetCollisionPoint"},
         {"collided", "time", "normal", "impulse", "penetration", "points"},
         {"__tostring"},
         "CollisionInfo2D.new()",
         {}},
        {"Collider2D",
         Kind::Class,
         {"new", "CastRay", "TestStaticCollision"},
         {"bc", "aabb", "scale", "offSet", "isTrigger"},
         {},
         "Collider2D.new()",
         {}},
        {"RigidBody",
         Kind::Class,
         {"new", "ApplyForce", "SetVelocity", "GetVelocity", "SetStatic"},
         {"velocity", "force", "mass", "angularVelocity", "damping", "restitution", "gravity", "MinVelocity",
          "MaxVelocity"},
         {},
         "RigidBody.new()",
         {}},
        {"Pathfinding",
         Kind::Class,
         {"new", "HasReachedWaypoint", "GetCurrentState", "SetNextState", "SameWaypoint", "GoToWaypoint", "GoToTarget"},
         {"movementSpeed", "aggroDistance"},
         {},
         "Pathfinding.new()",
         {}},
        {"Waypoint", Kind::Class, {"new", "GetSteps"}, {}, {}, "Waypoint.new()", {}},
        {"IKArm",
         Kind::Class,
         {"new", "SetTarget"},
         {"handMoveSpeed", "jointTurnSpeed", "rotateClockwise"},
         {},
         "IKArm.new()",
         {}},
        {"IKSnake", Kind::Class, {"new", "SetTarget"}, {"speedBend", "magnitudeBend", "speedTurn"}, {}, "IKSnake.new()", {}},
        {"BlendModes", Kind::Enum, {}, {}, {}, nullptr, {{"Blend_Multiply", 0}, {"Blend_Addition", 1}, {"Blend_Subtraction", 2}}},
        // "shader" is nil on a new renderer; the graphics script tests assign and read it.
        {"SpriteRenderer",
         Kind::Class,
         {"new"},
         {"colour", "index", "blendMode", "sortingOrder", "lightFactor", "dimensions"},
         {},
         "SpriteRenderer.new()",
         {}},
        {"Colour", Kind::Class, {"new"}, {"r", "g", "b", "a"}, {"__eq", "__mul", "__tostring"}, "Colour.new()", {}},
        // "postProcessor" is nil on a new camera; the graphics script tests assign and read it.
        {"Camera", Kind::Class, {"new", "SetSortingOrder"}, {"zoom", "postProcessFloat"}, {}, "Camera.new()", {}},
        // No constructor: scripts meet one only as a line's text or a text renderer's message.
        {"MultiLineString", Kind::Class, {}, {"text"}, {}, "DialogueLines.new().line", {}},
        // "voiceLine" is nil on a new line; the dialogue scene test reads a loaded clip through it.
        {"DialogueLines",
         Kind::Class,
         {"new", "GetAudioLength"},
         {"name", "line", "index"},
         {},
         "DialogueLines.new()",
         {}},
        {"Dialogue", Kind::Class, {"new"}, {"lines"}, {}, "Dialogue.new()", {}},
        {"Light",
         Kind::Class,
         {"new", "SetAmbientColour", "SetDiffuseColour", "SetSpecularColour", "SetRadius", "SetIntensity"},
         {"ambient", "diffuse", "specular", "radius", "intensity"},
         {},
         "Light.new()",
         {}},
    });
    // Adds the remaining function areas from the same lists that the order test uses, so a name is
    // never typed twice. The scene names went in at the top.
    for (const auto& names :
         {InputGlobalNames(), AudioGlobalNames(), WindowGlobalNames(), TimeGlobalNames(), MathGlobalNames()})
      for (const std::string& name : names) globals.push_back({name, Kind::Function, {}, {}, {}, nullptr, {}});
    return globals;
  }();
  return api;
}

// An expression that builds a list of the string keys in _G. It is wrapped in a function and
// called at once because Eval can only assign an expression. The temporary __result is still nil
// while it runs and so is not among the names.
const char* const kGlobalNames =
    "(function() local names = {} for k in pairs(_G) do if type(k) == 'string' then names[#names + 1] = k end end "
    "return names end)()";

// The keys that pairs yields for a table, as a set, so that the unspecified order of pairs does
// not matter. `table` is pasted in as Lua source and may be any expression that gives a table.
std::set<std::string> Keys(LuaState& lua, const std::string& table) {
  // tostring turns a key of another type into text, so an unexpected numeric entry shows up as a
  // difference.
  const auto keys = Eval<std::vector<std::string>>(
      lua, "(function() local t = {} for k in pairs(" + table + ") do t[#t + 1] = tostring(k) end return t end)()");
  return {keys.begin(), keys.end()};
}

class ScriptApiConformance : public ::testing::Test {
protected:
  // Bound with an InputKeys.lua that defines nothing, so every new global is the API's.
  std::shared_ptr<VorrelEngine::LuaBindManager> manager = LuaBindTest::BindInFolder("");
  // Bound to the state that `manager` owns, so it must be declared after it. Each test gets a
  // manager and a state of its own.
  LuaState& lua = *manager->GetState();
};

TEST_F(ScriptApiConformance, TheNewGlobalsAreExactlyTheRegisteredNames) {
  // A state without the API supplies the names that belong to Lua itself, which are then taken
  // away from the bound state's names.
  LuaState bare;
  const auto before = Eval<std::vector<std::string>>(bare, kGlobalNames);
  const auto after = Eval<std::vector<std::string>>(lua, kGlobalNames);
  std::set<std::string> added(after.begin(), after.end());
  // An API global that shared its name with one of Lua's own would be erased here too, and would
  // then be reported as missing.
  for (const auto& name : before) added.erase(name);

  std::set<std::string> expected;
  for (const Global& global : ScriptApi()) expected.insert(global.name);
  // Equality works both ways: a global without a row fails, and so does a row without a global.
  EXPECT_EQ(added, expected);
}

// Copies the names out of a registration table in the order it holds them.
std::vector<std::string> NamesIn(VorrelEngine::ScriptGlobalTable table) {
  std::vector<std::string> names;
  for (const VorrelEngine::ScriptGlobal& global : table) names.push_back(global.name);
  return names;
}

// Reads the C++ tables directly and needs no Lua state. The vectors are compared element by
// element, which checks the order that the set comparison of the globals cannot see.
TEST(ScriptApiTables, EachAreaListsItsGlobalsInRegistrationOrder) {
  EXPECT_EQ(NamesIn(VorrelEngine::SceneApiGlobals()), SceneGlobalNames());
  EXPECT_EQ(NamesIn(VorrelEngine::InputApiGlobals()), InputGlobalNames());
  EXPECT_EQ(NamesIn(VorrelEngine::AudioApiGlobals()), AudioGlobalNames());
  EXPECT_EQ(NamesIn(VorrelEngine::WindowApiGlobals()), WindowGlobalNames());
  EXPECT_EQ(NamesIn(VorrelEngine::TimeApiGlobals()), TimeGlobalNames());
  EXPECT_EQ(NamesIn(VorrelEngine::MathApiGlobals()), MathGlobalNames());
}

TEST_F(ScriptApiConformance, EachGlobalHasItsKindAndExactlyItsMembers) {
  for (const Global& global : ScriptApi()) {
    // Adds the global's name to each failure inside the loop, since most checks below would not
    // tell which one was meant.
    SCOPED_TRACE(global.name);
    const std::string name = global.name;
    switch (global.kind) {
      case Kind::Function:
        EXPECT_EQ(Eval<std::string>(lua, "type(" + name + ")"), "function");
        break;
      case Kind::Enum: {
        // Collects the expected entries while their values are checked, so that the keys can be
        // compared afterwards.
        std::set<std::string> names;
        for (const auto& [entry, value] : global.values) {
          names.insert(entry);
          EXPECT_EQ(Eval<long long>(lua, name + "." + entry), value) << entry;
        }
        // Catches an entry the enum has but the row does not. The loop above only finds missing or
        // wrong ones.
        EXPECT_EQ(Keys(lua, name), names);
        break;
      }
      case Kind::Class: {
        // Must hold before pairs runs over it below. A failure here ends the whole test, not just
        // the check of this global.
        ASSERT_EQ(Eval<std::string>(lua, "type(" + name + ")"), "table");
        // Functions must match exactly, so a new method needs its name in the row. Variables and
        // operators are only looked up one by one, and an extra one goes unnoticed here.
        EXPECT_EQ(Keys(lua, name), std::set<std::string>(global.functions.begin(), global.functions.end()));
        for (const auto& function : global.functions)
          EXPECT_EQ(Eval<std::string>(lua, "type(" + name + "." + function + ")"), "function") << function;
        // Without a value there is nothing to read members from, so the row must not list any. The
        // break leaves the switch and the loop goes on with the next global.
        if (!global.instance) {
          EXPECT_TRUE(global.variables.empty() && global.operators.empty());
          break;
        }
        // The parentheses serve both uses below. With Vector2.new(1, 2) the first becomes
        // type((Vector2.new(1, 2)).x), and in the second they are the argument list of
        // getmetatable. Each check makes a new value.
        const std::string value = std::string("(") + global.instance + ")";
        for (const auto& variable : global.variables)
          EXPECT_NE(Eval<std::string>(lua, "type(" + value + "." + variable + ")"), "nil") << variable;
        for (const auto& op : global.operators)
          EXPECT_EQ(Eval<std::string>(lua, "type(getmetatable" + value + "." + op + ")"), "function") << op;
        break;
      }
    }
  }
}

// The API's size as a whole, now that every area has registered its part.
TEST(ScriptApiTables, TheApiHoldsItsFullCountOfFunctionsClassesAndEnums) {
  // Counts the rows written above, not the Lua state. Together with the test that matches the rows
  // to the new globals, this makes dropping or adding one a deliberate change in two places.
  int functions = 0, classes = 0, enums = 0;
  for (const Global& global : ScriptApi()) {
    if (global.kind == Kind::Function) ++functions;
    if (global.kind == Kind::Class) ++classes;
    if (global.kind == Kind::Enum) ++enums;
  }
  // The sum of the areas: 4 scene, 16 input, 15 audio, 2 window, 12 time and 72 math.
  EXPECT_EQ(functions, 121);
  EXPECT_EQ(classes, 34);
  EXPECT_EQ(enums, 5);
}

}  // namespace
