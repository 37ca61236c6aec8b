#include <memory>

#include "FrameTestSupport.h"
#include "graphics/text/Font.h"
#include "graphics/text/TextRenderer.h"
#include "object/GameObjectManager.h"
#include "transform/Transform.h"

using namespace VorrelEngine;

namespace {

// World-space text seen through a camera at the origin: 6.25 units across the 400-pixel window,
// so 64 pixels a unit.
class TextFrameTest : public GraphicsTests::FrameTest {
protected:
  // Red pixels, sampled every other pixel, inside and outside a window rectangle (x from the
  // left, y from the top).
  struct Coverage {
    int inside = 0;
    int outside = 0;
  };
  Coverage Covered(int left, int top, int right, int bottom) {
    Coverage coverage;
    for (int y = 0; y < Height; y += 2) {
      for (int x = 0; x < Width; x += 2) {
        const GraphicsTests::Rgba pixel = WindowPixel(x, y);
        if (pixel[0] < 128 || pixel[1] > 16 || pixel[2] > 16) continue;
        const bool in = x >= left && x < right && y >= top && y < bottom;
        (in ? coverage.inside : coverage.outside) += 1;
      }
    }
    return coverage;
  }
};

TEST_F(TextFrameTest, WorldSpaceTextIsDrawnWhereTheCameraSeesItsObject) {
  AddCamera();
  auto font = std::make_shared<Font>(
      (GraphicsTests::SourceAssets() / "Resources" / "Fonts" / "DejaVuSansMono.ttf").string());
  std::shared_ptr<GameObject> object = GameObjectManager::GetGameObjectManager()->Instantiate("Label");
  object->GetTransform()->SetPosition(Vector2(-1.0f, -0.5f));
  auto text = std::make_shared<TextRenderer>();
  text->font = font;
  text->message.text = "H";
  text->size = 240;  // a 128-pixel glyph is 1.25 units, 80 window pixels
  text->isWorldSpace = true;
  text->colour = Colour(1.0f, 0.0f, 0.0f, 1.0f);
  object->AddComponent(std::static_pointer_cast<Component>(text));
  Frame(2);
  // The baseline at y = -0.5 is 32 pixels below the centre row 112; the letter starts a little
  // right of x = -1, 64 pixels left of the centre column 200, and stands about 58 pixels high.
  const Coverage coverage = Covered(136, 144 - 64, 136 + 56, 144);
  EXPECT_GT(coverage.inside, 100);
  EXPECT_EQ(coverage.outside, 0);
}

}  // namespace
