#pragma once
#include <memory>

#include "assets/Asset.h"
#include "math/Colour.h"

namespace VorrelEngine {

class AssetKindRegistry;
class Shader;
class Texture;

// An asset bundling a shader with up to three textures, a colour and a shininess. The texture
// slots are tied to fixed units: the first ("Diffuse") to "material.textureDiffuse" on unit 0,
// the second ("Specular" in files) to "material.textureEmissive" on unit 1, the third
// ("Normal") to "material.textureNormal" on unit 2: what files call specular, shaders read as
// the emissive map. Loaded from "Material" JSON files.
class Material : public Asset {
public:
  Material();
  // The shader must be present; its samplers are pointed at their units.
  Material(std::shared_ptr<Shader> shader, std::shared_ptr<Texture> diffuse, std::shared_ptr<Texture> specular,
           std::shared_ptr<Texture> normal, float shininess);
  ~Material() override;

  // Stores the shader and, when there is one, points its three samplers at units 0, 1 and 2.
  void SetShader(std::shared_ptr<Shader> value);
  std::shared_ptr<Shader> GetShader() const;
  std::shared_ptr<Texture> GetDiffuse() const;
  std::shared_ptr<Texture> GetSpecular() const;
  std::shared_ptr<Texture> GetNormal() const;
  void SetDiffuse(std::shared_ptr<Texture> value);
  void SetSpecular(std::shared_ptr<Texture> value);
  void SetNormal(std::shared_ptr<Texture> value);
  // The first slot itself: the material's icon in the folder tree.
  std::shared_ptr<Texture>& DiffuseSlot();

  // "Type" "Material", "Name", "Shader", "Diffuse", "Specular", "Normal" (asset names, "" for
  // an empty slot), "Colour", "Shininess".
  bool Serialize(Json::Writer& writer) override;
  // One key per call. Names no asset has leave that slot empty; an unknown key fails the file.
  bool Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) override;

  // "Material" JSON files, and saving and deleting materials (post-processors too).
  static void RegisterAssetKinds(AssetKindRegistry& registry);

  Colour colour;
  float shininess = 0.0f;

protected:
  bool WriteMaterialKeys(Json::Writer& writer, const char* type);

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace VorrelEngine
