/*
 * Checks an image's defaults, JSON round trip, cloning and registration with the shared UI
 * manager. Written and Read drive Serialize and Deserialize through a complete JSON object. The
 * registration tests note the list sizes first and expect attaching to add one entry and detaching
 * to restore the old size. Both steps also set the static UIManager::layoutDirty, which is cleared
 * in between and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "object/ObjectFixture.h"
#include "support/JsonTestSupport.h"
#include "ui/Image.h"
#include "ui/UIManager.h"

using namespace VorrelEngine;

namespace {

// Images on objects of their own; the UI manager's lists are left as they were found.
class ImageTest : public ObjectTests::ObjectFixture {
protected:
  void TearDown() override {
    ObjectFixture::TearDown();
    UIManager::layoutDirty = false;
  }

  static std::string Written(Image& image) {
    return TestSupport::WriteJson([&](Json::Writer& writer) {
      writer.StartObject();
      image.Serialize(writer);
      writer.EndObject();
    });
  }

  // Reads every key of `json` into `image`; false when a key is declined.
  static bool Read(Image& image, const std::string& json) {
    // The first Step takes the opening brace, then each Step yields a key whose value Deserialize
    // has to consume. Input without a closing brace also returns false.
    TestSupport::JsonInput input(json);
    if (!input.Step()) return false;
    while (input.Step()) {
      if (input.Handler().IsType("EndObject")) return true;
      if (!image.Deserialize(input.Reader(), input.Stream(), input.Handler())) return false;
    }
    return false;
  }

  std::shared_ptr<UIManager> ui = UIManager::GetUIManager();
};

TEST_F(ImageTest, ADefaultImageIsTenByTenAndWhiteAndSurvivesWritingAndReading) {
  const Image image;
  EXPECT_EQ(image.GetName(), "Image");
  EXPECT_EQ(image.uiType, UIElementType::Image);
  EXPECT_EQ(image.imageSize, Vector2(10.0f, 10.0f));
  EXPECT_EQ(image.fill, Colour(1.0f, 1.0f, 1.0f, 1.0f));

  Image written;
  written.imageSize = Vector2(32.0f, 8.5f);
  // These fractions are exact in binary, so they can be compared for equality after the trip
  // through text.
  written.fill = Colour(0.25f, 0.5f, 0.75f, 0.0f);
  const std::string text = Written(written);
  // A missing key has position npos, the largest value, and so fails as the left-hand side. A
  // missing "Fill" would show in the fill comparison after reading, because the written colour is
  // not the default white.
  EXPECT_LT(text.find("\"Hide Flags\""), text.find("\"Image Size\"")) << text;
  EXPECT_LT(text.find("\"Image Size\""), text.find("\"Fill\"")) << text;

  Image read;
  ASSERT_TRUE(Read(read, text));
  EXPECT_EQ(read.imageSize, written.imageSize);
  EXPECT_EQ(read.fill, written.fill);
}

TEST_F(ImageTest, ALaterKeyWinsAndAnUnknownKeyIsSkippedWithALogLine) {
  Image image;
  // The unknown key stands between the two sizes, so reaching (3, 4) also proves that its value
  // was consumed and reading went on at the next key.
  ASSERT_TRUE(Read(image, R"({"Image Size": [{"x": 1.0, "y": 2.0}], "Colour": 5,
                              "Image Size": [{"x": 3.0, "y": 4.0}]})"));
  EXPECT_EQ(image.imageSize, Vector2(3.0f, 4.0f));
  EXPECT_EQ(LastLog(), "[SYSTEM_DEBUG] Deserialization Error: Colour is skipped.");
}

TEST_F(ImageTest, ACloneIsANewImageWithTheSameValues) {
  Image image;
  image.imageSize = Vector2(4.0f, 2.0f);
  image.fill = Colour(0.0f, 1.0f, 0.0f, 0.5f);
  image.SetName("Portrait");
  const auto copy = std::dynamic_pointer_cast<Image>(image.Clone());
  ASSERT_NE(copy, nullptr);
  // The name is the exception among the copied values: the clone has the default name, not
  // "Portrait".
  EXPECT_EQ(copy->GetName(), "Image");
  EXPECT_EQ(copy->imageSize, image.imageSize);
  EXPECT_EQ(copy->fill, image.fill);
  EXPECT_NE(copy->GetObjectID(), image.GetObjectID());
}

TEST_F(ImageTest, AttachingRegistersAndLogsAndDetachingUnregisters) {
  const std::size_t elements = ui->GetElements().size();
  const std::size_t images = ui->GetImages().size();
  auto object = MakeObject("Portrait");
  const auto added = object->AddComponent(std::string("Image"));
  const auto image = std::dynamic_pointer_cast<Image>(added);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(LastLog(), "[SYSTEM_DEBUG] Added Image");
  ASSERT_EQ(ui->GetImages().size(), images + 1);
  EXPECT_EQ(ui->GetImages().back(), image);
  EXPECT_EQ(ui->GetElements().size(), elements + 1);
  EXPECT_EQ(object->GetComponent<Image>(), image);
  EXPECT_TRUE(UIManager::layoutDirty);

  // Attaching has set the flag, so it is cleared here to let the check below prove that detaching
  // sets it too.
  UIManager::layoutDirty = false;
  object->RemoveComponent("Image");
  EXPECT_EQ(ui->GetImages().size(), images);
  EXPECT_EQ(ui->GetElements().size(), elements);
  EXPECT_TRUE(UIManager::layoutDirty);
  EXPECT_EQ(object->GetComponent<Image>(), nullptr);
}

TEST_F(ImageTest, AnImageNoSharedPointerOwnsCannotRegister) {
  const std::size_t images = ui->GetImages().size();
  // The manager's lists hold shared pointers, and an image on the stack has none to give. Both
  // calls must then leave the list as it is.
  Image image;
  image.OnAttach(nullptr);
  EXPECT_EQ(ui->GetImages().size(), images);
  image.OnDetach(nullptr);
  EXPECT_EQ(ui->GetImages().size(), images);
}

}  // namespace
