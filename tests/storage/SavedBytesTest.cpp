#include <cstdlib>
#include <fstream>
#include <regex>

#include "StorageFixture.h"
#include "graphics/Camera.h"
#include "graphics/Light.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/particles/Emitter.h"

using namespace VorrelEngine;

namespace StorageTests {
namespace {

std::filesystem::path TestData(const std::string& relative) {
  const char* root = std::getenv("VORREL_TEST_DATA");
  return std::filesystem::path(root != nullptr ? root : "") / relative;
}

// Object ids and shown orders depend on what the process made before; the rest is fixed.
std::string WithoutIds(const std::string& text) {
  static const std::regex id("(\"(Transform ID|Parent ID|Shown Order)\": )[0-9]+");
  return std::regex_replace(text, id, "$1<id>");
}

// A parent and a child with every stored component, written as a scene writes them, byte for
// byte as the engine has always written them.
using SavedBytesTest = StorageFixture;

TEST_F(SavedBytesTest, ABodyOfEveryStoredComponentIsWrittenByteForByteAsBefore) {
  auto ship = manager->Instantiate("Ship");
  auto gun = manager->Instantiate("Gun");
  gun->GetTransform()->SetParent(ship->GetTransform(), true);
  gun->GetTransform()->SetPosition(Vector2(0.25f, -1.5f));
  for (const char* name : {"SpriteRenderer", "Emitter", "Camera", "Light"}) ship->AddComponent(std::string(name));
  ship->GetComponent<Light>()->radius = 2.5f;
  ship->GetComponent<Camera>()->sortingOrder = -3;
  gun->AddComponent(std::string("SpriteRenderer"));
  const std::string written = WithoutIds(BodyText(*ship) + BodyText(*gun));
  if (const char* dump = std::getenv("VORREL_DUMP_SAVED_BODY")) std::ofstream(dump, std::ios::binary) << written;
  EXPECT_EQ(written, TestSupport::ReadFile(TestData("storage/EveryComponentBody.json")));
}

}  // namespace
}  // namespace StorageTests
