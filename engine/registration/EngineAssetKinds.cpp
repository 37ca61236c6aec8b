#include "assets/EngineAssetKinds.h"

#include "assets/AssetKindRegistry.h"
#include "audio/AudioClip.h"
#include "graphics/animation/Animation.h"
#include "graphics/text/Font.h"
#include "graphics/Material.h"
#include "graphics/Shader.h"
#include "graphics/Sprite.h"
#include "graphics/Texture.h"
#include "scene/Prefab.h"
#include "scene/Scene.h"
#include "scripting/LuaScript.h"
#include "transform/Transform.h"

namespace VorrelEngine {

// Textures, shaders, materials, sprites, animations, fonts, audio clips, scenes and prefabs add
// their own registration calls here (and the transform hierarchy its parent relinker).
void RegisterEngineAssetKinds(AssetKindRegistry& registry) {
  Texture::RegisterAssetKinds(registry);
  Shader::RegisterAssetKinds(registry);
  Material::RegisterAssetKinds(registry);
  Sprite::RegisterAssetKinds(registry);
  Animation::RegisterAssetKinds(registry);
  Font::RegisterAssetKinds(registry);
  AudioClip::RegisterAssetKinds(registry);
  LuaScript::RegisterAssetKinds(registry);
  Scene::RegisterAssetKinds(registry);
  Prefab::RegisterAssetKinds(registry);
  registry.RegisterTransformRelinker(&Transform::LinkParentsById);
}

}  // namespace VorrelEngine
