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
// layout so every sprite of that layout shares one vertex array. The GL names are made at first
// use (GetVertexArray), so meshes can be made and built where no context exists, as files are
// read.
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

  // The lists start empty; no GL name is made yet.
  Mesh();
  ~Mesh() override;

  // Uploads the lists and records the vertex layout in a new vertex array: at once when the
  // mesh has been used already, else at its first use.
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
  // Makes the GL names and uploads first when a build is waiting; 0 for a mesh never built.
  std::uint32_t GetVertexArray();
  // Built, or waiting to be uploaded at first use.
  bool IsBuilt() const { return data.built || uploadWaiting; }

protected:
  void ReleaseGL() override;

private:
  void FillQuad(std::uint32_t rows, std::uint32_t columns, float size);
  void UploadLists();

  Data data;
  bool uploadWaiting = false;
};

}  // namespace VorrelEngine
