/*
 * Fills vertex lists on the CPU, uploads them to GL buffers and records their layout in a vertex
 * array. Build marks the lists as waiting, and GetVertexArray uploads them if they still are, so
 * filling a mesh needs no GL context but drawing one does. A change to the lists reaches the GPU
 * only after another Build. GetQuad shares meshes through one static cache, while CreateQuad
 * returns a mesh of its own.
 */
#include "graphics/Mesh.h"

#include <GL/glew.h>

namespace VorrelEngine {

namespace {

std::map<std::string, std::shared_ptr<Mesh>>& QuadCache() {
  static std::map<std::string, std::shared_ptr<Mesh>> cache;
  return cache;
}

template <typename T>
void UploadList(GLenum target, GLuint buffer, const std::vector<T>& values, GLenum usage) {
  glBindBuffer(target, buffer);
  glBufferData(target, static_cast<GLsizeiptr>(values.size() * sizeof(T)), values.data(), usage);
}

void PointAttribute(GLuint location, GLint components) {
  // The attribute takes its data from the buffer bound to GL_ARRAY_BUFFER at this moment, so the
  // matching UploadList must come just before. Values are tightly packed: three components give a
  // stride of 12 bytes.
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, components * static_cast<GLsizei>(sizeof(float)),
                        nullptr);
  glEnableVertexAttribArray(location);
}

}  // namespace

Mesh::Mesh() = default;

Mesh::~Mesh() { ReleaseGL(); }

void Mesh::ReleaseGL() {
  if (data.built) glDeleteVertexArrays(1, &data.vertexArray);
  data.vertexArray = 0;
  data.built = false;
  // A waiting upload is dropped too, so GetVertexArray returns 0 until Build is called again. The
  // CPU lists stay and can be uploaded anew.
  uploadWaiting = false;
  GLuint buffers[] = {data.positionBuffer, data.uvBuffer, data.tileSizeBuffer, data.indexBuffer};
  bool any = false;
  for (GLuint buffer : buffers) any = any || buffer != 0;
  // With no buffer made there is no GL call at all, so a mesh that was never used can be destroyed
  // without a context.
  if (any) glDeleteBuffers(4, buffers);
  data.positionBuffer = data.uvBuffer = data.tileSizeBuffer = data.indexBuffer = 0;
}

void Mesh::Build() {
  // A mesh in use has a context to upload into; one never used may have none yet.
  uploadWaiting = true;
  if (data.built) UploadLists();
}

std::uint32_t Mesh::GetVertexArray() {
  if (uploadWaiting) UploadLists();
  return data.vertexArray;
}

void Mesh::UploadLists() {
  uploadWaiting = false;
  if (data.built) {
    glDeleteVertexArrays(1, &data.vertexArray);
    data.built = false;
  }
  // The four buffers are made together, so testing one is enough. They are reused on later
  // uploads, where glBufferData replaces their contents.
  if (data.positionBuffer == 0) {
    glGenBuffers(1, &data.positionBuffer);
    glGenBuffers(1, &data.uvBuffer);
    glGenBuffers(1, &data.tileSizeBuffer);
    glGenBuffers(1, &data.indexBuffer);
  }
  glGenVertexArrays(1, &data.vertexArray);
  glBindVertexArray(data.vertexArray);
  // The element buffer binding is stored in the bound vertex array, so this must come after
  // glBindVertexArray.
  UploadList(GL_ELEMENT_ARRAY_BUFFER, data.indexBuffer, data.indices, GL_DYNAMIC_DRAW);
  UploadList(GL_ARRAY_BUFFER, data.positionBuffer, data.positions, GL_STATIC_DRAW);
  PointAttribute(MeshPositionLocation, 3);
  UploadList(GL_ARRAY_BUFFER, data.uvBuffer, data.uvs, GL_STATIC_DRAW);
  PointAttribute(MeshTexCoordLocation, 2);
  UploadList(GL_ARRAY_BUFFER, data.tileSizeBuffer, data.tileSizes, GL_STATIC_DRAW);
  PointAttribute(MeshTileSizeLocation, 2);
  // The vertex array goes first, so it keeps its element buffer.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  data.built = true;
}

void Mesh::SetTileSize(float u, float v) {
  data.tileSizes.clear();
  for (int vertex = 0; vertex < 4; ++vertex) {
    data.tileSizes.push_back(u);
    data.tileSizes.push_back(v);
  }
}

void Mesh::FillQuad(std::uint32_t rows, std::uint32_t columns, float size) {
  const float half = size / 2.0f;
  const float u = 1.0f / static_cast<float>(columns);
  const float v = 1.0f / static_cast<float>(rows);
  // Corners run from (half, half) clockwise with y up. For 2 rows, 4 columns and size 100, half is
  // 50, u is 0.25 and v is 0.5, so the first corner is (50, 50) with texture coordinates (0.25,
  // 0.5).
  data.positions = {half, half, 0.0f, half, -half, 0.0f, -half, -half, 0.0f, -half, half, 0.0f};
  SetTileSize(u, v);
  data.uvs = {u, v, u, 0.0f, 0.0f, 0.0f, 0.0f, v};
  data.indices = {0, 1, 3, 1, 2, 3};
}

std::string Mesh::QuadKey(std::uint32_t rows, std::uint32_t columns, std::uint32_t size) {
  return "Mesh" + std::to_string(rows) + "x" + std::to_string(columns) + "x" + std::to_string(size);
}

std::shared_ptr<Mesh> Mesh::GetQuad(std::uint32_t rows, std::uint32_t columns, std::uint32_t size) {
  // FillQuad divides by both counts, so zero is turned away here.
  if (rows == 0 || columns == 0) return nullptr;
  const std::string key = QuadKey(rows, columns, size);
  auto& cache = QuadCache();
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  auto mesh = std::make_shared<Mesh>();
  mesh->FillQuad(rows, columns, static_cast<float>(size));
  mesh->Build();
  cache.emplace(key, mesh);
  return mesh;
}

std::shared_ptr<Mesh> Mesh::CreateQuad() {
  auto mesh = std::make_shared<Mesh>();
  mesh->FillQuad(1, 1, 1.0f);
  mesh->Build();
  return mesh;
}

const std::map<std::string, std::shared_ptr<Mesh>>& Mesh::GetQuadCache() { return QuadCache(); }

// Quads still held elsewhere live on; the others are destroyed here.
void Mesh::ClearQuadCache() { QuadCache().clear(); }

}  // namespace VorrelEngine
