#pragma once

namespace VorrelEngine {

class AssetKindRegistry;

// Registers every asset kind the engine has; each subsystem adds its kinds here as it lands.
void RegisterEngineAssetKinds(AssetKindRegistry& registry);

}  // namespace VorrelEngine
