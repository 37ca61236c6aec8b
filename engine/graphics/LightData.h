#pragma once
#include <cstddef>
#include <cstdint>

namespace VorrelEngine {

class Colour;
struct Vector2;

constexpr std::size_t MaxLights = 8;

// One entry of the "Lighting" uniform block, laid out as a std140 array of structures so the
// records upload as they are. Every shader that declares the block must match it.
struct LightData {
  float diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float position[3] = {};
  float padding0 = 0.0f;
  float direction[3] = {};
  float radius = 0.0f;
  float intensity = 0.0f;
  float cutOff = 0.0f;
  float cutOffOuter = 0.0f;
  std::int32_t type = 0;
  std::int32_t active = 0;
  std::int32_t padding1[3] = {};

  // The values of a slot that holds no live light; the type stays what it was.
  void SetEmpty();
  // A live light: its colours, its object's position and up vector (each with 1 in z), its
  // radius, intensity, cut-offs and type, and active 1. Padding stays as it was.
  void SetLive(const Colour& diffuseColour, const Colour& specularColour, const Vector2& worldPosition,
               const Vector2& up, float lightRadius, float lightIntensity, float lightCutOff, float lightCutOffOuter,
               std::int32_t lightType);
};

static_assert(sizeof(LightData) == 96, "a lighting-block entry is 96 bytes");
static_assert(offsetof(LightData, specular) == 16, "lighting-block layout");
static_assert(offsetof(LightData, position) == 32, "lighting-block layout");
static_assert(offsetof(LightData, direction) == 48, "lighting-block layout");
static_assert(offsetof(LightData, radius) == 60, "lighting-block layout");
static_assert(offsetof(LightData, intensity) == 64, "lighting-block layout");
static_assert(offsetof(LightData, cutOff) == 68, "lighting-block layout");
static_assert(offsetof(LightData, cutOffOuter) == 72, "lighting-block layout");
static_assert(offsetof(LightData, type) == 76, "lighting-block layout");
static_assert(offsetof(LightData, active) == 80, "lighting-block layout");

// Bytes of the two shared uniform blocks.
constexpr std::size_t CameraBlockSize = 128;  // projection, then view: two column-major mat4
constexpr std::size_t LightingBlockSize = MaxLights * sizeof(LightData);
static_assert(LightingBlockSize == 768, "the lighting block holds eight entries");

}  // namespace VorrelEngine
