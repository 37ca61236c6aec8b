#pragma once
#include <memory>
#include <string>
#include <vector>

#include "component/Component.h"
#include "component/ComponentInspectors.h"
#include "graphics/animation/AnimatorClip.h"
#include "object/MetaObject.h"

namespace VorrelEngine {

class LuaBindManager;

// Plays sprite animations on its game object: each update advances its time by the scaled frame
// delta, asks the playing animation's clip for the frame at that time and writes it into the
// sibling sprite renderer. A pass over a clip ends by the animation's play mode.
class Animator : public Component {
public:
  static constexpr const char* TypeName = "Animator";

  Animator();
  // A fresh animator with the other's enabled state, shown order, hide flags and clip list; it
  // plays nothing until told to.
  Animator(const Animator& other);
  ~Animator() override;

  const char* GetTypeName() const override { return TypeName; }
  void Serialize(Json::Writer& writer) override;
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Clone() override;

  // Plays the first clip of that name from its start; the clip already playing (or paused) is
  // left as it is. Needs a sprite renderer on the owner.
  void Play(const char* clipName) const;
  void Pause() const;
  // Whether the playing animation's pass has reached its end (its start when playing backwards).
  bool IsFinished() const;
  // Appends the loaded animation `assetName` as clip `clipName`; an unknown asset adds nothing.
  void LoadAnimation(const char* assetName, const char* clipName);

  void DrawInspector() override { ComponentInspectors::Draw(*this); }
  // The inspector's one field, "Animations", the clip list.
  MetaObject::FieldList GetFields();
  void Start() override;
  void Update() override;

  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

  std::vector<AnimatorClip> clips;

private:
  struct AnimatorData;
  // Finds the sprite renderer once; false while the owner has none.
  bool FindSpriteRenderer() const;

  std::unique_ptr<AnimatorData> data;
};

}  // namespace VorrelEngine
