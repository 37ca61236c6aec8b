#pragma once
#include <cstdint>
#include <string>

#include "component/Component.h"

namespace VorrelEngine {

// Raised by whatever may change a drawable's layer bucket or its order in it; the graphics
// manager's Update re-buckets and re-sorts when it is set, then clears it. True at start.
extern bool RenderablesDirty;

// Base of the drawable components (sprite, text and particle renderers): what the graphics
// manager's render lists rely on. The shared draw set-up, its stored keys and the drawables'
// registration on attach come with the drawable components.
class Renderable : public Component {
public:
  explicit Renderable(std::string name = "Renderable");
  ~Renderable() override;

  // Draws with the current camera's target bound and the camera block holding its matrices.
  virtual void Render();

  std::int32_t sortingOrder = 0;  // draw order inside a layer bucket, ascending
};

}  // namespace VorrelEngine
