#include "graphics/SpriteBatch.h"

#include <GL/glew.h>

#include <cstddef>

#include "graphics/Mesh.h"
#include "graphics/Renderable.h"
#include "graphics/Shader.h"

namespace VorrelEngine {

namespace {

bool anyLightActive = false;

bool SameKey(const SpriteBatch::Key& a, const SpriteBatch::Key& b) {
  return a.shader == b.shader && a.mesh == b.mesh && a.textures == b.textures &&
         a.multiplyFactor == b.multiplyFactor && a.additionFactor == b.additionFactor;
}

void PointStream(GLuint location, GLint components, std::size_t offset) {
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(SpriteBatch::Instance),
                        reinterpret_cast<const void*>(offset));
  glEnableVertexAttribArray(location);
  glVertexAttribDivisor(location, 1);
}

void PointMesh(GLuint buffer, GLuint location, GLint components) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, components * static_cast<GLsizei>(sizeof(float)),
                        nullptr);
  glEnableVertexAttribArray(location);
}

}  // namespace

SpriteBatch& SpriteBatch::Shared() {
  // Never destroyed: its GL names go with graphics shut-down, not with the process's statics.
  static SpriteBatch* batch = new SpriteBatch();
  return *batch;
}

SpriteBatch::~SpriteBatch() { ReleaseGL(); }

void SpriteBatch::SetAnyLightActive(bool active) { anyLightActive = active; }

void SpriteBatch::Add(const Key& next, const Instance& instance) {
  if (!instances.empty() && !SameKey(key, next)) Flush();
  if (instances.empty()) key = next;
  key.lastUnit = next.lastUnit;
  instances.push_back(instance);
}

void SpriteBatch::Flush() {
  if (instances.empty()) return;
  Shader& shader = *key.shader;
  // With lighting off or no light active the full build shows the sprite unlit anyway.
  const bool lightless = !LightingEnabled || !anyLightActive;
  const GLuint id = lightless && shader.GetLightlessProgramId() != 0 ? shader.GetLightlessProgramId()
                                                                     : shader.GetProgramId();
  if (program != id) {
    shader.Use(lightless);
    program = id;
  }
  if (!blendSet) {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    blendSet = true;
  }
  GLint location = shader.UniformLocation("ambient", lightless);
  if (location != -1) glUniform4f(location, AmbientColour.r, AmbientColour.g, AmbientColour.b, AmbientColour.a);
  location = shader.UniformLocation("flagLighting", lightless);
  if (location != -1) glUniform1i(location, LightingEnabled ? 1 : 0);
  location = shader.UniformLocation("multiplyFactor", lightless);
  if (location != -1) glUniform1i(location, key.multiplyFactor);
  location = shader.UniformLocation("additionFactor", lightless);
  if (location != -1) glUniform1i(location, key.additionFactor);
  RecordFactors();

  for (unsigned unit = 0; unit < 3; ++unit) BindTexture(unit, key.textures[unit]);
  const GLuint array = VertexArrayFor(key.mesh);
  if (vertexArray != array) {
    glBindVertexArray(array);
    vertexArray = array;
  }
  glBindBuffer(GL_ARRAY_BUFFER, streamBuffer);
  // A new store each time, so the draw never waits for the one before it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances.size()));
  // What follows finds the unit active that one draw per sprite would have left.
  ActivateUnit(key.lastUnit);
  instances.clear();
  key.shader.reset();
  key.mesh.reset();
}

void SpriteBatch::Forget() {
  Flush();
  program = vertexArray = Unknown;
  activeUnit = Unknown;
  textures.fill(Unknown);
  blendSet = false;
}

std::uint32_t SpriteBatch::BoundTexture(unsigned unit) {
  if (!instances.empty()) return key.textures[unit];
  if (textures[unit] != Unknown) return textures[unit];
  GLint previous = GL_TEXTURE0;
  GLint name = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &previous);
  glActiveTexture(GL_TEXTURE0 + unit);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
  glActiveTexture(static_cast<GLenum>(previous));
  return static_cast<std::uint32_t>(name);
}

std::pair<int, int> SpriteBatch::HeldFactors(const std::shared_ptr<Shader>& shader) {
  if (!instances.empty() && key.shader == shader) return {key.multiplyFactor, key.additionFactor};
  for (const HeldFactorsOf& held : heldFactors) {
    if (held.shader.lock() == shader) return held.factors;
  }
  // Never drawn through a batch: what its program holds.
  GLint factors[2] = {0, 0};
  const GLint multiply = shader->UniformLocation("multiplyFactor");
  const GLint addition = shader->UniformLocation("additionFactor");
  if (multiply != -1) glGetUniformiv(shader->GetProgramId(), multiply, &factors[0]);
  if (addition != -1) glGetUniformiv(shader->GetProgramId(), addition, &factors[1]);
  return {factors[0], factors[1]};
}

void SpriteBatch::RecordFactors() {
  const std::pair<int, int> factors{key.multiplyFactor, key.additionFactor};
  HeldFactorsOf* free = nullptr;
  for (HeldFactorsOf& held : heldFactors) {
    const std::shared_ptr<Shader> shader = held.shader.lock();
    if (shader == key.shader) {
      held.factors = factors;
      return;
    }
    if (!shader && !free) free = &held;
  }
  if (!free) free = &heldFactors.emplace_back();
  free->shader = key.shader;
  free->factors = factors;
}

std::uint32_t SpriteBatch::VertexArrayFor(const std::shared_ptr<Mesh>& mesh) {
  const GLuint meshArray = mesh->GetVertexArray();
  MeshArray* entry = nullptr;
  for (MeshArray& candidate : arrays) {
    const std::shared_ptr<Mesh> held = candidate.mesh.lock();
    if (held == mesh) {
      if (candidate.meshVertexArray == meshArray) return candidate.vertexArray;
      entry = &candidate;
      break;
    }
  }
  if (!entry) {
    // A slot whose mesh is gone is taken again.
    for (MeshArray& candidate : arrays) {
      if (candidate.mesh.expired()) {
        entry = &candidate;
        break;
      }
    }
    if (!entry) entry = &arrays.emplace_back();
  }
  if (entry->vertexArray != 0) glDeleteVertexArrays(1, &entry->vertexArray);
  if (streamBuffer == 0) glGenBuffers(1, &streamBuffer);
  entry->mesh = mesh;
  entry->meshVertexArray = meshArray;
  glGenVertexArrays(1, &entry->vertexArray);
  glBindVertexArray(entry->vertexArray);
  vertexArray = entry->vertexArray;
  const Mesh::Data& data = mesh->GetData();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, data.indexBuffer);
  PointMesh(data.positionBuffer, MeshPositionLocation, 3);
  PointMesh(data.uvBuffer, MeshTexCoordLocation, 2);
  PointMesh(data.tileSizeBuffer, MeshTileSizeLocation, 2);
  glBindBuffer(GL_ARRAY_BUFFER, streamBuffer);
  for (unsigned column = 0; column < 4; ++column) {
    PointStream(SpriteStreamModelLocation + column, 4, offsetof(Instance, placement) + column * 4 * sizeof(float));
  }
  PointStream(SpriteStreamCellLocation, 4, offsetof(Instance, cell));
  PointStream(SpriteStreamColourLocation, 4, offsetof(Instance, colour));
  PointStream(SpriteStreamEmissionLocation, 4, offsetof(Instance, emission));
  PointStream(SpriteStreamLightFactorLocation, 1, offsetof(Instance, lightFactor));
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return entry->vertexArray;
}

void SpriteBatch::BindTexture(unsigned unit, std::uint32_t texture) {
  if (textures[unit] == texture) return;
  ActivateUnit(unit);
  glBindTexture(GL_TEXTURE_2D, texture);
  textures[unit] = texture;
}

void SpriteBatch::ActivateUnit(unsigned unit) {
  if (activeUnit == unit) return;
  glActiveTexture(GL_TEXTURE0 + unit);
  activeUnit = unit;
}

void SpriteBatch::ReleaseGL() {
  for (MeshArray& entry : arrays) {
    if (entry.vertexArray != 0) glDeleteVertexArrays(1, &entry.vertexArray);
  }
  arrays.clear();
  if (streamBuffer != 0) glDeleteBuffers(1, &streamBuffer);
  streamBuffer = 0;
  instances.clear();
  key = Key{};
  Forget();
}

}  // namespace VorrelEngine
