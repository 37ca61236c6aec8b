/*
 * Writes single uniform values, by name, into the shader program in use. A setter resolves the
 * name to a location and then issues one glUniform call, or none when the location is -1. The two
 * families differ only in how the location is found: one asks GL with a program id, the other asks
 * the Shader object. The overloads taking a Vector2 pass its components on to the two-float
 * version.
 */
#include "graphics/ShaderUniforms.h"

#include <GL/glew.h>

#include "graphics/Shader.h"
#include "math/Colour.h"
#include "math/Vector2.h"

namespace VorrelEngine::Uniforms {

void SetInt(std::uint32_t program, const char* name, int value) {
  // The lookup works on the program given, but glUniform1i writes to whichever program is in use,
  // so the caller must have made this one current or the value lands in another.
  const GLint location = glGetUniformLocation(program, name);
  if (location != -1) glUniform1i(location, value);
}

void SetFloat(std::uint32_t program, const char* name, float value) {
  const GLint location = glGetUniformLocation(program, name);
  if (location != -1) glUniform1f(location, value);
}

void SetVec2(std::uint32_t program, const char* name, float x, float y) {
  const GLint location = glGetUniformLocation(program, name);
  if (location != -1) glUniform2f(location, x, y);
}

void SetVec2(std::uint32_t program, const char* name, const Vector2& value) { SetVec2(program, name, value.x, value.y); }

void SetVec4(std::uint32_t program, const char* name, const Colour& value) {
  const GLint location = glGetUniformLocation(program, name);
  if (location != -1) glUniform4f(location, value.r, value.g, value.b, value.a);
}

void SetMat4(std::uint32_t program, const char* name, const float* columns) {
  const GLint location = glGetUniformLocation(program, name);
  // With columns first, a translation along x and y sits in columns[12] and columns[13].
  if (location != -1) glUniformMatrix4fv(location, 1, GL_FALSE, columns);
}

void SetInt(Shader& shader, const char* name, int value) {
  const GLint location = shader.UniformLocation(name);
  if (location != -1) glUniform1i(location, value);
}

void SetFloat(Shader& shader, const char* name, float value) {
  const GLint location = shader.UniformLocation(name);
  if (location != -1) glUniform1f(location, value);
}

void SetVec2(Shader& shader, const char* name, float x, float y) {
  const GLint location = shader.UniformLocation(name);
  if (location != -1) glUniform2f(location, x, y);
}

void SetVec2(Shader& shader, const char* name, const Vector2& value) { SetVec2(shader, name, value.x, value.y); }

void SetVec4(Shader& shader, const char* name, const Colour& value) {
  const GLint location = shader.UniformLocation(name);
  if (location != -1) glUniform4f(location, value.r, value.g, value.b, value.a);
}

void SetMat4(Shader& shader, const char* name, const float* columns) {
  const GLint location = shader.UniformLocation(name);
  if (location != -1) glUniformMatrix4fv(location, 1, GL_FALSE, columns);
}

}  // namespace VorrelEngine::Uniforms
