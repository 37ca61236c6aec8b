#pragma once
#include <memory>
#include <string>
#include <vector>

#include "collision/Collider2D.h"
#include "component/Component.h"
#include "ui/UIElement.h"

namespace ObjectTests {

using Trace = std::vector<std::string>;

// Records "<label>:<event>" for the lifecycle events, Update and the attach hooks. It can stand
// under any type name, so the game object's per-type rules can be exercised without the real
// component classes.
class Probe : public VorrelEngine::Component {
public:
  static constexpr const char* TypeName = "Probe";

  Probe(std::string label, Trace* trace, std::string typeName = TypeName)
      : Component(typeName), label_(std::move(label)), typeName_(std::move(typeName)), trace_(trace) {}

  const char* GetTypeName() const override { return typeName_.c_str(); }
  void Serialize(VorrelEngine::Json::Writer& writer) override { Object::Serialize(writer); }
  bool Deserialize(VorrelEngine::Json::Reader& reader, VorrelEngine::Json::ReadStream& stream,
                   VorrelEngine::JsonTokenHandler& handler) override {
    return Object::Deserialize(reader, stream, handler);
  }
  std::shared_ptr<Component> Create(std::shared_ptr<VorrelEngine::GameObject>) override {
    return std::make_shared<Probe>(label_, trace_, typeName_);
  }
  // A copy is labelled with a trailing ' so traces tell it from its source.
  std::shared_ptr<Component> Clone() override { return std::make_shared<Probe>(label_ + "'", trace_, typeName_); }
  void DrawInspector() override {}

  void OnAttach(std::shared_ptr<VorrelEngine::GameObject>) override { Record("OnAttach"); }
  void OnDetach(std::shared_ptr<VorrelEngine::GameObject>) override { Record("OnDetach"); }
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void OnDisable() override { Record("OnDisable"); }
  void Start() override { Record("Start"); }
  void OnDestroy() override { Record("OnDestroy"); }
  void Update() override { Record("Update"); }

  const std::string& Label() const { return label_; }

private:
  void Record(const char* event) {
    if (trace_) trace_->push_back(label_ + ":" + event);
  }

  std::string label_;
  std::string typeName_;
  Trace* trace_;
};

// A collider standing under one of the collider type names.
class ProbeCollider : public VorrelEngine::Collider2D {
public:
  explicit ProbeCollider(std::string typeName) : Collider2D(typeName), typeName_(std::move(typeName)) {}
  const char* GetTypeName() const override { return typeName_.c_str(); }
  std::shared_ptr<Component> Clone() override { return std::make_shared<ProbeCollider>(typeName_); }

private:
  std::string typeName_;
};

// A UI element standing under one of the element type names.
class ProbeElement : public VorrelEngine::UIElement {
public:
  explicit ProbeElement(std::string typeName) : UIElement(typeName), typeName_(std::move(typeName)) {}
  const char* GetTypeName() const override { return typeName_.c_str(); }
  std::shared_ptr<Component> Clone() override { return std::make_shared<ProbeElement>(typeName_); }

private:
  std::string typeName_;
};

}  // namespace ObjectTests
