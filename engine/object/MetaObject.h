#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VorrelEngine {
namespace MetaObject {

// A type-erased model of one stored field of a component: it draws the field's editing widget
// bound to the field, notes whether that edit changed the value, and can copy the value into the
// same field of another component. Inspector drawing makes them fresh for each draw.
class Concept {
public:
  virtual void Draw(const char* label) = 0;
  // Takes the other model's value when that model changed in its last Draw.
  virtual void CopyFrom(const std::shared_ptr<Concept>& other) = 0;
  virtual ~Concept() = default;
};

// When an edit counts as a change; a kind with its own rule specialises this beside its type.
// Exact comparison: a NaN float never equals itself, so it reads as changed every frame.
template <typename T>
struct FieldChange {
  static bool Differs(const T& before, const T& after) { return !(before == after); }
};

// The editing widget of a kind. The engine does not draw: the editor installs one function per
// kind from above, and until then a model draws nothing and never changes.
template <typename T>
struct FieldWidget {
  using DrawFunction = void (*)(const char* label, T& value);
  static inline DrawFunction draw = nullptr;
};

template <typename T>
class Model;

template <typename T>
class Model<T&> : public Concept {
public:
  explicit Model(T& field) : target(&field) {}

  void Draw(const char* label) override {
    changed = false;
    const T before = *target;
    if (FieldWidget<T>::draw) FieldWidget<T>::draw(label, *target);
    changed = FieldChange<T>::Differs(before, *target);
  }

  // A model of another kind is never copied; only the other model's `changed` counts.
  void CopyFrom(const std::shared_ptr<Concept>& other) override {
    const auto* same = dynamic_cast<const Model<T&>*>(other.get());
    if (same && same->changed) *target = *same->target;
  }

  bool changed = false;
  // Not owned: the field inside the component.
  T* target;
};

// A field's display name and its model.
using Field = std::pair<std::string, std::shared_ptr<Concept>>;
// In the class's field order.
using FieldList = std::vector<Field>;

template <typename T>
std::shared_ptr<Concept> MakeModel(T& field) {
  return std::make_shared<Model<T&>>(field);
}

// Builds a field list in order: `Fields().Add("Volume", volume).Add(...)`.
class Fields {
public:
  template <typename T>
  Fields& Add(std::string name, T& field) {
    list.emplace_back(std::move(name), MakeModel(field));
    return *this;
  }
  operator FieldList() { return std::move(list); }

private:
  FieldList list;
};

// Each entry drawn with its display name as the label.
void DrawFields(const FieldList& fields);
// Pairs the entries by position; each of `to` takes the matching entry of `from` when it changed.
void CopyChangedFields(const FieldList& from, const FieldList& to);

}  // namespace MetaObject
}  // namespace VorrelEngine
