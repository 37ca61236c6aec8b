/*
 * Checks the shapes drawn over the editor's image by counting tinted pixels at places worked out
 * from scene coordinates. The child builds a scene, lets a frame pass, measures a redrawn frame,
 * changes the scene and measures again, recording results with Fact. The parent compares them
 * after the child has exited. The helper lambdas share the scale o and read live transforms, so
 * the scale must be set before they are used, and objects may move only after the first round of
 * measurements.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "EditorRun.h"
#include "collision/BoxCollider2D.h"
#include "collision/CircleCollider2D.h"
#include "collision/Collider2D.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Light.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "pathfinding/Waypoint.h"
#include "transform/Transform.h"
#include "WindZone.h"

namespace {

using namespace VorrelEngine;
using EditorRun::ScreenOf;
using RuntimeTests::Fact;
using RuntimeTests::ProgramRun;
using RuntimeTests::StepFrames;
using TestSupport::EndGlChild;

// The thresholds in Tinted keep these apart: a pixel counts for at most one tint.
enum class Tint { Green, Yellow, White };

// Pixels of the square of half side `reach` around the point that have the tint.
int Tinted(const EditorRun::Redrawn& frame, ImVec2 at, int reach, Tint tint) {
  // The square includes both ends, so a reach of 3 looks at 7 x 7 = 49 pixels. It has to lie
  // within the frame, since the indices are used as computed.
  int count = 0;
  for (int y = static_cast<int>(at.y) - reach; y <= static_cast<int>(at.y) + reach; ++y) {
    for (int x = static_cast<int>(at.x) - reach; x <= static_cast<int>(at.x) + reach; ++x) {
      // Rows are stored bottom up while screen y runs down, hence the flip: y = 0 reads row height
      // - 1. A pixel takes four values, of which the first three are compared.
      const std::size_t i = (static_cast<std::size_t>(frame.height - 1 - y) * frame.width + x) * 4;
      const int r = frame.pixels[i];
      const int g = frame.pixels[i + 1];
      const int b = frame.pixels[i + 2];
      switch (tint) {
        // The upper limit on red keeps yellow and white pixels out of the green count.
        case Tint::Green: count += g > 150 && r < 100 && b < 120 ? 1 : 0; break;
        case Tint::Yellow: count += r > 150 && g > 150 && b < 100 ? 1 : 0; break;
        case Tint::White: count += r > 200 && g > 200 && b > 200 ? 1 : 0; break;
      }
    }
  }
  return count;
}

std::shared_ptr<GameObject> Place(const std::string& name, Vector2 at) {
  std::shared_ptr<GameObject> object = GameObjectManager::GetGameObjectManager()->Instantiate(name);
  object->GetTransform()->SetPosition(at);
  return object;
}

// At zoom 1 a scene unit is o = 887 / 1920 x 256 = 118 overlay pixels (the drawn scene has 142).
void Overlays(ProgramRun& run) {
  START_EDITOR_RUN();
  VorrelEditor::sceneViewTab = 0;
  editor->editorCamera->zoom = 1.0f;
  std::shared_ptr<GameObject> box;
  std::shared_ptr<GameObject> big;
  std::shared_ptr<Waypoint> west;
  std::shared_ptr<Waypoint> east;
  // Stays 0 until the first measuring step fills it. The lambdas below see the new value through
  // their reference, and would return the plain centre if called earlier.
  float o = 0.0f;
  // Where the turned box's top corner reaches (0.71 o above the centre) and the upright one's
  // edge does not (0.5 o).
  const auto corner = [&] { return EditorRun::Offset(ScreenOf(*editor, box->GetTransform()->GetPosition()), 0.0f, -0.66f * o); };
  // Where the big box's left outline would be: 1.5 o left of its centre.
  const auto bigEdge = [&] { return EditorRun::Offset(ScreenOf(*editor, big->GetTransform()->GetPosition()), -1.5f * o, -40.0f); };
  // Lines are placed with (0.3625, 0.0625) of the image where the window's position would go.
  const auto linePoint = [&](Vector2 point) {
    // WorldToScreen gives a share of the image measured from its centre. For a point at the centre
    // and an image 887 wide, x is 0.3625 x 887 + 443.5 = 765 plus the image's offset.
    const VorrelEditor::EditorSceneWindow& scene = EditorRun::SceneView(*editor).GetEditorScene();
    const Vector2 p = editor->editorCamera->WorldToScreen(point);
    const ImVec2 size = scene.imageSize;
    return ImVec2((p.x + 0.3625f) * size.x + size.x / 2.0f + scene.imageOffset.x,
                  (p.y + 0.0625f) * size.y + size.y / 2.0f + scene.imageOffset.y);
  };
  int whiteBefore = 0;
  const EditorRun::Script script = {
      [&] {
        box = Place("Box", Vector2(-2.0f, 0.8f));
        box->AddComponent(std::static_pointer_cast<Collider2D>(std::make_shared<BoxCollider2D>()));
        Place("Ball", Vector2(2.0f, 0.8f))
            ->AddComponent(std::static_pointer_cast<Collider2D>(std::make_shared<CircleCollider2D>()));
        auto light = std::make_shared<Light>();
        light->radius = 1.0f;
        Place("Lamp", Vector2(-2.0f, -0.8f))->AddComponent(std::static_pointer_cast<Component>(light));
        Place("Cam", Vector2(2.0f, -0.8f))->AddComponent(std::static_pointer_cast<Component>(std::make_shared<Camera>()));
        // At the drawn scene's 142 pixels a unit, 3.5 units are 497 pixels or 0.56 of the 887 wide
        // image, just inside the reach of 0.6.
        big = Place("Big", Vector2(3.5f, 0.0f));
        // Scaled by three, the unit box has a half side of 1.5 units, the distance bigEdge uses.
        big->GetTransform()->SetScale(Vector2(3.0f, 3.0f));
        big->AddComponent(std::static_pointer_cast<Collider2D>(std::make_shared<BoxCollider2D>()));
        // Left unlinked for now, so the first frame can give the count without a line between
        // them.
        west = std::make_shared<Waypoint>();
        east = std::make_shared<Waypoint>();
        Place("West", Vector2(-1.0f, 0.5f))->AddComponent(std::static_pointer_cast<Component>(west));
        Place("East", Vector2(1.0f, 0.5f))->AddComponent(std::static_pointer_cast<Component>(east));
        // The pole stands a unit to the right of the wind zone, so the line from the parent and
        // the zone's own outline are measured at different places.
        std::shared_ptr<GameObject> pole = Place("Pole", Vector2(0.0f, -1.2f));
        std::shared_ptr<GameObject> wind = Place("Wind", Vector2(-1.0f, -1.2f));
        wind->GetTransform()->SetParent(pole->GetTransform(), false);
        auto zone = std::make_shared<WindZone>();
        zone->size = Vector2(1.0f, 1.0f);
        wind->AddComponent(std::static_pointer_cast<Component>(zone));
      },
      [&] {},
      [&] {
        const VorrelEditor::EditorSceneWindow& scene = EditorRun::SceneView(*editor).GetEditorScene();
        // Has to precede the first use of corner and bigEdge in this step.
        o = scene.imageSize.x / static_cast<float>(editor->editorCamera->GetRenderData().viewportWidth) * 256.0f;
        const EditorRun::Redrawn frame(*editor);
        const ImVec2 ball = ScreenOf(*editor, Vector2(2.0f, 0.8f));
        const ImVec2 lamp = ScreenOf(*editor, Vector2(-2.0f, -0.8f));
        // The square reaches 65 pixels from the centre, past the edges at 59. The outline is about
        // 4 x 118 = 472 pixels long, so over 1000 green pixels take a line more than two pixels
        // thick.
        Fact("box outline", Tinted(frame, ScreenOf(*editor, Vector2(-2.0f, 0.8f)), static_cast<int>(0.55f * o), Tint::Green) > 1000);
        // Recorded as a count, not a yes or no, so a failure shows how many stray pixels there
        // were.
        Fact("upright corner", Tinted(frame, corner(), 3, Tint::Green));
        // Covers the band from 51 to 59 pixels right of the centre.
        Fact("circle outline", Tinted(frame, EditorRun::Offset(ball, 0.47f * o, 0.0f), 4, Tint::Green) > 10);
        // A half side of 35 pixels puts the square's corners 50 pixels from the centre, short of
        // the band measured above, so green here would mean a filled circle.
        Fact("circle hollow", Tinted(frame, ball, static_cast<int>(0.3f * o), Tint::Green));
        Fact("light icon", Tinted(frame, lamp, 32, Tint::Yellow) > 300);
        Fact("camera icon", Tinted(frame, ScreenOf(*editor, Vector2(2.0f, -0.8f)), 32, Tint::White) > 300);
        // Checks that a shape is waiting in the graphics manager's queue; the icon above is what
        // gets checked by its pixels.
        Fact("camera shape queued", GraphicsManager::GetGraphicsManager()->GetDebugShapeCount() >= 1);
        Fact("big edge while inside the reach", Tinted(frame, bigEdge(), 6, Tint::Green) > 10);
        Fact("wind zone outline", Tinted(frame, ScreenOf(*editor, Vector2(-1.0f, -1.2f)), static_cast<int>(0.55f * o), Tint::Green) > 1000);
        // From the parent along the zone's up direction, a unit long.
        Fact("wind direction", Tinted(frame, linePoint(Vector2(0.0f, -0.7f)), 3, Tint::White) > 5);
        // White pixels already present midway between the two waypoints. The later check asks for
        // more than this count, so whatever is drawn there anyway cannot pass for the line.
        whiteBefore = Tinted(frame, linePoint(Vector2(0.0f, 0.5f)), 3, Tint::White);
        // The changes come after the last measurement of this step, because corner and bigEdge
        // would otherwise follow the moved objects while the frame still shows the old ones.
        box->GetTransform()->SetRotation(45.0f);
        // 3.9 units at 142 pixels are 554, or 0.62 of the image's width, beyond the reach of 0.6.
        big->GetTransform()->SetPosition(Vector2(3.9f, 0.0f));
        // A link in one direction is enough for the line to be drawn.
        west->neighbours.push_back(east);
      },
      [&] {},
      [&] {
        // Taken after an empty step, so the turn, the move and the link have been through a full
        // frame.
        const EditorRun::Redrawn frame(*editor);
        Fact("turned corner", Tinted(frame, corner(), 3, Tint::Green) > 5);
        // The probe moves with the box and still falls inside the image: 554 - 177 = 377 pixels
        // right of the centre, where the image ends at 443. A count of 0 therefore means the
        // outline was not drawn, not that it left the picture.
        Fact("big edge beyond the reach", Tinted(frame, bigEdge(), 6, Tint::Green));
        Fact("waypoint line", Tinted(frame, linePoint(Vector2(0.0f, 0.5f)), 3, Tint::White) > whiteBefore + 5);
      },
  };
  StepFrames(static_cast<int>(script.size()) + 1, [&](int frame) { EditorRun::RunScript(script, frame); });
  MainLoop();
  ShutDown();
  EndGlChild(0);
}

TEST(SceneViewOverlays, CollidersLightsCamerasWindZonesAndTheWaypointGraphAreDrawnOverTheEditorImage) {
  ProgramRun run;
  EXPECT_EXIT(Overlays(run), ::testing::ExitedWithCode(0), "");
  // Read after EXPECT_EXIT, when the child has recorded its last fact.
  auto facts = run.Facts();
  EXPECT_EQ(facts["box outline"], "true");
  EXPECT_EQ(facts["upright corner"], "0");
  EXPECT_EQ(facts["turned corner"], "true") << "the outline turns with the object";
  EXPECT_EQ(facts["circle outline"], "true");
  EXPECT_EQ(facts["circle hollow"], "0");
  EXPECT_EQ(facts["light icon"], "true");
  EXPECT_EQ(facts["camera icon"], "true");
  EXPECT_EQ(facts["camera shape queued"], "true");
  EXPECT_EQ(facts["big edge while inside the reach"], "true");
  EXPECT_EQ(facts["big edge beyond the reach"], "0") << "an object projected beyond 0.6 is passed over";
  EXPECT_EQ(facts["waypoint line"], "true");
  EXPECT_EQ(facts["wind zone outline"], "true");
  EXPECT_EQ(facts["wind direction"], "true");
}

}  // namespace
