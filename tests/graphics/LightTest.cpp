/*
 * Checks how lights take and give up the slots of the graphics manager, what a frame uploads for
 * them to the lighting buffer, and which light supplies the global ambient colour. The tests
 * attach lights to game objects, look their slots up in the manager, render a frame and read the
 * uniform buffer back from OpenGL. Slots change as soon as a light is attached or detached, while
 * the uploaded block and the ambient colour change only with a rendered frame. A last test
 * compares what a light writes to JSON with what a clone copies.
 */
#include <GL/glew.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Light.h"
#include "graphics/LightData.h"
#include "graphics/Renderable.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "scene/Prefab.h"
#include "transform/Transform.h"

using namespace VorrelEngine;

namespace {

class LightTest : public GraphicsTests::GLTest {
protected:
  // Initialise needs the context made by the base fixture. Objects present at this point are
  // removed, so that the first light of a test gets slot 0.
  void SetUp() override {
    GLTest::SetUp();
    graphics->Initialise();
    GameObjectManager::GetGameObjectManager()->DestroyAllExcept(0);
  }

  // Puts the light on a new object whose transform is already set. The object belongs to the
  // object manager, so the light lives on even if the caller drops the returned pointer.
  std::shared_ptr<Light> Attach(Vector2 position = {}, float rotation = 0.0f) {
    std::shared_ptr<GameObject> object = GameObjectManager::GetGameObjectManager()->Instantiate("Light");
    object->GetTransform()->SetPosition(position);
    object->GetTransform()->SetRotation(rotation);
    auto light = std::make_shared<Light>();
    object->AddComponent(std::static_pointer_cast<Component>(light));
    return light;
  }

  // Takes the light off its object, which itself stays in the scene. The light must be attached.
  static void Detach(const std::shared_ptr<Light>& light) {
    light->GetGameObject()->RemoveComponent(std::static_pointer_cast<Component>(light));
  }

  // Compares pointers, so it finds this very light and not an equal one. A light without a slot
  // gives -1.
  int SlotOf(const std::shared_ptr<Light>& light) {
    const auto& lights = graphics->GetLights();
    for (std::size_t i = 0; i < MaxLights; ++i) {
      if (lights[i] == light) return static_cast<int>(i);
    }
    return -1;
  }

  // The lighting block as the frame uploaded it.
  std::array<LightData, MaxLights> Uploaded() {
    // Rendering is what fills the buffer and updates AmbientColour, so some tests call this method
    // for that effect alone and ignore the result.
    graphics->Render();
    std::array<LightData, MaxLights> block;
    glBindBuffer(GL_UNIFORM_BUFFER, graphics->GetLightingBuffer());
    // The bytes land directly in LightData structs, so the struct must be laid out exactly as the
    // uniform block is.
    glGetBufferSubData(GL_UNIFORM_BUFFER, 0, LightingBlockSize, block.data());
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    return block;
  }

  // The shared manager, the same one in every test, which is why the base fixture clears its light
  // records afterwards.
  std::shared_ptr<GraphicsManager> graphics = GraphicsManager::GetGraphicsManager();
};

// Copies a plain array into a vector, so that one EXPECT_EQ compares the elements and prints them
// on failure.
std::vector<float> Floats(const float* values, int count) { return std::vector<float>(values, values + count); }

// This light is on no object, so the values come from the constructor alone.
TEST_F(LightTest, ANewLightHasItsDefaults) {
  Light light;
  EXPECT_EQ(light.GetName(), "Light");
  EXPECT_EQ(light.type, POINT);
  EXPECT_EQ(light.ambient, Colour(0, 0, 0, 1));
  EXPECT_EQ(light.diffuse, Colour(1, 1, 1, 1));
  EXPECT_EQ(light.specular, Colour(1, 1, 1, 1));
  EXPECT_EQ(light.direction, Vector2(0, 0));
  EXPECT_EQ(light.radius, 100.0f);
  EXPECT_EQ(light.intensity, 1.0f);
  EXPECT_EQ(light.cutOff, 0.0f);
  EXPECT_EQ(light.cutOffOuter, 0.0f);
  // The std::string makes this a comparison of text and not of pointers.
  EXPECT_EQ(LightTypeNames[light.type], std::string("POINT"));
}

TEST_F(LightTest, ALiveLightFillsItsSlotOfTheLightingBlock) {
  std::shared_ptr<Light> light = Attach({2, -3}, 90.0f);
  light->direction = Vector2(5, 5);  // stored only: the object's up vector is sent
  // The checks below read entry 0 of the block, so they mean nothing if the light sits elsewhere.
  ASSERT_EQ(SlotOf(light), 0);
  const LightData sent = Uploaded()[0];
  EXPECT_EQ(sent.type, 1);
  EXPECT_EQ(sent.active, 1);
  EXPECT_EQ(Floats(sent.diffuse, 4), (std::vector<float>{1, 1, 1, 1}));
  EXPECT_EQ(Floats(sent.specular, 4), (std::vector<float>{1, 1, 1, 1}));
  EXPECT_EQ(Floats(sent.position, 3), (std::vector<float>{2, -3, 1}));
  // Up is (0, 1), and a quarter turn anticlockwise makes it (-1, 0). The rotation goes through
  // sine and cosine, hence the tolerance. The stored direction (5, 5) does not appear.
  EXPECT_NEAR(sent.direction[0], -1.0f, 1e-6f);
  EXPECT_NEAR(sent.direction[1], 0.0f, 1e-6f);
  EXPECT_EQ(sent.direction[2], 1.0f);
  EXPECT_EQ(sent.radius, 100.0f);
  EXPECT_EQ(sent.intensity, 1.0f);
  EXPECT_EQ(sent.cutOff, 0.0f);
  EXPECT_EQ(sent.cutOffOuter, 0.0f);

  light->SetDiffuseColour(0.5f, 2.0f, -1.0f, 1.0f);
  light->SetSpecularColour(0.25f, 0.25f, 0.25f, 0.5f);
  light->SetRadius(3.0f);
  light->SetIntensity(0.5f);
  // The cut-offs and the type are written as plain fields, without a setter, and still reach the
  // next upload: the frame reads the light afresh.
  light->cutOff = 0.9f;
  light->cutOffOuter = 0.8f;
  light->type = SPOTLIGHT;
  const LightData changed = Uploaded()[0];
  EXPECT_EQ(Floats(changed.diffuse, 4), (std::vector<float>{0.5f, 2.0f, -1.0f, 1.0f})) << "not clamped";
  EXPECT_EQ(Floats(changed.specular, 4), (std::vector<float>{0.25f, 0.25f, 0.25f, 0.5f}));
  EXPECT_EQ((std::vector<float>{changed.radius, changed.intensity, changed.cutOff, changed.cutOffOuter}),
            (std::vector<float>{3.0f, 0.5f, 0.9f, 0.8f}));
  EXPECT_EQ(changed.type, 2);
}

// Lights 0 to 7 fill the slots in order of attachment, and the ninth finds none free.
TEST_F(LightTest, EightSlotsTakeTheLowestFreeOneAndANinthLightIsLeftOut) {
  std::vector<std::shared_ptr<Light>> lights;
  for (int i = 0; i < 9; ++i) lights.push_back(Attach({static_cast<float>(i), 0}));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(SlotOf(lights[i]), i);
  EXPECT_EQ(SlotOf(lights[8]), -1);

  // This frame writes the records of all eight slots, so the next upload can show what emptying
  // slot 2 resets and what it leaves.
  Uploaded();
  Detach(lights[2]);
  EXPECT_EQ(SlotOf(lights[8]), -1) << "freeing a slot does not take the left-out light in";
  const auto block = Uploaded();
  EXPECT_EQ(block[2].active, 0);
  // An emptied slot has black diffuse light with alpha 1, so alpha is not cleared with the other
  // channels.
  EXPECT_EQ(Floats(block[2].diffuse, 4), (std::vector<float>{0, 0, 0, 1}));
  EXPECT_EQ(block[2].type, 1) << "an emptied slot keeps its type";
  // Slot 2 is the only free one. The ninth light does not compete for it, because a slot is sought
  // on attaching and not when one becomes free.
  std::shared_ptr<Light> late = Attach();
  EXPECT_EQ(SlotOf(late), 2);
  Detach(lights[8]);
  EXPECT_EQ(SlotOf(late), 2) << "detaching a light in no slot changes nothing";
}

// Templates outlive every load, so a slot taken by one would be lost for the whole run.
TEST_F(LightTest, PrefabTemplatesTakeNoSlotAndTheirInstancesDo) {
  // Makes as many templates as there are slots, detaching each source light so that its slot is
  // free again. If templates took slots, they would fill the whole table and the scene light below
  // would get -1.
  std::vector<std::shared_ptr<Prefab>> prefabs;
  for (std::size_t i = 0; i < MaxLights; ++i) {
    std::shared_ptr<Light> source = Attach();
    prefabs.push_back(std::make_shared<Prefab>(source->GetGameObject()));
    Detach(source);
  }
  for (const auto& prefab : prefabs) EXPECT_EQ(SlotOf(prefab->gameObject->GetComponent<Light>()), -1);
  auto empty = std::make_shared<Prefab>();
  auto added = std::make_shared<Light>();
  empty->gameObject->AddComponent(std::static_pointer_cast<Component>(added));
  EXPECT_EQ(SlotOf(added), -1) << "a light added to a template";

  EXPECT_EQ(SlotOf(Attach()), 0) << "a scene light still finds a slot";
  // The scene light holds slot 0, so the instance's light gets the next one.
  std::shared_ptr<GameObject> instance = prefabs[0]->CreateGameObject();
  std::shared_ptr<Light> instanceLight = instance->GetComponent<Light>();
  EXPECT_EQ(SlotOf(instanceLight), 1);
  instance->SetHideFlags(PrefabTemplate);
  EXPECT_EQ(SlotOf(instanceLight), -1) << "becoming a template gives the slot up";
}

// Three stages: both lights active, then only the second, then neither. Each needs a frame before
// AmbientColour can be checked.
TEST_F(LightTest, TheFirstActiveLightInSlotOrderGivesTheAmbientColour) {
  std::shared_ptr<Light> first = Attach();
  std::shared_ptr<Light> second = Attach();
  first->SetAmbientColour(0.1f, 0.2f, 0.3f, 1.0f);
  second->SetAmbientColour(0.4f, 0.5f, 0.6f, 1.0f);
  Uploaded();
  EXPECT_EQ(AmbientColour, Colour(0.1f, 0.2f, 0.3f, 1.0f)) << "only the lower slot";

  // Disabling only marks the record inactive. The slot stays taken, so the light can be enabled
  // again without losing its place, and the ambient colour passes to slot 1.
  first->SetEnabled(false);
  auto block = Uploaded();
  EXPECT_EQ(SlotOf(first), 0) << "a disabled light keeps its slot";
  EXPECT_EQ(block[0].active, 0);
  EXPECT_EQ(block[1].active, 1);
  EXPECT_EQ(AmbientColour, Colour(0.4f, 0.5f, 0.6f, 1.0f));

  second->GetGameObject()->SetActive(false, true);
  block = Uploaded();
  EXPECT_EQ(block[1].active, 0) << "a light on an inactive object is sent as an empty slot";
  // The colour is that of the last frame that had an active light; it does not fall back to black.
  EXPECT_EQ(AmbientColour, Colour(0.4f, 0.5f, 0.6f, 1.0f)) << "with no active light the ambient stays";
}

// Each field is given a value other than its default, so that a key which is missed or not read
// shows up.
TEST_F(LightTest, StoredKeysLeaveOutSpecularAndTheCutOffsWhichACloneKeeps) {
  Light light;
  // Not one of the named types. The number must pass through writing, reading and cloning
  // unchanged.
  light.type = static_cast<LightType>(7);
  light.ambient = Colour(0.1f, 0.2f, 0.3f, 0.4f);
  light.diffuse = Colour(0.5f, 0.6f, 0.7f, 0.8f);
  light.specular = Colour(0, 0, 0, 0);
  light.direction = Vector2(1, -1);
  light.radius = 4.0f;
  light.intensity = 2.5f;
  light.cutOff = 0.5f;
  light.cutOffOuter = 0.25f;
  const std::string text = GraphicsTests::WriteComponentFile(light, dir.Path() / "light.json");
  for (const char* key : {"\"Light Type\": 7", "\"Ambient\"", "\"Diffuse\"", "\"Direction\"", "\"Radius\": 4.0",
                          "\"Intensity\": 2.5"}) {
    EXPECT_NE(text.find(key), std::string::npos) << key << "\n" << text;
  }
  EXPECT_EQ(text.find("Specular"), std::string::npos);
  EXPECT_EQ(text.find("Cut"), std::string::npos);

  Light read;
  // A new light has white specular. Setting it to zero first shows that reading leaves the field
  // alone and does not reset it to white.
  read.specular = Colour(0, 0, 0, 0);
  ASSERT_TRUE(GraphicsTests::ReadComponentFile(read, dir.Path() / "light.json"));
  EXPECT_EQ(read.type, 7) << "an unknown type is kept";
  EXPECT_EQ(read.ambient, light.ambient);
  EXPECT_EQ(read.diffuse, light.diffuse);
  EXPECT_EQ(read.direction, light.direction);
  EXPECT_EQ(read.radius, 4.0f);
  EXPECT_EQ(read.intensity, 2.5f);
  EXPECT_EQ(read.specular, Colour(0, 0, 0, 0)) << "not read, so a loaded light keeps what it had";
  // The written light had 0.5 here, but the value is not in the file, so the default of 0 remains.
  EXPECT_EQ(read.cutOff, 0.0f);

  // The clone has the very fields the JSON leaves out, so it cannot be made from the stored keys
  // alone.
  auto clone = std::dynamic_pointer_cast<Light>(light.Clone());
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->specular, Colour(0, 0, 0, 0));
  EXPECT_EQ(clone->cutOff, 0.5f);
  EXPECT_EQ(clone->cutOffOuter, 0.25f);
  EXPECT_EQ(clone->type, 7);
  // The clone is an object of its own, with a new identifier.
  EXPECT_NE(clone->GetObjectID(), light.GetObjectID());
}

}  // namespace
