#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/GLResource.h"

namespace VorrelEngine {

// Vertex attribute locations of every mesh; location 1 is not used.
constexpr unsigned MeshPositionLocation = 0;
constexpr unsigned MeshTexCoordLocation = 2;
constexpr unsigned MeshTileSizeLocation = 3;

// Indexed triangles on the GPU: a vertex array over positions (three floats a vertex), texture
// coordinates and a tile size (two floats each). Quads come from GetQuad, which keeps one per
// layout so every sprite of that layout shares one vertex array.
class Mesh : public GLResource {
public:
  struct Data {
    std::uint32_t vertexArray = 0;
    std::uint32_t positionBuffer = 0;
    std::uint32_t uvBuffer = 0;
    std::uint32_t tileSizeBuffer = 0;
    std::uint32_t indexBuffer = 0;
    std::vector<float> positions;
    std::vector<float> uvs;
    std::vector<float> tileSizes;
    std::vector<std::uint32_t> indices;
    bool built = false;
  };

  // Generates the four buffer names; the lists start empty.
  Mesh();
  ~Mesh() override;

  // Uploads the lists and records the vertex layout in a new vertex array.
  virtual void Build();
  // One (u, v) pair for each of the four quad vertices; Build must follow.
  void SetTileSize(float u, float v);

  // The cached quad of edge `size` that covers one cell of a rows x columns sheet, made and
  // built on first request; none when rows or columns is 0.
  static std::shared_ptr<Mesh> GetQuad(std::uint32_t rows, std::uint32_t columns, std::uint32_t size);
  // A new, uncached quad of edge 1 covering the whole texture.
  static std::shared_ptr<Mesh> CreateQuad();
  // "Mesh{rows}x{columns}x{size}", the quad's cache key.
  static std::string QuadKey(std::uint32_t rows, std::uint32_t columns, std::uint32_t size);
  static const std::map<std::string, std::shared_ptr<Mesh>>& GetQuadCache();
  // Empties the cache (graphics shut-down, after the GL names are released).
  static void ClearQuadCache();

  Data& GetData() { return data; }
  const Data& GetData() const { return data; }
  std::uint32_t GetVertexArray() const { return data.vertexArray; }
  bool IsBuilt() const { return data.built; }

protected:
  void ReleaseGL() override;

private:
  void FillQuad(std::uint32_t rows, std::uint32_t columns, float size);

  Data data;
};

}  // namespace VorrelEngine
