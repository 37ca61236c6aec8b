/*
 * Operates the material window by clicking its buttons and popups, then checks its fields, the
 * preview's draw commands and the saved JSON. Every test starts from a folder with the shipped
 * shaders and textures and one material, Stone.json, scanned before the window is added. Controls
 * are found through ImGui's window names and ids, so a window or popup has to be drawn before a
 * helper can look it up. New materials begin with a shader choice, existing ones with a switch to
 * edit mode, and saving empties the choice again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MaterialWindow.h"
#include "WindowTestBed.h"
#include "graphics/Material.h"
#include "graphics/Shader.h"
#include "graphics/Texture.h"
#include "utilities/JsonFileReader.h"

namespace EditorTests {
namespace {

using namespace VorrelEngine;
using VorrelEditor::MaterialWindow;

// The top-level keys of a JSON file, in order.
std::vector<std::string> Keys(const std::filesystem::path& path) {
  // Depth counts open objects and arrays together. The root object is depth 1, while the r, g, b
  // and a inside Colour sit at depth 3 (root, array, object) and are left out.
  std::vector<std::string> keys;
  JsonFileReader file(path);
  int depth = 0;
  while (file.Step() && !file.IsComplete()) {
    JsonTokenHandler& handler = file.GetHandler();
    if (handler.IsType("StartObject") || handler.IsType("StartArray")) ++depth;
    else if (handler.IsType("EndObject") || handler.IsType("EndArray")) --depth;
    else if (handler.IsType("Key") && depth == 1) keys.push_back(handler.text);
  }
  return keys;
}

class MaterialWindowTest : public WindowTestBed {
protected:
  void SetUp() override {
    WindowTestBed::SetUp();
    CopyShipped("Shaders");
    CopyShipped("Textures");
    dir.Write("Resources/Materials/Stone.json",
              R"({"Type": "Material", "Name": "Stone.json", "Shader": "Font.shader", "Diffuse": "Ship.png",)"
              R"( "Specular": "", "Normal": "", "Colour": [{"r": 1.0, "g": 0.5, "b": 0.25, "a": 1.0}],)"
              R"( "Shininess": 2.0})");
    // Has to follow the writes and copies above, so that the assets are known when the window
    // offers them.
    Scan();
    window = Add<MaterialWindow>("Material Window", 0.4f, 0.3f, 0.1f, 0.1f, 3);
    Frames(2);
  }

  ImGuiWindow* Settings() { return Find("Material Window/Material Settings"); }
  ImGuiWindow* Preview() { return Find("Material Window/Material Preview"); }
  void PickShader(const char* name) {
    // The first click opens the popup that the second one looks up, so their order matters.
    Click(Settings(), "Select Shader");
    Click(FindPopup(Settings(), "Shader Selection"), name);
  }
  // A texture picker's list, in the id scope of its label.
  void PickTexture(const char* picker, const char* texture) {
    ImGuiWindow* settings = Settings();
    // Repeats ImGui's own id hashing: the picker's label is hashed with the settings window's id
    // as seed, and the button and popup ids are in turn seeded with the result.
    const ImGuiID scope = ImHashStr(picker, 0, settings->ID);
    // The picker's first letter selects the field, and a label that starts with neither D nor S is
    // taken for the normal map. The field matters because the button is labelled with the current
    // texture's name, which decides its id.
    const std::shared_ptr<Texture>& shown = picker[0] == 'D'   ? window->GetFields().diffuseMap
                                            : picker[0] == 'S' ? window->GetFields().specularMap
                                                               : window->GetFields().normalMap;
    // Activation by id takes effect in a following frame, so one is drawn before the popup is
    // looked up.
    ImGui::ActivateItem(ImHashStr(shown ? shown->name.c_str() : "None##Textures", 0, scope));
    Frame();
    char popupName[20];
    // ImGui names a popup's window after its id in eight hex digits; with the prefix and the
    // terminator that makes 17 characters, which fit in the 20.
    ImFormatString(popupName, sizeof popupName, "##Popup_%08x", ImHashStr("Textures", 0, scope));
    ImGuiWindow* popup = ImGui::FindWindowByName(popupName);
    ASSERT_NE(popup, nullptr) << picker;
    Click(popup, texture);
  }
  bool PreviewShows(const std::shared_ptr<Texture>& texture) {
    for (const ImDrawCmd& command : Preview()->DrawList->CmdBuffer) {
      // A command that names the texture but has no elements draws nothing, so it doesn't count.
      // The list belongs to the last drawn frame, so callers draw one after changing a field.
      if (command.TextureId == VorrelEditor::ToTextureId(texture->GetId()) && command.ElemCount > 0) return true;
    }
    return false;
  }

  std::shared_ptr<MaterialWindow> window;
};

TEST_F(MaterialWindowTest, TheFirstShaderStartsANewMaterialAndALaterOneKeepsTheEditedFields) {
  EXPECT_TRUE(Contains(Frame(), "None Selected"));
  PickShader("Font.shader");
  // A reference to the window's own fields, so the checks after later clicks see the current
  // values.
  MaterialWindow::Fields& fields = window->GetFields();
  EXPECT_EQ(fields.shader, AssetManager::GetAssetManager()->GetShader("Font.shader"));
  EXPECT_EQ(fields.materialName, "NewMaterial");
  EXPECT_EQ(fields.materialPath, "Resources/Materials/");
  // Values that differ from a fresh material's, so that the second shader choice would show if it
  // started over.
  fields.materialName = "Glass";
  fields.shininess = 4.0f;
  PickShader("Grid.shader");
  EXPECT_EQ(fields.shader, AssetManager::GetAssetManager()->GetShader("Grid.shader"));
  EXPECT_EQ(fields.materialName, "Glass");
  EXPECT_EQ(fields.shininess, 4.0f);
}

TEST_F(MaterialWindowTest, SavingWritesTheMaterialAndTheNextShaderStartsFresh) {
  PickShader("Font.shader");
  PickTexture("Diffuse", "Ship.png");
  MaterialWindow::Fields& fields = window->GetFields();
  fields.colour = Colour(0.5f, 0.5f, 0.5f, 1.0f);
  fields.shininess = 8.0f;
  Frame();
  EXPECT_TRUE(PreviewShows(fields.diffuseMap));
  Click(Settings(), "Save Material");
  const auto file = dir.Path() / "Resources/Materials/NewMaterial.json";
  // Compares order as well as content. The extra parentheses keep the macro from splitting the
  // braced list at its commas.
  EXPECT_EQ(Keys(file), (std::vector<std::string>{"Type", "Name", "Shader", "Diffuse", "Specular", "Normal",
                                                   "Colour", "Shininess"}));
  const auto& materials = AssetManager::GetAssetManager()->GetMaterials();
  // The asset key carries the .json ending, which the name field leaves out.
  ASSERT_EQ(materials.count("NewMaterial.json"), 1u);
  EXPECT_EQ(materials.at("NewMaterial.json")->GetDiffuse(), AssetManager::GetAssetManager()->GetTexture("Ship.png"));
  EXPECT_EQ(fields.shader, nullptr);
  EXPECT_TRUE(Contains(Frame(), "None Selected"));

  PickShader("Grid.shader");
  // The colour was 0.5 and the shininess 8 before saving, so these values show that the new
  // material took nothing over from the saved one.
  EXPECT_EQ(fields.diffuseMap, nullptr);
  EXPECT_EQ(fields.colour.r, 1.0f);
  EXPECT_EQ(fields.shininess, 0.0f);
  EXPECT_EQ(fields.materialName, "NewMaterial");
  Frame();
  EXPECT_FALSE(PreviewShows(AssetManager::GetAssetManager()->GetTexture("Ship.png"))) << "no diffuse map, no preview";
}

// The three pickers share a popup id and an empty button's label; each in its own id scope they
// stay apart.
TEST_F(MaterialWindowTest, EachTexturePickerChoosesItsOwnMap) {
  PickShader("Font.shader");
  // Three different textures, so a choice that landed in another picker's map would be noticed.
  PickTexture("Specular", "File.dds");
  PickTexture("Normal", "Box.dds");
  PickTexture("Diffuse", "Ship.png");
  const MaterialWindow::Fields& fields = window->GetFields();
  std::shared_ptr<AssetManager> assets = AssetManager::GetAssetManager();
  EXPECT_EQ(fields.diffuseMap, assets->GetTexture("Ship.png"));
  EXPECT_EQ(fields.specularMap, assets->GetTexture("File.dds"));
  EXPECT_EQ(fields.normalMap, assets->GetTexture("Box.dds"));
}

TEST_F(MaterialWindowTest, SwitchingModesEmptiesTheChoicesButNotTheTypedFields) {
  PickShader("Font.shader");
  PickTexture("Diffuse", "Ship.png");
  MaterialWindow::Fields& fields = window->GetFields();
  fields.materialName = "Kept";
  fields.shininess = 3.0f;
  Click(Settings(), "Edit Material");
  EXPECT_EQ(fields.mode, MaterialWindow::EditMode);
  EXPECT_EQ(fields.shader, nullptr);
  EXPECT_EQ(fields.diffuseMap, nullptr);
  EXPECT_EQ(fields.material, nullptr);
  EXPECT_EQ(fields.materialName, "Kept");
  EXPECT_EQ(fields.shininess, 3.0f);
  Click(Settings(), "Edit Material");
  EXPECT_EQ(fields.mode, MaterialWindow::EditMode) << "the selected mode again changes nothing";
}

TEST_F(MaterialWindowTest, ALoadedMaterialShowsItsNameWithoutJsonAndIsSavedOverItsOwnFile) {
  Click(Settings(), "Edit Material");
  Click(Settings(), "Select Material");
  Click(FindPopup(Settings(), "Material Selection"), "Stone.json");
  MaterialWindow::Fields& fields = window->GetFields();
  EXPECT_EQ(fields.materialName, "Stone");
  EXPECT_EQ(fields.materialPath, "Resources/Materials/");
  // This value and the colour below are those written to Stone.json in SetUp.
  EXPECT_EQ(fields.shininess, 2.0f);
  EXPECT_EQ(fields.colour.g, 0.5f);
  fields.shininess = 6.5f;
  Frame();
  Click(Settings(), "Save Material");
  EXPECT_EQ(fields.material, nullptr);

  // Scans the folder again after the save. Had the save gone to a file of another name, there
  // would now be two materials.
  Scan();
  const auto& materials = AssetManager::GetAssetManager()->GetMaterials();
  ASSERT_EQ(materials.size(), 1u) << "the same file, replaced";
  EXPECT_EQ(materials.at("Stone.json")->shininess, 6.5f);
  EXPECT_EQ(materials.at("Stone.json")->GetShader(), AssetManager::GetAssetManager()->GetShader("Font.shader"));
}

}  // namespace
}  // namespace EditorTests
