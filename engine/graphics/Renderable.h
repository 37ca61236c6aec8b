#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "component/Component.h"
#include "math/Colour.h"
#include "object/LayerMask.h"

namespace VorrelEngine {

class Shader;
class SpriteBatch;

// How a drawable's colour meets its texture, handed to the shader as "multiplyFactor" and
// "additionFactor". Any stored value is kept, including values outside the three.
enum BlendMode : std::int32_t { MULTIPLY = 0, ADDITION = 1, SUBTRACTION = 2 };
extern const std::array<const char*, 3> BlendModeNames;  // "MULTIPLY", "ADDITION", "SUBTRACTION"

// Raised by whatever may change a drawable's layer bucket or its order in it; the graphics
// manager's Update re-buckets and re-sorts when it is set, then clears it. True at start.
extern bool RenderablesDirty;
// Uploaded to every draw as "flagLighting"; only the editor changes it. True at start.
extern bool LightingEnabled;
// Uploaded to every draw as "ambient": the ambient colour of the first active light of the
// latest frame that had one. (0, 0, 0, 1) at start.
extern Colour AmbientColour;

// Base of the drawable components (sprite, text and particle renderers): a shader, a blend
// mode and a sorting order, the draw set-up they all share, and the watch on the sorting order
// and the owner's layer that keeps the graphics manager's render lists up to date.
class Renderable : public Component, public std::enable_shared_from_this<Renderable> {
public:
  static constexpr const char* TypeName = "Renderable";

  explicit Renderable(std::string name = TypeName);
  ~Renderable() override;

  const char* GetTypeName() const override { return TypeName; }
  // The object keys, then "Shader" (its asset name, "" for none), "Sorting Order", "Blend Mode".
  void Serialize(Json::Writer& writer) override;
  // One key per call; "Sorting Order" also counts as seen, so loading never re-sorts twice.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;
  // Keeps the owner and its layer as seen now; registers nothing by itself.
  void OnAttach(std::shared_ptr<GameObject> owner) override;
  std::shared_ptr<Component> Create(std::shared_ptr<GameObject> owner) override;
  // Shader, blend mode and sorting order; no owner.
  std::shared_ptr<Component> Clone() override;
  void DrawInspector() override {}

  // Called with the camera's target bound and the camera block holding its matrices. The base
  // only sets up; each drawable kind draws.
  virtual void Render();
  // Queues this drawable's draw in the batch in place of Render; false when it can not be
  // queued, and the frame draws the batch's queue and then calls Render. None can at first.
  virtual bool AddToBatch(SpriteBatch& batch);

  std::shared_ptr<GameObject> GetOwner() const { return owner; }
  const LayerMask& GetSeenLayer() const { return layer; }
  std::int32_t GetPreviousSortingOrder() const { return previousSortingOrder; }

  std::shared_ptr<Shader> shader;
  BlendMode blendMode = MULTIPLY;
  std::int32_t sortingOrder = 0;  // draw order inside a layer bucket, ascending

protected:
  // The set-up every draw starts with: blend function, program, "ambient", "flagLighting", the
  // blend-mode factors, then the watch on sorting order and layer. False when the shader's
  // program is not usable, and the draw is skipped.
  bool PrepareDraw();
  // The "multiplyFactor" and "additionFactor" of a blend mode; false, setting neither, for a
  // value outside the three.
  static bool BlendFactors(BlendMode mode, int& multiply, int& addition);
  // The watch on sorting order and layer that every draw ends with.
  void NoticeChanges();
  // The drawable kinds' shared attach and detach: file this drawable with the graphics manager
  // under the owner's layer, and take it out again. Both need the drawable to be owned by a
  // shared pointer (std::bad_weak_ptr otherwise).
  void AttachDrawable(std::shared_ptr<GameObject> owner);
  void DetachDrawable();

  std::shared_ptr<GameObject> owner;
  LayerMask layer;
  std::int32_t previousSortingOrder = 0;
};

}  // namespace VorrelEngine
