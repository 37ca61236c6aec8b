/*
 * Collects sprites that can share a draw call and issues them as one instanced draw. Add stores
 * instances under one key and calls Flush when the key changes; Flush binds the textures, chooses
 * a shader form, sets the uniforms, uploads the instances and draws. The remembered GL state lets
 * repeated calls be skipped, so it must match what GL really holds; Forget draws what is left and
 * then drops it. VertexArrayFor builds a vertex array per mesh and also creates the stream buffer
 * when first needed.
 */
#include "graphics/SpriteBatch.h"

#include <GL/glew.h>

#include <cstddef>

#include "graphics/Mesh.h"
#include "graphics/Renderable.h"
#include "graphics/Shader.h"
#include "graphics/Sprite.h"
#include "graphics/Texture.h"

namespace VorrelEngine {

namespace {

bool anyLightActive = false;

// lastUnit is not compared: it does not affect the draw, only which unit Forget leaves active.
bool SameKey(const SpriteBatch::Key& a, const SpriteBatch::Key& b) {
  return a.shader == b.shader && a.mesh == b.mesh && a.textures == b.textures &&
         a.multiplyFactor == b.multiplyFactor && a.additionFactor == b.additionFactor;
}

// Needs the target vertex array and the stream buffer bound, since the pointer call captures both.
// The divisor of 1 moves the attribute on once per sprite instead of once per vertex.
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
  // Must come before the key is replaced, because Flush draws the queued instances with the key
  // still held.
  if (!instances.empty() && !SameKey(key, next)) Flush();
  if (instances.empty()) key = next;
  // Updated even when the batch goes on, so it describes the last sprite queued and not the first.
  key.lastUnit = next.lastUnit;
  instances.push_back(instance);
}

void SpriteBatch::Flush() {
  if (instances.empty()) return;
  Shader& shader = *key.shader;
  // Textures come before FormFor, because IsBlank may read back what is bound on unit 1.
  for (unsigned unit = 0; unit < 3; ++unit) BindTexture(unit, key.textures[unit]);
  const unsigned form = FormFor(key.textures[1]);
  const GLuint id = shader.GetFormProgramId(form);
  if (program != id) {
    shader.Use(form);
    program = id;
  }
  if (!blendSet) {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    blendSet = true;
  }
  SetSharedUniforms(shader, form, id);
  RecordFactors();

  // May create the stream buffer and bind a new array, so it runs before the two checks below and
  // the upload.
  const GLuint array = VertexArrayFor(key.mesh);
  if (vertexArray != array) {
    glBindVertexArray(array);
    vertexArray = array;
  }
  if (arrayBuffer != streamBuffer) {
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer);
    arrayBuffer = streamBuffer;
  }
  // A new store each time, so the draw never waits for the one before it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
               GL_STREAM_DRAW);
  glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances.size()));
  lastUnit = key.lastUnit;
  instances.clear();
  // Released so that an idle batch does not keep a shader or mesh alive. The texture names stay,
  // but are not read while the queue is empty.
  key.shader.reset();
  key.mesh.reset();
}

unsigned SpriteBatch::FormFor(std::uint32_t emissiveTexture) {
  // With lighting off or no light active the full program shows the sprite unlit anyway.
  unsigned form = !LightingEnabled || !anyLightActive ? LightlessForm : FullForm;
  if (emissiveTexture == 0 || IsBlank(emissiveTexture)) form |= WithoutEmissiveForm;
  return form;
}

bool SpriteBatch::IsBlank(std::uint32_t texture) {
  // Only the stand-in for a missing map is looked at: it is bound for most sprites, and is
  // read back once per load.
  const std::shared_ptr<Texture> empty = Sprite::GetEmptySpriteTexture();
  if (!empty || empty->GetId() != texture) return false;
  // The remembered answer holds only for the same texture object under the same GL name; a reload
  // that changes either leads to a new read-back.
  if (blank.texture.lock() == empty && blank.id == texture) return blank.blank;
  blank.texture = empty;
  blank.id = texture;
  blank.blank = true;
  // Bound on unit 1 already; a map whose every texel has no alpha, or no colour, adds no glow
  // however it is sampled.
  ActivateUnit(1);
  bool noAlpha = true;
  bool noColour = true;
  for (GLint level = 0; level < 16; ++level) {
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    // A level that does not exist reports size 0, which ends the walk: a 4x4 texture with full
    // mipmaps stops at level 3.
    if (width <= 0 || height <= 0) break;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
    // Rows must be tightly packed to fit the vector: under an alignment of 8, a level one texel
    // wide would take 8 bytes a row instead of 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
      noColour = noColour && rgba[i] == 0 && rgba[i + 1] == 0 && rgba[i + 2] == 0;
      noAlpha = noAlpha && rgba[i + 3] == 0;
    }
  }
  // One of the two must hold for every texel read. A map with some texels clear and others black
  // is not blank, because filtering between them could mix colour with alpha.
  blank.blank = noAlpha || noColour;
  return blank.blank;
}

void SpriteBatch::SetSharedUniforms(Shader& shader, unsigned form, std::uint32_t id) {
  const SharedUniforms wanted{id, {AmbientColour.r, AmbientColour.g, AmbientColour.b, AmbientColour.a},
                              LightingEnabled ? 1 : 0, key.multiplyFactor, key.additionFactor};
  SharedUniforms* held = nullptr;
  for (SharedUniforms& candidate : sharedUniforms) {
    if (candidate.program == id) held = &candidate;
  }
  if (!held) {
    held = &sharedUniforms.emplace_back();
    held->program = Unknown;
  }
  // A new entry has program Unknown, which differs from the id, so every uniform here that the
  // program has is sent the first time; after that only changed ones are.
  const bool fresh = held->program != id;
  if (fresh || held->ambient != wanted.ambient) {
    const GLint location = shader.UniformLocation("ambient", form);
    if (location != -1) glUniform4fv(location, 1, wanted.ambient.data());
  }
  if (fresh || held->flagLighting != wanted.flagLighting) {
    const GLint location = shader.UniformLocation("flagLighting", form);
    if (location != -1) glUniform1i(location, wanted.flagLighting);
  }
  if (fresh || held->multiplyFactor != wanted.multiplyFactor) {
    const GLint location = shader.UniformLocation("multiplyFactor", form);
    if (location != -1) glUniform1i(location, wanted.multiplyFactor);
  }
  if (fresh || held->additionFactor != wanted.additionFactor) {
    const GLint location = shader.UniformLocation("additionFactor", form);
    if (location != -1) glUniform1i(location, wanted.additionFactor);
  }
  *held = wanted;
}

void SpriteBatch::Forget() {
  Flush();
  // What follows finds the unit active and the buffer bound that one draw per sprite left.
  if (lastUnit != Unknown) ActivateUnit(lastUnit);
  if (arrayBuffer == streamBuffer && streamBuffer != 0) glBindBuffer(GL_ARRAY_BUFFER, 0);
  lastUnit = Unknown;
  arrayBuffer = Unknown;
  sharedUniforms.clear();
  program = vertexArray = Unknown;
  activeUnit = Unknown;
  textures.fill(Unknown);
  blendSet = false;
}

std::uint32_t SpriteBatch::BoundTexture(unsigned unit) {
  // Queued sprites have not bound their textures yet but will before the next draw, so their key
  // answers ahead of the remembered state.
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
  // The queued batch comes first because its factors are newer than those recorded at this
  // shader's last flush.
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
    // The first slot whose shader is gone is kept for reuse, so the list does not grow with each
    // shader that comes and goes. The loop continues, since a live entry for this shader may
    // follow.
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
      // A different vertex array name means the mesh was rebuilt, so the entry's pointers into the
      // old buffers no longer apply and it is made anew below.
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
  // The index buffer binding belongs to the vertex array, so it has to follow glBindVertexArray.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, data.indexBuffer);
  PointMesh(data.positionBuffer, MeshPositionLocation, 3);
  PointMesh(data.uvBuffer, MeshTexCoordLocation, 2);
  PointMesh(data.tileSizeBuffer, MeshTileSizeLocation, 2);
  glBindBuffer(GL_ARRAY_BUFFER, streamBuffer);
  // A 4x4 matrix fills four attribute locations, one per column of 16 bytes: column 2 goes to
  // location 6, at byte 32 of placement.
  for (unsigned column = 0; column < 4; ++column) {
    PointStream(SpriteStreamModelLocation + column, 4, offsetof(Instance, placement) + column * 4 * sizeof(float));
  }
  PointStream(SpriteStreamCellLocation, 4, offsetof(Instance, cell));
  PointStream(SpriteStreamColourLocation, 4, offsetof(Instance, colour));
  PointStream(SpriteStreamEmissionLocation, 4, offsetof(Instance, emission));
  PointStream(SpriteStreamLightFactorLocation, 1, offsetof(Instance, lightFactor));
  arrayBuffer = streamBuffer;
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
  // Emptied before Forget, so that its Flush returns at once and issues no draw during release.
  instances.clear();
  key = Key{};
  Forget();
  for (MeshArray& entry : arrays) {
    if (entry.vertexArray != 0) glDeleteVertexArrays(1, &entry.vertexArray);
  }
  arrays.clear();
  if (streamBuffer != 0) glDeleteBuffers(1, &streamBuffer);
  streamBuffer = 0;
}

}  // namespace VorrelEngine
