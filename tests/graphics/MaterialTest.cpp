/*
 * Checks how materials and post-processors are read from JSON, written back and registered in the
 * asset manager. A test writes pictures and material files into its own directory, loads them with
 * the standard assets, and compares the resulting object with the shaders and textures the manager
 * holds. Materials go through the manager's loading of whole folders, while post-processors are
 * read directly from a JSON stream. The texture units are read from the linked shader programs
 * themselves, so these tests need the GL context of the base fixture.
 */
#include <GL/glew.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "assets/AssetManager.h"
#include "graphics/Material.h"
#include "graphics/PostProcessor.h"
#include "graphics/Shader.h"
#include "graphics/Texture.h"
#include "utilities/Debug.h"
#include "utilities/JsonFileReader.h"
#include "utilities/JsonFileWriter.h"
#include "utilities/JsonTokenHandler.h"

using namespace VorrelEngine;
namespace fs = std::filesystem;

namespace {

class MaterialTest : public GraphicsTests::GLTest {
protected:
  // The standard tree plus two pictures and the given JSON files under Resources/Materials.
  void Load(const std::vector<std::pair<std::string, std::string>>& files) {
    // The files must be in place before LoadStandardAssets, which reads the directory as its last
    // step.
    GraphicsTests::WritePng(dir.Path() / "Resources" / "Textures" / "Rock.png", 1, 1, 4, {10, 20, 30, 255});
    GraphicsTests::WritePng(dir.Path() / "Resources" / "Textures" / "Glow.png", 1, 1, 4, {200, 200, 0, 255});
    for (const auto& [name, text] : files) dir.Write("Resources/Materials/" + name, text);
    GraphicsTests::LoadStandardAssets(dir.Path());
  }

  // The inner scope closes the writer before the file is read. The caller's asset writes only its
  // keys, and the braces around them come from here.
  static std::string Written(Asset& asset, const fs::path& path) {
    {
      JsonFileWriter file(path);
      file.GetWriter().StartObject();
      asset.Serialize(file.GetWriter());
      file.GetWriter().EndObject();
    }
    return TestSupport::ReadFile(path);
  }

  // Asks the program which texture unit a sampler uses. The start value of -1 is no valid unit, so
  // a uniform that is not found cannot pass for unit 0.
  static GLint Sampler(const Shader& shader, const char* name) {
    GLint unit = -1;
    glGetUniformiv(shader.GetProgramId(), glGetUniformLocation(shader.GetProgramId(), name), &unit);
    return unit;
  }

  AssetManager& assets = *AssetManager::GetAssetManager();
};

// The normal map names a texture that does not exist. The numbers are exact in binary, so they can
// be compared for equality after reading.
const char* const RockMaterial = R"({
    "Type": "Material",
    "Name": "Rock",
    "Shader": "Sprite2D.shader",
    "Diffuse": "Rock.png",
    "Specular": "Glow.png",
    "Normal": "NoSuchTexture.png",
    "Colour": [{"r": 0.5, "g": 0.25, "b": 1.0, "a": 0.75}],
    "Shininess": 8.0
})";

TEST_F(MaterialTest, AMaterialFileFillsTheShaderTheThreeSlotsAndItsValues) {
  Load({{"Rock.json", RockMaterial}});
  // Checked before the entry is fetched with square brackets, because that lookup would add an
  // empty entry for a missing key and the next lines would dereference null.
  ASSERT_EQ(assets.GetMaterials().count("Rock.json"), 1u);
  std::shared_ptr<Material> rock = assets.GetMaterials()["Rock.json"];
  EXPECT_EQ(rock->name, "Rock");
  EXPECT_EQ(rock->path, "Resources/Materials/");
  EXPECT_EQ(rock->GetShader(), assets.GetShader("Sprite2D.shader"));
  EXPECT_EQ(rock->GetDiffuse(), assets.GetTexture("Rock.png"));
  EXPECT_EQ(rock->GetSpecular(), assets.GetTexture("Glow.png")) << "\"Specular\" fills the second slot";
  EXPECT_FALSE(rock->GetNormal()) << "a name no texture has leaves the slot empty";
  EXPECT_EQ(rock->colour, Colour(0.5f, 0.25f, 1.0f, 0.75f));
  EXPECT_EQ(rock->shininess, 8.0f);
  // The second slot is what shaders sample as the emissive map, on unit 1.
  const Shader& shader = *rock->GetShader();
  EXPECT_EQ(Sampler(shader, "material.textureDiffuse"), 0);
  EXPECT_EQ(Sampler(shader, "material.textureEmissive"), 1);
  EXPECT_EQ(Sampler(shader, "material.textureNormal"), 2);

  // The normal slot stayed empty, so it is written as an empty string, and the unknown name from
  // the file is not kept.
  const std::string text = Written(*rock, dir.Path() / "written.json");
  const std::vector<std::string> keys = {"\"Type\": \"Material\"", "\"Name\": \"Rock\"",
                                         "\"Shader\": \"Sprite2D.shader\"", "\"Diffuse\": \"Rock.png\"",
                                         "\"Specular\": \"Glow.png\"", "\"Normal\": \"\"", "\"Colour\"",
                                         "\"Shininess\": 8.0"};
  // Each search starts where the last key was found, so a key that is present but out of order
  // fails as well.
  std::size_t at = 0;
  for (const std::string& key : keys) {
    const std::size_t found = text.find(key, at);
    ASSERT_NE(found, std::string::npos) << key << " in order in\n" << text;
    at = found;
  }
}

// One key the reader does not know is enough for the material to be left out altogether, even
// though its other keys are valid.
TEST_F(MaterialTest, AKeyOutsideTheListFailsTheWholeMaterial) {
  Load({{"Odd.json", R"({"Type": "Material", "Name": "Odd", "Sorting Order": 3})"}});
  EXPECT_EQ(assets.GetMaterials().count("Odd.json"), 0u);
  const auto& lines = Debug::GetSystemHistory();
  // Searches the raw history, because this message has the debug prefix and SystemLines would drop
  // it.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "[SYSTEM_DEBUG] Failure to Load Material: Odd.json"), lines.end());
}

// Turns the written text into a material file of its own and loads it, so that writer and reader
// are checked against each other.
TEST_F(MaterialTest, ADefaultMaterialWritesWhiteNoShaderAndReadsBackTheSame) {
  Load({});
  Material plain;
  const std::string text = Written(plain, dir.Path() / "plain.json");
  EXPECT_NE(text.find("\"Shader\": \"\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"r\": 1.0"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Shininess\": 0.0"), std::string::npos) << text;

  dir.Write("Resources/Materials/Plain.json", text);
  // Plain.json was written after the first load, so the assets have to be loaded again to pick it
  // up.
  assets.LoadAllAssets();
  ASSERT_EQ(assets.GetMaterials().count("Plain.json"), 1u);
  // An empty shader name is accepted on reading and leaves the material without a shader.
  EXPECT_FALSE(assets.GetMaterials()["Plain.json"]->GetShader());
  EXPECT_EQ(assets.GetMaterials()["Plain.json"]->colour, Colour(1, 1, 1, 1));
}

// The key is the given name with ".json" added, so "Made" is found as "Made.json".
TEST_F(MaterialTest, SavingAMaterialRegistersItUnderItsNewFileName) {
  Load({});
  auto made = std::make_shared<Material>(assets.GetShader("Sprite2D.shader"), nullptr, nullptr, nullptr, 0.0f);
  made->name = "Made";
  {
    // The target folder is a relative path, so the save has to run inside the test's directory or
    // the file would land elsewhere.
    TestSupport::ScopedWorkingDir inRoot(dir.Path());
    assets.SaveAssetToFile(made, made->name, "Resources/Materials/");
  }
  // The registered material is the same object and not a copy, so later changes through `made`
  // also show in the manager.
  EXPECT_EQ(assets.GetMaterials()["Made.json"], made);
  EXPECT_TRUE(fs::exists(dir.Path() / "Resources" / "Materials" / "Made.json"));
}

// Reads `text` with the post-processor's whole-object reader, entered on its "StartObject".
bool ReadPostProcessor(PostProcessor& post, const fs::path& path, const std::string& text) {
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // reader opens the file.
  std::ofstream(path) << text;
  JsonFileReader file(path);
  file.Step();
  // One call takes in the whole object, whereas a component is given one key per call.
  return post.Deserialize(file.GetReader(), file.GetStream(), file.GetHandler());
}

// Covers reading, the shader's sampler, writing, a refused key and the constructor that takes a
// shader name.
TEST_F(MaterialTest, APostProcessorReadsAWholeObjectWithItsSortingOrder) {
  Load({});
  PostProcessor post;
  ASSERT_TRUE(ReadPostProcessor(post, dir.Path() / "post.json", R"({
      "Name": "Grey", "Shader": "GreyscalePost.shader", "Diffuse": "Rock.png", "Specular": "", "Normal": "",
      "Colour": [{"r": 1.0, "g": 0.5, "b": 0.5, "a": 1.0}], "Shininess": 2.0, "Sorting Order": -3})"));
  EXPECT_EQ(post.name, "Grey");
  EXPECT_EQ(post.sortingOrder, -3);
  EXPECT_EQ(post.shininess, 2.0f);
  EXPECT_EQ(post.colour, Colour(1, 0.5f, 0.5f, 1));
  EXPECT_EQ(post.GetDiffuse(), assets.GetTexture("Rock.png"));
  // Stops here if the shader is missing, as the next line dereferences it.
  ASSERT_EQ(post.GetShader(), assets.GetShader("GreyscalePost.shader"));
  EXPECT_EQ(Sampler(*post.GetShader(), "screen"), 0);

  const std::string text = Written(post, dir.Path() / "written.json");
  EXPECT_NE(text.find("\"Type\": \"Post Processor\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"Sorting Order\": -3"), std::string::npos) << text;
  // The sorting order follows the keys shared with a plain material.
  EXPECT_LT(text.find("\"Shininess\""), text.find("\"Sorting Order\""));

  PostProcessor typed;
  EXPECT_FALSE(ReadPostProcessor(typed, dir.Path() / "typed.json", R"({"Type": "Post Processor", "Name": "X"})"))
      << "\"Type\" is outside its list";
  // The constructor looks the name up among the loaded assets. A name that is not there leaves the
  // shader null, as the last check shows, so callers have to test for it.
  PostProcessor named("GreyscalePost.shader");
  EXPECT_EQ(named.GetShader(), assets.GetShader("GreyscalePost.shader"));
  EXPECT_EQ(named.sortingOrder, 0);
  EXPECT_FALSE(PostProcessor("NoSuch.shader").GetShader());
}

}  // namespace
