#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "assets/Asset.h"
#include "graphics/GLResource.h"

namespace VorrelEngine {

class AssetKindRegistry;

// One OpenGL 2D texture made from an image file (DDS with DXT1, DXT3 or DXT5 blocks, uploaded
// as they are; PNG or JPG decoded to 8-bit pixels) or from raw RGBA pixels. A texture that
// failed to load still exists, with id 0 and not valid; binding it binds no texture.
class Texture : public Asset, public GLResource {
public:
  struct Data {
    std::uint32_t id = 0;
    float aspectRatio = 0.0f;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t channels = 0;  // decoded PNG and JPG only
    bool valid = false;
  };

  // Loads the file as DDS when `dds` is set, else through the image decoder. Never throws;
  // failures are logged.
  Texture(const std::string& path, bool dds);
  Texture(const char* path, bool dds);
  // From raw pixels; see CreateFromPixels.
  Texture(const unsigned char* rgba, int width, int height);
  ~Texture() override;

  // A texture of 8-bit RGBA pixels, rows from the first pixel on, sampled NEAREST, without
  // mipmaps. The object and its shared pointer are one allocation.
  static std::shared_ptr<Texture> CreateFromPixels(const unsigned char* rgba, int width, int height);

  // Reads a DDS file and uploads its levels into a new texture; writes its GL name and the size
  // of level 0. False, with a log line, for a file that cannot be used.
  static bool LoadDDS(const std::string& path, std::uint32_t& id, std::int32_t& width, std::int32_t& height);

  // Whether decoded images are turned upside down on load, so that their first row is the
  // bottom one as OpenGL expects. The graphics manager switches it on with the context.
  static void SetFlipImagesOnLoad(bool flip);

  std::uint32_t GetId() const { return data.id; }
  float GetAspectRatio() const { return data.aspectRatio; }
  std::int32_t GetWidth() const { return data.width; }
  std::int32_t GetHeight() const { return data.height; }
  std::int32_t GetChannels() const { return data.channels; }
  bool IsValid() const { return data.valid; }

  // PNG and JPG files become textures stored under their file names, DDS files too; each is its
  // own icon in the folder tree.
  static void RegisterAssetKinds(AssetKindRegistry& registry);

protected:
  void ReleaseGL() override;

private:
  void LoadImage(const std::string& path);

  Data data;
};

}  // namespace VorrelEngine
