/*
 * Reads and writes a material that takes a rendered picture as input. Both the constructor and
 * Deserialize fetch a shader by name from the asset manager and point its "screen" sampler at unit
 * 0. Deserialize loops over the object's keys, and each branch consumes its own value, so the next
 * turn starts at a key or at the object's end.
 */
#include "graphics/PostProcessor.h"

#include "assets/AssetManager.h"
#include "graphics/Shader.h"
#include "graphics/ShaderUniforms.h"
#include "graphics/Texture.h"
#include "utilities/JsonTokenHandler.h"

namespace VorrelEngine {

namespace {

void PointScreenSampler(Shader& shader) {
  // A shader that did not build is skipped, as Use returns false for it. Otherwise its program is
  // left current.
  if (shader.Use()) Uniforms::SetInt(shader.GetProgramId(), "screen", 0);
}

}  // namespace

PostProcessor::PostProcessor(const char* shaderName) {
  std::shared_ptr<Shader> shader = AssetManager::GetAssetManager()->GetShader(shaderName ? shaderName : "");
  if (shader) PointScreenSampler(*shader);
  SetShader(shader);
}

PostProcessor::~PostProcessor() = default;

bool PostProcessor::Serialize(Json::Writer& writer) {
  bool written = WriteMaterialKeys(writer, "Post Processor");
  // The earlier result is tested last, so the sorting order is still attempted after the material
  // keys failed.
  written = Json::WriteKey(writer, "Sorting Order") && writer.Int(sortingOrder) && written;
  return written;
}

bool PostProcessor::Deserialize(Json::Reader& reader, Json::ReadStream& stream, JsonTokenHandler& handler) {
  AssetManager& assets = *AssetManager::GetAssetManager();
  for (;;) {
    if (!Json::Step(reader, stream, handler)) return false;
    if (handler.IsType("EndObject")) return true;
    if (!handler.IsType("Key")) return false;
    if (handler.IsKey("Name")) {
      Json::ReadAsString(reader, stream, handler, name);
    } else if (handler.IsKey("Shader")) {
      Json::Step(reader, stream, handler);
      std::shared_ptr<Shader> shader = assets.GetShader(handler.text);
      SetShader(shader);
      if (shader) PointScreenSampler(*shader);
    } else if (handler.IsKey("Diffuse") || handler.IsKey("Specular") || handler.IsKey("Normal")) {
      // Which map is meant must be noted before the step, because the step replaces the key in the
      // handler with the texture's name.
      const bool diffuse = handler.IsKey("Diffuse");
      const bool specular = handler.IsKey("Specular");
      Json::Step(reader, stream, handler);
      std::shared_ptr<Texture> texture = assets.GetTexture(handler.text);
      if (diffuse) {
        SetDiffuse(texture);
      } else if (specular) {
        SetSpecular(texture);
      } else {
        SetNormal(texture);
      }
    } else if (handler.IsKey("Colour")) {
      colour.Deserialize(reader, stream, handler);
    } else if (handler.IsKey("Shininess")) {
      if (!Json::ReadAsFloat(reader, stream, handler, shininess)) return false;
    } else if (handler.IsKey("Sorting Order")) {
      int order = 0;
      // A failed read returns before the member is touched, so the old order stays.
      if (!Json::ReadAsInt(reader, stream, handler, order)) return false;
      sortingOrder = order;
    }
    // Any other key is left unread: the next step meets its value, which is no key.
  }
}

}  // namespace VorrelEngine
