#pragma once
#include <memory>
#include <vector>

#include "component/Component.h"
#include "component/ComponentInspectors.h"
#include "dialogue/DialogueLines.h"
#include "object/MetaObject.h"

namespace VorrelEngine {

// The lines of a conversation, in order. The engine only stores, loads, copies and edits them;
// showing them, picking portraits and playing the voices is the game scripts' work.
class Dialogue : public Component, public std::enable_shared_from_this<Dialogue> {
public:
  static constexpr const char* TypeName = "Dialogue";

  Dialogue();
  ~Dialogue() override;

  const char* GetTypeName() const override { return TypeName; }
  // The object keys, then "Dialogue lines": one object per line, in order.
  void Serialize(Json::Writer& writer) override;
  // "Dialogue lines" appends the lines read to those already here. A value that is not an array
  // is passed over whole. A key a line does not take refuses "Dialogue lines"; the lines read
  // completely before it stay.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  // The lines only: the copy starts as a new dialogue does (enabled, its own shown order, no
  // hide flags).
  std::shared_ptr<Component> Clone() override;
  void DrawInspector() override { ComponentInspectors::Draw(*this); }
  // The inspector's one field, "Lines".
  MetaObject::FieldList GetFields();

  // "MultiLineString", "DialogueLines" and "Dialogue", in that order.
  static void RegisterLua(const std::shared_ptr<LuaBindManager>& bind);

  std::vector<DialogueLines> lines;

private:
  bool ReadLines(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler);
};

}  // namespace VorrelEngine
