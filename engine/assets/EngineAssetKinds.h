#pragma once

namespace VorrelEngine {

class AssetKindRegistry;

// Registers every asset kind the engine has, in its passes' order. The list names every kind, so
// it sits above them all, in registration/EngineAssetKinds.cpp; each kind adds its call there.
void RegisterEngineAssetKinds(AssetKindRegistry& registry);

}  // namespace VorrelEngine
