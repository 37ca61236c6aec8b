/*
 * Draws a SpriteRenderer through probe shaders and reads uniforms, texture bindings and the dirty
 * flag back, so that what one Render call sends can be compared with exact values. The fixture
 * writes the probe sources into the asset folder before the base fixture sets up. A test then
 * takes a renderer, stores its shader in the shared probe pointer and only after that may use the
 * read-back helpers. Uniforms keep their values in the program between draws, which several tests
 * rely on to show what a draw left alone. The later tests cover saving, loading, cloning and
 * attaching.
 */
#include <GL/glew.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "assets/AssetManager.h"
#include "graphics/Material.h"
#include "graphics/Renderable.h"
#include "graphics/Shader.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Texture.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/LayerMask.h"
#include "transform/Transform.h"
#include "utilities/Debug.h"
#include "graphics/Mesh.h"

using namespace VorrelEngine;
using GraphicsTests::ErrorLines;

namespace {

// Declares and uses every uniform a drawable may receive, in both spaces, so that none is
// optimised away and each can be read back after a draw.
const char* const ProbeVertex = R"(#version 330 core
layout(location = 0) in vec3 vertexPosition;
uniform mat4 model;
uniform vec2 offset;
uniform vec2 position;
uniform vec2 size;
uniform float culledHeight;
uniform vec2 index;
out vec4 carried;
void main() {
    gl_Position = model * vec4(vertexPosition, 1.0) + vec4(offset + position + size + index, culledHeight, 0.0);
    carried = gl_Position;
}
)";
// The %s is filled in by SetUp. It sits on the line after #version because GLSL lets nothing but
// comments and white space come before that directive.
const char* const ProbeFragment = R"(#version 330 core
%s
in vec4 carried;
uniform vec4 color;
uniform vec4 emission;
uniform vec4 ambient;
uniform float lightFactor;
uniform int flagLighting;
uniform int multiplyFactor;
uniform int additionFactor;
out vec4 fragColour;
void main() {
    fragColour = carried + color + emission + ambient + vec4(lightFactor + float(flagLighting + multiplyFactor + additionFactor));
}
)";

class SpriteRendererTest : public GraphicsTests::FrameTest {
protected:
  void SetUp() override {
    // Must hold the whole fragment source with its define. snprintf cuts longer text off without
    // failing, and the shader would then no longer compile.
    char fragment[1024];
    // Both programs share the same sources and differ only in name and in the SCREEN_SPACE define,
    // so a difference between their draws comes from the renderer's choice of space.
    for (const auto& [name, define] : {std::pair{"Probe", ""}, std::pair{"ProbeScreen", "#define SCREEN_SPACE"}}) {
      std::snprintf(fragment, sizeof(fragment), ProbeFragment, define);
      dir.Write(std::string("Resources/Shaders/") + name + "Vertex.shader", ProbeVertex);
      dir.Write(std::string("Resources/Shaders/") + name + "Fragment.shader", fragment);
    }
    // Runs after the writes, so that whatever the base set-up reads from the folder already
    // includes the probe files.
    FrameTest::SetUp();
  }

  // Gives a white sprite at (1, 2), the placement the expected matrices and positions build on.
  // The caller still has to store the renderer's shader in probe before reading uniforms.
  std::shared_ptr<SpriteRenderer> Probe(const char* shaderName = "Probe.shader") {
    std::shared_ptr<SpriteRenderer> renderer = AddSprite({1, 1, 1, 1}, {1, 2});
    renderer->shader = LoadedShader(shaderName);
    return renderer;
  }

  // Reads into sixteen floats whatever the type, because GL writes as many values as the uniform
  // holds and a mat4 fills them all; the result is then cut to count. A name that is not active
  // has location -1, so GL reports an error and the zeros stay. An expected zero therefore does
  // not show that the uniform exists.
  std::vector<float> Floats(const char* name, int count) {
    std::vector<float> values(16, 0.0f);
    const GLuint program = probe->GetProgramId();
    glGetUniformfv(program, glGetUniformLocation(program, name), values.data());
    values.resize(count);
    return values;
  }
  // As with Floats, a name that is not active reads as 0.
  int Int(const char* name) {
    GLint value = 0;
    glGetUniformiv(probe->GetProgramId(), glGetUniformLocation(probe->GetProgramId(), name), &value);
    return value;
  }
  // Values the draw must leave alone.
  void Preset(const std::vector<const char*>& names) {
    // glUniform calls write to the program in use, so the probe has to be current before any value
    // is set.
    glUseProgram(probe->GetProgramId());
    // Nine is a value none of the tested draws would send for these names, so finding it
    // afterwards means that the draw did not write there.
    const float nines[16] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    for (const char* name : names) {
      const GLint location = glGetUniformLocation(probe->GetProgramId(), name);
      GLint size = 0;
      GLenum type = 0;
      char found[64];
      glGetActiveUniform(probe->GetProgramId(), static_cast<GLuint>(location), sizeof(found), nullptr, &size, &type,
                         found);
      // GL refuses a setter that does not match the uniform's type, so the type picks the call.
      // Only mat4, vec2 and float are handled; a name of another type keeps its old value.
      if (type == GL_FLOAT_MAT4) glUniformMatrix4fv(location, 1, GL_FALSE, nines);
      if (type == GL_FLOAT_VEC2) glUniform2fv(location, 1, nines);
      if (type == GL_FLOAT) glUniform1f(location, 9.0f);
    }
  }
  // The binding query answers for the active unit, so the unit is selected first. Unit 0 is active
  // afterwards, whatever was active before.
  static GLuint BoundTexture(int unit) {
    GLint name = -1;
    glActiveTexture(GL_TEXTURE0 + unit);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    glActiveTexture(GL_TEXTURE0);
    return static_cast<GLuint>(name);
  }

  // The program that Floats, Int and Preset work on. It is null until a test assigns it, and the
  // helpers do not check for that.
  std::shared_ptr<Shader> probe;
};

TEST_F(SpriteRendererTest, AWorldSpaceDrawSendsTheModelMatrixAndNeverTheScreenPlacement) {
  std::shared_ptr<SpriteRenderer> renderer = Probe();
  probe = renderer->shader;
  std::shared_ptr<Transform> transform = renderer->GetGameObject()->GetTransform();
  transform->SetScale(Vector2(3, 1));
  renderer->dimensions = Vector2(2, 2);
  // The pivot counts before the transform's scale: 0.5 x 3 + 1 gives 2.5 as the x translation,
  // while the dimension and the scale, 2 x 3, give the 6 on the diagonal. GL returns the matrix by
  // columns, so the translation is in the last four values.
  renderer->pivot = Vector2(0.5f, 0);
  renderer->uvOffset = Vector2(0.25f, 0.5f);
  renderer->colour = Colour(0.1f, 0.2f, 0.3f, 0.4f);
  renderer->emission = Colour(0.5f, 0.6f, 0.7f, 0.8f);
  renderer->lightFactor = 0.25f;
  AmbientColour = Colour(0.2f, 0.2f, 0.2f, 1);
  // These three belong to the screen-space path. They must still read nine after the world-space
  // draw.
  Preset({"position", "size", "culledHeight"});
  renderer->Render();
  // Scaled by the dimensions, moved by the unscaled pivot, then placed: x runs from -0.5 to 1.5
  // before the transform's x scale of 3 and its move to (1, 2).
  EXPECT_EQ(Floats("model", 16), (std::vector<float>{6, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 2.5f, 2, 1, 1}));
  EXPECT_EQ(Floats("offset", 2), (std::vector<float>{0.25f, 0.5f}));
  EXPECT_EQ(Floats("color", 4), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(Floats("emission", 4), (std::vector<float>{0.5f, 0.6f, 0.7f, 0.8f}));
  EXPECT_EQ(Floats("ambient", 4), (std::vector<float>{0.2f, 0.2f, 0.2f, 1}));
  EXPECT_EQ(Floats("lightFactor", 1), (std::vector<float>{0.25f}));
  EXPECT_EQ(Int("flagLighting"), 1);
  for (const char* name : {"position", "size"}) EXPECT_EQ(Floats(name, 2), (std::vector<float>{9, 9})) << name;
  EXPECT_EQ(Floats("culledHeight", 1), (std::vector<float>{9}));
  // The switch is a global read at draw time, so the same renderer sends the other flag on its
  // next draw without being told.
  LightingEnabled = false;
  renderer->Render();
  EXPECT_EQ(Int("flagLighting"), 0);
}

TEST_F(SpriteRendererTest, AScreenSpaceDrawSendsPositionWithYNegatedSizeAndRotationAndNoModel) {
  std::shared_ptr<SpriteRenderer> renderer = Probe("ProbeScreen.shader");
  probe = renderer->shader;
  // Stops here if the shader is not seen as screen space, since the draw would take the world path
  // and the checks below would say little.
  ASSERT_TRUE(probe->IsScreenSpace());
  std::shared_ptr<Transform> transform = renderer->GetGameObject()->GetTransform();
  transform->SetScale(Vector2(2, 3));
  transform->SetRotation(30.0f);
  renderer->dimensions = Vector2(0.5f, 0.25f);
  // The counterpart of the world-space test: the model matrix and the texture offset must stay at
  // nine.
  Preset({"model", "offset"});
  renderer->Render();
  EXPECT_EQ(Floats("position", 2), (std::vector<float>{1, -2}));
  // Scale times dimensions on each axis: 2 x 0.5 is 1 and 3 x 0.25 is 0.75.
  EXPECT_EQ(Floats("size", 2), (std::vector<float>{1.0f, 0.75f}));
  // In a screen-space draw this uniform carries the transform's rotation, here the 30 given to
  // SetRotation, and not a height.
  EXPECT_EQ(Floats("culledHeight", 1), (std::vector<float>{30.0f}));
  EXPECT_EQ(Floats("model", 16), std::vector<float>(16, 9.0f));
  EXPECT_EQ(Floats("offset", 2), (std::vector<float>{9, 9}));
}

TEST_F(SpriteRendererTest, TheIndexIsColumnAndRowOfTheSheetUnclamped) {
  std::shared_ptr<SpriteRenderer> renderer = Probe();
  probe = renderer->shader;
  struct Case {
    std::uint32_t rows, columns, index;
    std::vector<float> cell;
    std::uint32_t currentFrame;
  };
  // The column is the index modulo the columns and the row is the index divided by them. Index 6
  // on a 1 x 4 sheet gives column 2 and row 1, a row the sheet does not have, while the sprite's
  // frame stops at 3. Index 13 on 3 x 4 gives (1, 3) and frame 11. Index 3 on 2 x 2 lies within
  // the sheet, so both agree.
  for (const Case& c : {Case{1, 4, 6, {2, 1}, 3}, Case{3, 4, 13, {1, 3}, 11}, Case{2, 2, 3, {1, 1}, 3}}) {
    renderer->sprite->SetRowsColumns(c.rows, c.columns, true);
    renderer->index = c.index;
    renderer->Render();
    EXPECT_EQ(Floats("index", 2), c.cell) << c.index;
    EXPECT_EQ(renderer->sprite->currentFrame, c.currentFrame) << "only the sprite's own frame is clamped";
  }
  // The renderer's index is still 3 here, so the zeros come from the absent sprite and not from
  // the index.
  renderer->sprite = nullptr;
  renderer->Render();
  EXPECT_EQ(Floats("index", 2), (std::vector<float>{0, 0})) << "without a sprite";
}

TEST_F(SpriteRendererTest, MissingMapsBindTheEmptySpriteAndNoSpriteBindsNoTexture) {
  std::shared_ptr<SpriteRenderer> renderer = Probe();
  probe = renderer->shader;
  const GLuint empty = AssetManager::GetAssetManager()->GetTexture("EmptySprite.dds")->GetId();
  renderer->Render();
  EXPECT_EQ(BoundTexture(0), renderer->sprite->texture->GetId());
  EXPECT_EQ(BoundTexture(1), empty);
  EXPECT_EQ(BoundTexture(2), empty);

  std::shared_ptr<Sprite> glow = PictureSprite(1, 1, {1, 2, 3, 255});
  renderer->SetEmissiveSprite(glow);
  renderer->Render();
  EXPECT_EQ(BoundTexture(1), glow->texture->GetId());
  EXPECT_EQ(BoundTexture(2), empty);

  // With no sprite set the renderer draws the shared default one, whose mesh must be the cached 1
  // x 1 quad and already built.
  renderer->sprite = nullptr;
  renderer->Render();
  EXPECT_EQ(BoundTexture(0), 0u) << "the default sprite has no texture";
  EXPECT_EQ(BoundTexture(1), glow->texture->GetId()) << "units 1 and 2 keep the previous draw's";
  EXPECT_TRUE(SpriteRenderer::GetDefaultSprite()->mesh->IsBuilt());
  EXPECT_EQ(SpriteRenderer::GetDefaultSprite()->mesh, Mesh::GetQuad(1, 1, 1));
}

TEST_F(SpriteRendererTest, TheBlendModeChoosesTheFactorsAndAnyOtherValueSetsNeither) {
  std::shared_ptr<SpriteRenderer> renderer = Probe();
  probe = renderer->shader;
  struct Case {
    int mode;
    int multiply, addition;
  };
  // 7 leaves the factors of the draw before it.
  for (const Case& c : {Case{MULTIPLY, 1, 0}, Case{ADDITION, 0, 1}, Case{7, 0, 1}, Case{SUBTRACTION, 0, -1},
                        Case{-1, 0, -1}, Case{MULTIPLY, 1, 0}}) {
    renderer->blendMode = static_cast<BlendMode>(c.mode);
    renderer->Render();
    EXPECT_EQ(Int("multiplyFactor"), c.multiply) << c.mode;
    EXPECT_EQ(Int("additionFactor"), c.addition) << c.mode;
  }
  // The mode reaches the shader as two factors. The GL blend state is separate from it and is read
  // here after the last draw.
  GLint source = 0;
  glGetIntegerv(GL_BLEND_SRC_ALPHA, &source);
  EXPECT_EQ(source, GL_ONE) << "every drawable blends alike";
}

TEST_F(SpriteRendererTest, WithoutAShaderNothingIsDrawnAndNothingIsNoticed) {
  std::shared_ptr<SpriteRenderer> renderer = AddSprite({1, 1, 1, 1}, {0, 0});
  renderer->shader = nullptr;
  renderer->sortingOrder = 4;
  // Cleared by hand, because building the scene may have raised it.
  RenderablesDirty = false;
  renderer->Render();
  EXPECT_FALSE(RenderablesDirty);
  // The order was set to 4, yet the remembered one is still 0: a draw without a shader ends before
  // it compares them.
  EXPECT_EQ(renderer->GetPreviousSortingOrder(), 0);
}

TEST_F(SpriteRendererTest, ADrawNoticesANewSortingOrderOrLayerAndMarksTheListsForTheNextUpdate) {
  std::shared_ptr<SpriteRenderer> renderer = Probe();
  // Lets the frame loop rebuild its lists and lower the flag, so that a raised flag below can only
  // come from the direct Render calls.
  Frame(2);
  ASSERT_FALSE(RenderablesDirty);
  renderer->sortingOrder = 3;
  renderer->Render();
  EXPECT_TRUE(RenderablesDirty);
  EXPECT_EQ(renderer->GetPreviousSortingOrder(), 3);
  // Lowered again so that the layer change is tested apart from the sorting order.
  RenderablesDirty = false;
  renderer->GetGameObject()->SetLayer(LayerMask("Enemy", 16));
  renderer->Render();
  EXPECT_TRUE(RenderablesDirty);
  EXPECT_EQ(renderer->GetSeenLayer().GetValue(), 16u);
  EXPECT_EQ(renderer->GetSeenLayer().GetName(), "Enemy");
}

TEST_F(SpriteRendererTest, StoredKeysRoundTripThroughTheAssetManagersNames) {
  AssetManager& assets = *AssetManager::GetAssetManager();
  auto sheet = std::make_shared<Sprite>();
  sheet->name = "Sheet.json";
  // A path is needed for the sprite to be accepted as a normal map; SetNormalSprite drops a sprite
  // without one.
  sheet->path = "Resources/Sprites/";
  assets.GetSprites()["Sheet.json"] = sheet;

  SpriteRenderer renderer;
  renderer.shader = assets.GetShader("Sprite2D.shader");
  renderer.sortingOrder = -2;
  renderer.blendMode = static_cast<BlendMode>(5);
  renderer.sprite = sheet;
  renderer.SetNormalSprite(sheet);
  // These fractions are exact in binary, so they can be compared for equality after the trip
  // through text.
  renderer.colour = Colour(0.5f, 0.5f, 0.25f, 1);
  renderer.emission = Colour(0, 1, 0, 0.5f);
  renderer.dimensions = Vector2(2, 3);
  renderer.pivot = Vector2(0.5f, -0.5f);
  renderer.uvOffset = Vector2(0.125f, 0);
  renderer.index = 5;
  renderer.lightFactor = 0.5f;
  const std::string text = GraphicsTests::WriteComponentFile(renderer, dir.Path() / "renderer.json");
  const std::vector<std::string> keys = {"\"Name\": \"SpriteRenderer\"", "\"Shader\": \"Sprite2D.shader\"",
                                         "\"Sorting Order\": -2", "\"Blend Mode\": 5", "\"Sprite\": \"Sheet.json\"",
                                         "\"Normal\": \"Sheet.json\"", "\"Emissive\": \"\"", "\"Colour\"",
                                         "\"Emission\"", "\"Dimensions\"", "\"Pivot\"", "\"UV Offset\"",
                                         "\"Index\": 5", "\"Light Factor\": 0.5"};
  // Each search starts where the last key was found, so a key that is present but out of order
  // fails as well.
  std::size_t at = 0;
  for (const std::string& key : keys) {
    const std::size_t found = text.find(key, at);
    ASSERT_NE(found, std::string::npos) << key << " in order in\n" << text;
    at = found;
  }

  SpriteRenderer read;
  RenderablesDirty = false;
  ASSERT_TRUE(GraphicsTests::ReadComponentFile(read, dir.Path() / "renderer.json"));
  EXPECT_TRUE(RenderablesDirty);
  EXPECT_EQ(read.shader, renderer.shader);
  EXPECT_EQ(read.sortingOrder, -2);
  // The remembered order is set along with the loaded one. Otherwise the first draw would see a
  // change and raise the flag again.
  EXPECT_EQ(read.GetPreviousSortingOrder(), -2) << "loading never re-sorts a second time";
  EXPECT_EQ(read.blendMode, 5) << "kept as read";
  EXPECT_EQ(read.sprite, sheet);
  EXPECT_EQ(read.GetNormalSprite(), sheet);
  EXPECT_FALSE(read.GetEmissiveSprite());
  EXPECT_EQ(read.colour, renderer.colour);
  EXPECT_EQ(read.emission, renderer.emission);
  EXPECT_EQ(read.dimensions, renderer.dimensions);
  EXPECT_EQ(read.pivot, renderer.pivot);
  EXPECT_EQ(read.uvOffset, renderer.uvOffset);
  EXPECT_EQ(read.index, 5u);
  EXPECT_EQ(read.lightFactor, 0.5f);

  // Without a sprite or shader: "" names none, and the renderer shows the invalid sprite.
  SpriteRenderer bare;
  GraphicsTests::WriteComponentFile(bare, dir.Path() / "bare.json");
  SpriteRenderer reread;
  // Given a map beforehand, so that the null checked below shows the load clearing it and not just
  // leaving it unset.
  reread.SetNormalSprite(sheet);
  ASSERT_TRUE(GraphicsTests::ReadComponentFile(reread, dir.Path() / "bare.json"));
  EXPECT_EQ(reread.sprite, assets.GetInvalidSprite());
  EXPECT_FALSE(reread.shader);
  EXPECT_FALSE(reread.GetNormalSprite()) << "a name no sprite has clears the map";
}

TEST_F(SpriteRendererTest, TheOlderMaterialKeyTakesTheMaterialsShaderOrKeepsTheCurrentOne) {
  AssetManager& assets = *AssetManager::GetAssetManager();
  auto material = std::make_shared<Material>(assets.GetShader("SpriteScreen2D.shader"), nullptr, nullptr, nullptr, 0.0f);
  assets.GetMaterials()["Glass.json"] = material;
  dir.Write("old.json", R"({"Name": "SpriteRenderer", "Material": "Glass.json"})");
  // No material is registered as Stone.json, so this file takes the path where the lookup fails.
  dir.Write("missing.json", R"({"Name": "SpriteRenderer", "Material": "Stone.json"})");

  SpriteRenderer renderer;
  renderer.shader = assets.GetShader("Sprite2D.shader");
  ASSERT_TRUE(GraphicsTests::ReadComponentFile(renderer, dir.Path() / "old.json"));
  EXPECT_EQ(renderer.shader, material->GetShader());

  // Drops earlier messages, since the whole error list is compared below.
  Debug::ClearHistories();
  // The renderer still holds the shader from Glass.json, so a fall back to the one it started with
  // would show.
  ASSERT_TRUE(GraphicsTests::ReadComponentFile(renderer, dir.Path() / "missing.json")) << "the rest still loads";
  EXPECT_EQ(renderer.shader, material->GetShader()) << "no material, so the shader stays";
  EXPECT_EQ(ErrorLines(),
            std::vector<std::string>{"Sprite Renderer Error: No material named Stone.json; the shader stays."});
}

TEST_F(SpriteRendererTest, MapsComeOnlyFromFileSpritesAndClonesKeepWhatTheyDrawWith) {
  AssetManager& assets = *AssetManager::GetAssetManager();
  std::shared_ptr<SpriteRenderer> renderer = AddSprite({1, 0, 0, 1}, {0, 0}, 1, 6);
  std::shared_ptr<Sprite> fromFile = PictureSprite(1, 1, {1, 1, 1, 255});
  renderer->SetNormalSprite(nullptr);
  EXPECT_FALSE(renderer->GetNormalSprite());
  renderer->SetNormalSprite(fromFile);
  RenderablesDirty = false;
  renderer->SetEmissiveSprite(assets.GetInvalidSprite());
  EXPECT_TRUE(RenderablesDirty) << "raised even when the map is cleared";
  EXPECT_FALSE(renderer->GetEmissiveSprite()) << "the invalid sprite has no path";
  renderer->blendMode = ADDITION;
  renderer->lightFactor = 0.5f;
  renderer->index = 2;

  auto clone = std::dynamic_pointer_cast<SpriteRenderer>(renderer->Clone());
  ASSERT_TRUE(clone);
  EXPECT_FALSE(clone->GetGameObject());
  // The clone shares its shader and sprites with the source but has its own identity and no owner
  // until it is attached.
  EXPECT_NE(clone->GetObjectID(), renderer->GetObjectID());
  EXPECT_EQ(clone->shader, renderer->shader);
  EXPECT_EQ(clone->blendMode, ADDITION);
  EXPECT_EQ(clone->sortingOrder, 6);
  EXPECT_EQ(clone->GetPreviousSortingOrder(), 6);
  EXPECT_EQ(clone->sprite, renderer->sprite);
  EXPECT_EQ(clone->GetNormalSprite(), fromFile);
  EXPECT_EQ(clone->lightFactor, 0.5f);
  EXPECT_EQ(clone->index, 2u);

  const auto& buckets = graphics->GetLayerBuckets();
  // A reference to the live bucket, so the second count sees the removal. The local renderer
  // pointer keeps the component alive after its object lets go of it.
  const auto& bucket = buckets.at(1);
  EXPECT_EQ(std::count(bucket.begin(), bucket.end(), renderer), 1) << "attaching files it under its layer";
  renderer->GetGameObject()->RemoveComponent(std::static_pointer_cast<Component>(renderer));
  EXPECT_EQ(std::count(bucket.begin(), bucket.end(), renderer), 0);
  // The temporary is not owned by a shared_ptr, so it cannot hand out a shared pointer to itself.
  // A renderer has to be created through a shared_ptr before it is attached.
  EXPECT_THROW(SpriteRenderer().OnAttach(nullptr), std::bad_weak_ptr);
}

}  // namespace
