#pragma once
#include <cstdint>

namespace VorrelEngine {

class Colour;
struct Vector2;

// Uniform setters for the program in use. Each looks its name up at every call (locations are
// never cached) and skips a name the program does not have, so a shader may leave out any
// uniform it does not use.
namespace Uniforms {

void SetInt(std::uint32_t program, const char* name, int value);
void SetFloat(std::uint32_t program, const char* name, float value);
void SetVec2(std::uint32_t program, const char* name, float x, float y);
void SetVec2(std::uint32_t program, const char* name, const Vector2& value);
void SetVec4(std::uint32_t program, const char* name, const Colour& value);
// Sixteen floats, column after column, not transposed.
void SetMat4(std::uint32_t program, const char* name, const float* columns);

}  // namespace Uniforms
}  // namespace VorrelEngine
