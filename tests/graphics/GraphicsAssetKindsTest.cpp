/*
 * Writes a small tree of images, shader stages and sprite files, lets the asset manager load it,
 * and checks the names, folders, contents and icons of the resulting assets. The files must be
 * written before LoadStandardAssets, which is what walks the directory. Icons are compared by the
 * address of the shared pointer they refer to, which shows that an icon is the asset's own texture
 * slot and not just an equal texture.
 */
#include <GL/glew.h>

#include <memory>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "assets/AssetManager.h"
#include "assets/Folder.h"
#include "graphics/Shader.h"
#include "graphics/Sprite.h"
#include "graphics/Texture.h"

using namespace VorrelEngine;

namespace {

// The textures, shaders and sprites the asset walk makes from a tree.
class GraphicsAssetKindsTest : public GraphicsTests::GLTest {
protected:
  // The icon slot the folder tree shows `asset` with, searched through every folder.
  static std::shared_ptr<Texture>* IconOf(const std::shared_ptr<Asset>& asset) {
    // Folders still to be searched. Using a stack avoids recursion, and an asset found in no
    // folder gives null.
    std::vector<std::shared_ptr<Folder>> open;
    for (const auto& [key, folder] : AssetManager::GetAssetManager()->GetFolders()) open.push_back(folder);
    while (!open.empty()) {
      std::shared_ptr<Folder> folder = open.back();
      open.pop_back();
      for (std::size_t i = 0; i < folder->assets.size(); ++i) {
        // Icons run parallel to assets: entry i of one belongs to entry i of the other.
        if (folder->assets[i] == asset) return folder->icons[i];
      }
      open.insert(open.end(), folder->subFolders.begin(), folder->subFolders.end());
    }
    return nullptr;
  }
};

TEST_F(GraphicsAssetKindsTest, ImagesShaderStagesAndSpriteFilesBecomeAssets) {
  // Two pixels of four channels need exactly these 8 bytes.
  GraphicsTests::WritePng(dir.Path() / "Resources" / "Art" / "Ship.png", 2, 1, 4, std::vector<unsigned char>(8, 200));
  GraphicsTests::WriteGreyJpg(dir.Path() / "Resources" / "Art" / "Sky.jpg", 8, 8);
  // Hands each triangle on unchanged. It forwards only gl_Position, so a fragment stage linked
  // behind it cannot rely on other values from the vertex stage.
  const std::string passThrough =
      "#version 330 core\nlayout(triangles) in;\nlayout(triangle_strip, max_vertices = 3) out;\n"
      "void main() {\n    for (int i = 0; i < 3; ++i) { gl_Position = gl_in[i].gl_Position; EmitVertex(); }\n}\n";
  const auto shaders = GraphicsTests::SourceAssets() / "Resources" / "Shaders";
  // The three stage files share the stem Glow and differ in the stage name after it; together they
  // become the single asset Glow.shader.
  dir.Write("Resources/Glow/GlowVertex.shader", TestSupport::ReadFile(shaders / "ShapeVertex.shader"));
  dir.Write("Resources/Glow/GlowFragment.shader", TestSupport::ReadFile(shaders / "ShapeFragment.shader"));
  dir.Write("Resources/Glow/GlowGeometry.shader", passThrough);
  // The sprite names its texture by file name alone, although the image lies in another folder.
  dir.Write("Resources/Sprites/Ship.json", R"({ "Type": "Sprite", "Name": "Ship", "Texture": "Ship.png" })");
  dir.Write("Resources/Sprites/Blank.json", R"({ "Type": "Sprite", "Name": "Blank", "Texture": "" })");
  GraphicsTests::LoadStandardAssets(dir.Path());
  AssetManager& assets = *AssetManager::GetAssetManager();
  EXPECT_TRUE(GraphicsTests::ErrorLines().empty()) << ::testing::PrintToString(GraphicsTests::ErrorLines());

  struct Expect {
    const char* name;
    const char* folder;
    int channels;
  };
  // The two dds files are not written by this test and come with the standard assets. They count
  // as valid with 0 channels, so a channel count of 0 does not mean that a texture failed to load.
  for (const Expect& e : {Expect{"Ship.png", "/Resources/Art", 4}, Expect{"Sky.jpg", "/Resources/Art", 3},
                          Expect{"InvalidSprite.dds", "/Resources/Textures", 0},
                          Expect{"EmptySprite.dds", "/Resources/Textures", 0}}) {
    std::shared_ptr<Texture> texture = assets.GetTexture(e.name);
    ASSERT_TRUE(texture) << e.name;
    EXPECT_TRUE(texture->IsValid()) << e.name;
    EXPECT_EQ(texture->name, e.name);
    EXPECT_EQ(texture->path, e.folder);
    EXPECT_EQ(texture->GetChannels(), e.channels) << e.name;
    // The ASSERT above has shown that the entry exists, so this lookup yields the address of a
    // filled slot.
    EXPECT_EQ(IconOf(texture), &assets.GetTextures()[e.name]) << e.name << " is its own icon";
  }

  for (const char* name : {"Unlit2D.shader", "UnlitScreen2D.shader", "Shape.shader", "Glow.shader"}) {
    std::shared_ptr<Shader> shader = assets.GetShader(name);
    ASSERT_TRUE(shader) << name;
    EXPECT_TRUE(shader->IsCompiled()) << name;
    EXPECT_EQ(shader->name, name);
  }
  EXPECT_EQ(assets.GetShader("Glow.shader")->path, "/Resources/Glow");
  GLint stages = 0;
  glGetProgramiv(assets.GetShader("Glow.shader")->GetProgramId(), GL_ATTACHED_SHADERS, &stages);
  // GL counts only the shaders still attached to the program, so this holds only as long as the
  // stages are not detached after linking.
  EXPECT_EQ(stages, 3) << "a geometry file makes a three-stage shader";

  std::shared_ptr<Sprite> ship = assets.GetSprites().at("Ship.json");
  // The sprite shares the loaded texture itself and does not hold a second copy of the image.
  EXPECT_EQ(ship->texture, assets.GetTexture("Ship.png"));
  EXPECT_EQ(IconOf(ship), &ship->texture) << "a sprite shows its sheet";
  std::shared_ptr<Sprite> blank = assets.GetSprites().at("Blank.json");
  EXPECT_EQ(IconOf(blank), &assets.GetFileIcon());
}

}  // namespace
