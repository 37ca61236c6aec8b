#include "ComponentMenu.h"

#include <imgui.h>

#include <string>

#include "object/GameObject.h"

namespace VorrelEditor {

using VorrelEngine::GameObject;

namespace {

// What a button also adds after its own type, to each object that lacks it.
enum class Companion { None, CircleColliderWhereNoCollider, SpriteRendererWhereNone };

struct MenuEntry {
  const char* category;
  const char* button;
  const char* typeName;
  Companion companion;
};

constexpr MenuEntry Entries[] = {
    {"Audio", "AudioSource", "AudioSource", Companion::None},
    {"Collision", "BoxCollider2D", "BoxCollider2D", Companion::None},
    {"Collision", "CircleCollider2D", "CircleCollider2D", Companion::None},
    {"Collision", "PolygonCollider2D", "PolygonCollider2D", Companion::None},
    {"Graphics", "Camera", "Camera", Companion::None},
    {"Graphics", "Light", "Light", Companion::None},
    {"Graphics", "SpriteRenderer", "SpriteRenderer", Companion::None},
    {"Graphics", "Animator", "Animator", Companion::None},
    {"Graphics", "TextRenderer", "TextRenderer", Companion::None},
    {"Physics", "RigidBody", "RigidBody", Companion::CircleColliderWhereNoCollider},
    {"AI", "Pathfinding", "Pathfinding", Companion::None},
    {"AI", "Waypoint", "Waypoint", Companion::None},
    {"Procedural", "IKJoint", "IKJoint", Companion::None},
    {"Procedural", "IKArm", "IKArm", Companion::None},
    {"Procedural", "IKSnake", "IKSnake", Companion::None},
    {"Procedural", "IKTentacle", "IKTentacle", Companion::None},
    {"Scripts", "Lua Scripts", "Script", Companion::None},
    {"Scripts", "WindZone", "WindZone", Companion::None},
    {"ParticleSystem", "Emitter", "Emitter", Companion::None},
    {"UI", "Canvas", "Canvas", Companion::None},
    {"UI", "Button", "Button", Companion::SpriteRendererWhereNone},
    {"UI", "Image", "Image", Companion::SpriteRendererWhereNone},
    {"Dialogue", "Lines", "Dialogue", Companion::None},
};

const ImVec2 ButtonSize(156.0f, 20.0f);

void Add(const MenuEntry& entry, const std::vector<std::shared_ptr<GameObject>>& objects) {
  // Objects stripped by a removal since they were selected take nothing.
  for (const auto& object : objects) {
    if (object && object->GetTransform()) object->AddComponent(entry.typeName);
  }
  for (const auto& object : objects) {
    if (!object || !object->GetTransform()) continue;
    if (entry.companion == Companion::CircleColliderWhereNoCollider && !object->GetCollider2D()) {
      object->AddComponent("CircleCollider2D");
    }
    if (entry.companion == Companion::SpriteRendererWhereNone && !object->GetComponent("SpriteRenderer")) {
      object->AddComponent("SpriteRenderer");
    }
  }
}

}  // namespace

void DrawComponentMenu(const std::vector<std::shared_ptr<GameObject>>& objects) {
  ImGui::BeginChild("Components Popup Limit", ImVec2(180.0f, 256.0f), false);
  const char* category = nullptr;
  bool open = false;
  for (const MenuEntry& entry : Entries) {
    if (!category || std::string(category) != entry.category) {
      category = entry.category;
      open = ImGui::CollapsingHeader(category);
    }
    if (open && ImGui::Button(entry.button, ButtonSize)) {
      Add(entry, objects);
      ImGui::CloseCurrentPopup();
    }
  }
  ImGui::EndChild();
}

}  // namespace VorrelEditor
