#include "game/ParallaxBackground.h"

ParallaxBackground::ParallaxBackground() : PlaceholderComponent(TypeName) {}

ParallaxBackground::~ParallaxBackground() = default;
