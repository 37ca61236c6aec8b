#pragma once
#include <cstdint>

namespace VorrelEngine {

class Colour;
class Shader;
struct Vector2;

// Uniform setters for the program in use. Those given a program id look the name up at every
// call; those given a shader look it up once per name in its program (the shader keeps the
// locations). Both skip a name the program does not have, so a shader may leave out any
// uniform it does not use.
namespace Uniforms {

void SetInt(std::uint32_t program, const char* name, int value);
void SetFloat(std::uint32_t program, const char* name, float value);
void SetVec2(std::uint32_t program, const char* name, float x, float y);
void SetVec2(std::uint32_t program, const char* name, const Vector2& value);
void SetVec4(std::uint32_t program, const char* name, const Colour& value);
// Sixteen floats, column after column, not transposed.
void SetMat4(std::uint32_t program, const char* name, const float* columns);

void SetInt(Shader& shader, const char* name, int value);
void SetFloat(Shader& shader, const char* name, float value);
void SetVec2(Shader& shader, const char* name, float x, float y);
void SetVec2(Shader& shader, const char* name, const Vector2& value);
void SetVec4(Shader& shader, const char* name, const Colour& value);
void SetMat4(Shader& shader, const char* name, const float* columns);

}  // namespace Uniforms
}  // namespace VorrelEngine
