#include "game/WindZone.h"

WindZone::WindZone() : PlaceholderComponent(TypeName) {}

WindZone::~WindZone() = default;
