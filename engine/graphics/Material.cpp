/*
 * Holds a material's shader and textures, and saves and loads them as asset names in JSON. Whether
 * a shader comes from the constructor, the setter or a file, it passes through SetShader, which
 * ties its samplers to fixed texture units. Loading takes one key per call and asks the asset
 * manager for the asset of each name. The registration at the end hooks materials into the asset
 * kinds.
 */
#include "graphics/Material.h"

#include "assets/AssetKindHelpers.h"
#include "assets/AssetManager.h"
#include "graphics/Shader.h"
#include "graphics/ShaderUniforms.h"
#include "graphics/Texture.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

// Any of the four may be empty. They are shared pointers, so several materials can use the same
// shader or texture.
struct Material::Impl {
  std::shared_ptr<Shader> shader;
  std::shared_ptr<Texture> diffuse;
  std::shared_ptr<Texture> specular;
  std::shared_ptr<Texture> normal;
};

namespace {

// Sampler units are stored in the shader program, not in the material, so all materials sharing a
// shader rely on these same three numbers. When Use fails, the samplers stay as they were.
void PointSamplers(Shader& shader) {
  if (!shader.Use()) return;
  const std::uint32_t program = shader.GetProgramId();
  Uniforms::SetInt(program, "material.textureDiffuse", 0);
  Uniforms::SetInt(program, "material.textureEmissive", 1);
  Uniforms::SetInt(program, "material.textureNormal", 2);
}

std::string NameOf(const std::shared_ptr<Texture>& texture) { return texture ? texture->name : ""; }

bool ReadTexture(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler,
                 std::shared_ptr<Texture>& slot) {
  std::string textureName;
  // The slot changes only after the name has been read, so a failed read keeps the old texture.
  if (!Json::ReadAsString(reader, stream, handler, textureName)) return false;
  slot = AssetManager::GetAssetManager()->GetTexture(textureName);
  return true;
}

}  // namespace

Material::Material() : impl(std::make_unique<Impl>()) {}

Material::Material(std::shared_ptr<Shader> shader, std::shared_ptr<Texture> diffuse, std::shared_ptr<Texture> specular,
                   std::shared_ptr<Texture> normal, float shininessValue)
    : shininess(shininessValue), impl(std::make_unique<Impl>()) {
  impl->diffuse = std::move(diffuse);
  impl->specular = std::move(specular);
  impl->normal = std::move(normal);
  SetShader(std::move(shader));
}

// Defaulted here rather than in the header, because the unique_ptr can delete Impl only where the
// type is complete.
Material::~Material() = default;

void Material::SetShader(std::shared_ptr<Shader> value) {
  impl->shader = std::move(value);
  // A null shader just empties the slot. Otherwise Use is called on the new shader, and nothing
  // here goes back to the one used before.
  if (impl->shader) PointSamplers(*impl->shader);
}

std::shared_ptr<Shader> Material::GetShader() const { return impl->shader; }
std::shared_ptr<Texture> Material::GetDiffuse() const { return impl->diffuse; }
std::shared_ptr<Texture> Material::GetSpecular() const { return impl->specular; }
std::shared_ptr<Texture> Material::GetNormal() const { return impl->normal; }
void Material::SetDiffuse(std::shared_ptr<Texture> value) { impl->diffuse = std::move(value); }
void Material::SetSpecular(std::shared_ptr<Texture> value) { impl->specular = std::move(value); }
void Material::SetNormal(std::shared_ptr<Texture> value) { impl->normal = std::move(value); }
// The reference points into this material: assigning through it replaces the diffuse texture, and
// it must not outlive the material.
std::shared_ptr<Texture>& Material::DiffuseSlot() { return impl->diffuse; }

// Each write stands to the left of "&& written", so one failure does not stop the later keys from
// being tried. If "Name" fails, "Shader" is still written, yet the result stays false to the end.
// Within a pair, a key that fails skips its value.
bool Material::WriteMaterialKeys(Json::Writer& writer, const char* type) {
  bool written = Json::WriteKey(writer, "Type") && Json::WriteString(writer, type);
  written = Json::WriteKey(writer, "Name") && Json::WriteString(writer, name) && written;
  written = Json::WriteKey(writer, "Shader") && Json::WriteString(writer, impl->shader ? impl->shader->name : "") &&
            written;
  written = Json::WriteKey(writer, "Diffuse") && Json::WriteString(writer, NameOf(impl->diffuse)) && written;
  written = Json::WriteKey(writer, "Specular") && Json::WriteString(writer, NameOf(impl->specular)) && written;
  written = Json::WriteKey(writer, "Normal") && Json::WriteString(writer, NameOf(impl->normal)) && written;
  written = Json::WriteKey(writer, "Colour") && colour.Serialize(writer) && written;
  written = Json::WriteKey(writer, "Shininess") && Json::WriteFloat(writer, shininess) && written;
  return written;
}

bool Material::Serialize(Json::Writer& writer) { return WriteMaterialKeys(writer, "Material"); }

bool Material::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  if (!handler.IsType("Key")) return false;
  if (handler.IsKey("Type")) {
    // The value is stepped over without being compared with "Material".
    Json::Step(reader, stream, handler);
    return true;
  }
  if (handler.IsKey("Name")) return Json::ReadAsString(reader, stream, handler, name);
  if (handler.IsKey("Shader")) {
    std::string shaderName;
    if (!Json::ReadAsString(reader, stream, handler, shaderName)) return false;
    // Going through SetShader rather than filling the slot directly is what gives a loaded shader
    // its sampler units.
    SetShader(AssetManager::GetAssetManager()->GetShader(shaderName));
    return true;
  }
  if (handler.IsKey("Diffuse")) return ReadTexture(reader, stream, handler, impl->diffuse);
  if (handler.IsKey("Specular")) return ReadTexture(reader, stream, handler, impl->specular);
  if (handler.IsKey("Normal")) return ReadTexture(reader, stream, handler, impl->normal);
  if (handler.IsKey("Colour")) return colour.Deserialize(reader, stream, handler);
  if (handler.IsKey("Shininess")) return Json::ReadAsFloat(reader, stream, handler, shininess);
  return false;
}

void Material::RegisterAssetKinds(AssetKindRegistry& registry) {
  const AssetKinds::IconOf<Material> icon = [](AssetManager&, Material& material) -> TextureSlot* {
    // Hands out the address of the slot itself, not of a copy, so the pointer is good only while
    // the material lives. A material without a diffuse texture gives null.
    return material.DiffuseSlot() ? &material.DiffuseSlot() : nullptr;
  };
  registry.RegisterJsonKind("Material", AssetKinds::JsonKind<Material>(0, "Material", &AssetManager::GetMaterials,
                                                                       [] { return std::make_shared<Material>(); },
                                                                       icon));
  // Saved materials show the generic file icon until they are loaded from disk again.
  registry.RegisterStoredKind(StoredAssetKind::Material, AssetKinds::SavedAndDeletedKind<Material>(
                                                             &AssetManager::GetMaterials));
}

}  // namespace VorrelEngine
