/*
 * Checks the Sprite type on its own: how it clamps and binds frames, which textures stand in for
 * missing maps, how a layout leads to a cached quad, and how sprite files are read and written.
 * The fixture starts with a GL context but no assets, so a test that needs the standard textures
 * calls LoadAssets itself, after writing any sprite files of its own. Quads are compared by
 * pointer, since Mesh::GetQuad returns the same mesh for the same arguments.
 */
#include <GL/glew.h>

#include <memory>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "assets/AssetManager.h"
#include "graphics/Mesh.h"
#include "graphics/Sprite.h"
#include "graphics/Texture.h"
#include "support/JsonTestSupport.h"
#include "utilities/Debug.h"

using namespace VorrelEngine;

namespace {

class SpriteTest : public GraphicsTests::GLTest {
protected:
  // Not part of the set-up, because one test needs the standard textures to be missing.
  void LoadAssets() { GraphicsTests::LoadStandardAssets(dir.Path()); }

  // Takes the GL enum and leaves that unit active, so a test that checks the active unit has to
  // read it before calling this.
  static GLint BoundTexture(GLenum unit) {
    glActiveTexture(unit);
    GLint texture = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    return texture;
  }
  static std::shared_ptr<Texture> Pixel() {
    const unsigned char white[] = {255, 255, 255, 255};
    return Texture::CreateFromPixels(white, 1, 1);
  }
};

TEST_F(SpriteTest, BindClampsTheFrameAndBindsTheQuadAndSheetOnUnitZero) {
  Sprite sprite;
  sprite.texture = Pixel();
  sprite.SetRowsColumns(2, 3, true);
  struct Case {
    std::uint32_t asked, bound;
  };
  // Two rows of three give frames 0 to 5. Anything above, from 6 up to the largest 32-bit value,
  // binds frame 5.
  for (const Case& c : {Case{10, 5}, Case{4, 4}, Case{0, 0}, Case{6, 5}, Case{0xFFFFFFFFu, 5}}) {
    // Starts from another unit, so that finding unit 0 active afterwards is the work of Bind.
    glActiveTexture(GL_TEXTURE3);
    sprite.Bind(c.asked);
    EXPECT_EQ(sprite.currentFrame, c.bound) << c.asked;
  }
  GLint vertexArray = -1;
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
  EXPECT_EQ(static_cast<GLuint>(vertexArray), Mesh::GetQuad(2, 3, 1)->GetVertexArray());
  GLint active = -1;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  EXPECT_EQ(active, GL_TEXTURE0);
  EXPECT_EQ(static_cast<GLuint>(BoundTexture(GL_TEXTURE0)), sprite.texture->GetId());

  // Unit 0 still holds the sheet bound above, so reading 0 shows that a sprite without a texture
  // unbinds it.
  Sprite bare;
  bare.Bind(0);
  EXPECT_EQ(BoundTexture(GL_TEXTURE0), 0) << "no sheet binds texture 0";
}

TEST_F(SpriteTest, NormalAndEmissiveMapsFallBackOnTheEmptyTexture) {
  LoadAssets();
  AssetManager& assets = *AssetManager::GetAssetManager();
  const GLuint empty = assets.GetTexture("EmptySprite.dds")->GetId();
  const std::shared_ptr<Texture> own = Pixel();
  struct Case {
    const char* label;
    std::shared_ptr<Texture> texture;
    GLuint expected;
  };
  // A sprite showing the invalid picture counts as having no map; otherwise that picture would be
  // used as glow or as normals.
  const Case cases[] = {{"no texture", nullptr, empty},
                        {"the invalid picture", assets.GetTexture("InvalidSprite.dds"), empty},
                        {"its own", own, own->GetId()}};
  for (const Case& c : cases) {
    Sprite sprite;
    sprite.texture = c.texture;
    glActiveTexture(GL_TEXTURE0);
    // Unit 0 is emptied first, so the last check in the loop shows that binding the maps does not
    // touch the sheet's unit.
    glBindTexture(GL_TEXTURE_2D, 0);
    sprite.BindEmissive();
    sprite.BindNormal();
    EXPECT_EQ(static_cast<GLuint>(BoundTexture(GL_TEXTURE1)), c.expected) << c.label;
    EXPECT_EQ(static_cast<GLuint>(BoundTexture(GL_TEXTURE2)), c.expected) << c.label;
    EXPECT_EQ(BoundTexture(GL_TEXTURE0), 0) << c.label;
  }
  EXPECT_TRUE(GraphicsTests::ErrorLines().empty());
}

TEST_F(SpriteTest, AMissingEmptyTextureIsReportedOnceAndBindsNoTexture) {
  Sprite sprite;
  // Put on unit 2 so that the 0 read later must come from BindNormal. LoadAssets is not called
  // here, which is why the empty texture cannot be found.
  const std::shared_ptr<Texture> previous = Pixel();
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, previous->GetId());
  sprite.BindNormal();
  sprite.BindEmissive();
  EXPECT_EQ(BoundTexture(GL_TEXTURE2), 0);
  EXPECT_EQ(BoundTexture(GL_TEXTURE1), 0);
  // Both binds miss the same texture, but only one line is logged.
  EXPECT_EQ(GraphicsTests::ErrorLines(),
            std::vector<std::string>{"Graphics Error: Missing standard texture EmptySprite.dds"});
}

TEST_F(SpriteTest, LayoutChangesTakeTheirCachedQuad) {
  Sprite sprite;
  EXPECT_EQ(sprite.mesh, Mesh::GetQuad(1, 1, 1));
  EXPECT_EQ(sprite.frameCount, 1u);

  struct Case {
    std::uint32_t rows, columns;
    bool force;
    std::uint32_t expectRows, expectColumns;
    bool quadTaken;
  };
  // The cases run in order on one sprite, each starting from the layout the last one left.
  // Repeating 2 x 3 does nothing unless forced, and a zero counts as one, so 0 x 4 becomes 1 x 4.
  const Case cases[] = {
      {2, 3, false, 2, 3, true},   {2, 3, false, 2, 3, false},  {2, 3, true, 2, 3, true},
      {0, 4, false, 1, 4, true},   {5, 0, true, 5, 1, true},    {0, 0, false, 1, 1, true},
  };
  for (const Case& c : cases) {
    sprite.mesh = nullptr;  // shows whether the call took a quad
    sprite.SetRowsColumns(c.rows, c.columns, c.force);
    const std::string label = std::to_string(c.rows) + "x" + std::to_string(c.columns) + (c.force ? " forced" : "");
    EXPECT_EQ(sprite.rows, c.expectRows) << label;
    EXPECT_EQ(sprite.columns, c.expectColumns) << label;
    if (!c.quadTaken) {
      EXPECT_EQ(sprite.mesh, nullptr) << label;
      continue;
    }
    EXPECT_EQ(sprite.mesh, Mesh::GetQuad(c.expectRows, c.expectColumns, 1)) << label;
    EXPECT_EQ(sprite.frameCount, c.expectRows * c.expectColumns) << label;
    // A tile is one cell's share of the sheet: three columns give a width of 1/3 and two rows a
    // height of 1/2.
    EXPECT_FLOAT_EQ(sprite.tileWidth, 1.0f / static_cast<float>(c.expectColumns)) << label;
    EXPECT_FLOAT_EQ(sprite.tileHeight, 1.0f / static_cast<float>(c.expectRows)) << label;
  }
}

TEST_F(SpriteTest, SpriteFilesLoadUnderTheirFileName) {
  dir.Write("Resources/Sprites/Ship.json",
            R"({ "Type": "Sprite", "Name": "Ship", "Texture": "InvalidSprite.dds", "Rows": 2, "Columns": 4 })");
  dir.Write("Resources/Sprites/Extra.json",
            R"({ "Type": "Sprite", "Name": "Extra", "Texture": "", "Path": "x", "Rows": 1, "Columns": 1 })");
  dir.Write("Resources/Sprites/Flat.json",
            R"({ "Type": "Sprite", "Name": "Flat", "Texture": "Nowhere.png", "Rows": 0, "Columns": 3 })");
  // Loads only now, because the files above have to be in the folder first.
  LoadAssets();
  AssetManager& assets = *AssetManager::GetAssetManager();

  const auto& sprites = assets.GetSprites();
  ASSERT_EQ(sprites.count("Ship.json"), 1u);
  const std::shared_ptr<Sprite> ship = sprites.at("Ship.json");
  EXPECT_EQ(ship->name, "Ship");
  EXPECT_EQ(ship->path, "Resources/Sprites/");
  EXPECT_EQ(ship->texture, assets.GetTexture("InvalidSprite.dds"));
  EXPECT_EQ(ship->rows, 2u);
  EXPECT_EQ(ship->columns, 4u);
  EXPECT_EQ(ship->frameCount, 8u);
  EXPECT_EQ(ship->mesh, Mesh::GetQuad(2, 4, 1)) << "the loader takes the quad of the layout read";
  EXPECT_EQ(assets.GetSprite("Ship.json"), ship);

  EXPECT_EQ(sprites.count("Extra.json"), 0u) << "a key the sprite does not take fails the file";
  const auto& log = Debug::GetSystemHistory();
  EXPECT_NE(std::find(log.begin(), log.end(), "[SYSTEM_DEBUG] Failure to Load Sprite: Extra.json"), log.end());

  ASSERT_EQ(sprites.count("Flat.json"), 1u);
  // Neither the unknown texture nor the zero rows fail the file. The texture stays null, and 1 x 3
  // gives three frames.
  const std::shared_ptr<Sprite> flat = sprites.at("Flat.json");
  EXPECT_EQ(flat->rows, 1u) << "no rows read as one";
  EXPECT_EQ(flat->frameCount, 3u);
  EXPECT_EQ(flat->texture, nullptr);

  // A name no sprite has gives the one invalid sprite, showing the invalid picture.
  const std::shared_ptr<Sprite> invalid = assets.GetSprite("Nothing.json");
  ASSERT_NE(invalid, nullptr);
  EXPECT_EQ(invalid, assets.GetInvalidSprite());
  EXPECT_EQ(assets.GetSprite("Other.json"), invalid);
  ASSERT_NE(invalid->texture, nullptr);
  EXPECT_EQ(invalid->texture->name, "InvalidSprite.dds");
  // The empty path is how SpriteRenderer tells this sprite from one loaded from a file when it is
  // offered as a map.
  EXPECT_TRUE(invalid->path.empty());
}

TEST_F(SpriteTest, ReadingTheLayoutKeysLeavesTheQuadToTheLoader) {
  TestSupport::JsonInput input(R"({ "Type": "Sprite", "Rows": 3, "Columns": 2, "Name": "Sheet" })");
  Sprite sprite;
  // Moves onto the opening brace. The loop then steps from key to key, and Deserialize reads the
  // value that follows each one.
  input.Step();
  for (input.Step(); !input.Handler().IsType("EndObject"); input.Step()) {
    ASSERT_TRUE(sprite.Deserialize(input.Reader(), input.Stream(), input.Handler())) << input.Handler().text;
  }
  EXPECT_EQ(sprite.rows, 3u);
  EXPECT_EQ(sprite.columns, 2u);
  EXPECT_EQ(sprite.name, "Sheet");
  // The rows and columns are already 3 and 2, but the quad and the frame count are still those of
  // 1 x 1. Since an unforced SetRowsColumns skips an unchanged layout, a loader has to force it.
  EXPECT_EQ(sprite.mesh, Mesh::GetQuad(1, 1, 1));
  EXPECT_EQ(sprite.frameCount, 1u);
  // The reader now stands on the closing brace, and that is refused.
  EXPECT_FALSE(sprite.Deserialize(input.Reader(), input.Stream(), input.Handler())) << "not on a key";
}

TEST_F(SpriteTest, WritesItsFiveKeysInOrder) {
  Sprite sprite;
  sprite.name = "Ship";
  sprite.SetRowsColumns(2, 4, true);
  const std::string none = TestSupport::WriteJson([&](Json::Writer& w) {
    w.StartObject();
    sprite.Serialize(w);
    w.EndObject();
  });
  // The comparison covers key order and indentation too. Frame count and tile sizes are not
  // written, as they follow from the rows and columns.
  EXPECT_EQ(none,
            "{\n    \"Type\": \"Sprite\",\n    \"Name\": \"Ship\",\n    \"Texture\": \"\",\n    \"Rows\": 2,\n"
            "    \"Columns\": 4\n}");
  sprite.texture = Pixel();
  // The texture is stored by its own name, which differs here from the sprite's name, Ship.
  sprite.texture->name = "Ship.png";
  const std::string named = TestSupport::WriteJson([&](Json::Writer& w) {
    w.StartObject();
    sprite.Serialize(w);
    w.EndObject();
  });
  EXPECT_NE(named.find("\"Texture\": \"Ship.png\""), std::string::npos);
}

}  // namespace
