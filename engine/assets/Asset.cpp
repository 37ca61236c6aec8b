/*
 * Defaults for an asset without keys of its own: both report success and touch neither writer nor
 * reader.
 */
#include "assets/Asset.h"

namespace VorrelEngine {

Asset::~Asset() = default;

bool Asset::Serialize(Json::Writer&) { return true; }

bool Asset::Deserialize(Json::Reader&, Json::ReadStream&, JsonTokenHandler&) { return true; }

}  // namespace VorrelEngine
