/*
 * Checks quad meshes twice: first the vertex and index data held in memory, then the OpenGL
 * buffers and vertex array made from it. A quad comes from a shared cache through GetQuad, or
 * uncached through CreateQuad. GetVertexArray is the call that uploads it, so the buffer names in
 * its Data are zero on a fresh quad until then. The fixture's helpers read the resulting state
 * back from GL.
 */
#include <GL/glew.h>

#include <memory>
#include <vector>

#include "GraphicsTestSupport.h"
#include "graphics/Mesh.h"

using namespace VorrelEngine;

namespace {

class MeshTest : public GraphicsTests::GLTest {
protected:
  template <typename T>
  static std::vector<T> BufferContents(GLenum target, GLuint buffer, std::size_t count) {
    // The count is in elements, not bytes, and must fit the buffer, or GL raises an error and the
    // zeros stay. The element buffer binding belongs to the bound vertex array, so unbinding it
    // here while a mesh's array is bound would strip that mesh of its indices.
    std::vector<T> values(count);
    glBindBuffer(target, buffer);
    glGetBufferSubData(target, 0, static_cast<GLsizeiptr>(count * sizeof(T)), values.data());
    glBindBuffer(target, 0);
    return values;
  }
  // Reads from whichever vertex array is bound, so the caller binds the mesh's array first. The -1
  // survives if GL rejects the query.
  static GLint Attribute(GLuint location, GLenum parameter) {
    GLint value = -1;
    glGetVertexAttribiv(location, parameter, &value);
    return value;
  }
};

TEST_F(MeshTest, QuadCoversOneCellOfItsSheet) {
  struct Case {
    std::uint32_t rows, columns, size;
  };
  // For {2, 3, 5} the half size h is 2.5, and one cell spans u = 1/3 (three columns) by v = 1/2
  // (two rows).
  for (const Case& c : {Case{1, 1, 1}, Case{4, 8, 1}, Case{1, 1, 2}, Case{2, 3, 5}}) {
    std::shared_ptr<Mesh> quad = Mesh::GetQuad(c.rows, c.columns, c.size);
    ASSERT_TRUE(quad);
    const float h = static_cast<float>(c.size) / 2.0f;
    const float u = 1.0f / static_cast<float>(c.columns);
    const float v = 1.0f / static_cast<float>(c.rows);
    // Held by reference, so that the buffer names filled in by GetVertexArray below are seen here.
    const Mesh::Data& data = quad->GetData();
    EXPECT_EQ(data.positions, (std::vector<float>{h, h, 0, h, -h, 0, -h, -h, 0, -h, h, 0}));
    EXPECT_EQ(data.uvs, (std::vector<float>{u, v, u, 0, 0, 0, 0, v}));
    EXPECT_EQ(data.tileSizes, (std::vector<float>{u, v, u, v, u, v, u, v}));
    // Corners run clockwise from the top right; both triangles share the diagonal from corner 1
    // (bottom right) to corner 3 (top left).
    EXPECT_EQ(data.indices, (std::vector<std::uint32_t>{0, 1, 3, 1, 2, 3}));
    // What reached the GPU at first use is the same.
    ASSERT_NE(quad->GetVertexArray(), 0u);
    EXPECT_EQ(BufferContents<float>(GL_ARRAY_BUFFER, data.positionBuffer, 12), data.positions);
    EXPECT_EQ(BufferContents<float>(GL_ARRAY_BUFFER, data.uvBuffer, 8), data.uvs);
    EXPECT_EQ(BufferContents<float>(GL_ARRAY_BUFFER, data.tileSizeBuffer, 8), data.tileSizes);
    EXPECT_EQ(BufferContents<std::uint32_t>(GL_ELEMENT_ARRAY_BUFFER, data.indexBuffer, 6), data.indices);
  }
}

TEST_F(MeshTest, VertexArrayRecordsTheLayoutAndKeepsItsElementBuffer) {
  std::shared_ptr<Mesh> quad = Mesh::GetQuad(2, 2, 1);
  ASSERT_TRUE(quad->IsBuilt());
  GLint bound = -1;
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
  EXPECT_EQ(bound, 0) << "Build leaves no vertex array bound";
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
  EXPECT_EQ(bound, 0);

  glBindVertexArray(quad->GetVertexArray());
  // The element buffer binding is part of the vertex array, so binding the array alone must bring
  // the index buffer back.
  glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), quad->GetData().indexBuffer);
  struct Layout {
    GLuint location;
    GLint components;
    GLint stride;
    GLuint buffer;
  };
  const Mesh::Data& data = quad->GetData();
  // Strides are in bytes of tightly packed floats: 3 * 4 = 12 for positions, 2 * 4 = 8 for the
  // pairs.
  for (const Layout& l : {Layout{0, 3, 12, data.positionBuffer}, Layout{2, 2, 8, data.uvBuffer},
                          Layout{3, 2, 8, data.tileSizeBuffer}}) {
    EXPECT_EQ(Attribute(l.location, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE) << l.location;
    EXPECT_EQ(Attribute(l.location, GL_VERTEX_ATTRIB_ARRAY_SIZE), l.components) << l.location;
    EXPECT_EQ(Attribute(l.location, GL_VERTEX_ATTRIB_ARRAY_STRIDE), l.stride) << l.location;
    EXPECT_EQ(Attribute(l.location, GL_VERTEX_ATTRIB_ARRAY_TYPE), GL_FLOAT) << l.location;
    EXPECT_EQ(Attribute(l.location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED), GL_FALSE) << l.location;
    EXPECT_EQ(static_cast<GLuint>(Attribute(l.location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING)), l.buffer);
  }
  EXPECT_EQ(Attribute(1, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_FALSE) << "location 1 is not used";
  glBindVertexArray(0);

  // Building again replaces the vertex array with one of the same layout.
  const GLuint first = quad->GetVertexArray();
  quad->Build();
  // Asked before GetVertexArray runs again, because GL may hand a freed name out anew and the old
  // one would then look alive.
  EXPECT_FALSE(glIsVertexArray(first));
  EXPECT_TRUE(glIsVertexArray(quad->GetVertexArray()));
}

// Files are read before a context exists (and by tools with none): a built mesh makes its GL
// names only when it is first used.
TEST_F(MeshTest, ABuiltMeshMakesItsNamesAtFirstUse) {
  // An uncached quad is needed here: one from the cache could have been uploaded by an earlier
  // user.
  std::shared_ptr<Mesh> quad = Mesh::CreateQuad();
  EXPECT_TRUE(quad->IsBuilt());
  EXPECT_EQ(quad->GetData().positionBuffer, 0u);
  EXPECT_EQ(quad->GetData().vertexArray, 0u);
  const GLuint vertexArray = quad->GetVertexArray();
  EXPECT_TRUE(glIsVertexArray(vertexArray));
  EXPECT_EQ(quad->GetVertexArray(), vertexArray) << "made once";
  EXPECT_EQ(BufferContents<float>(GL_ARRAY_BUFFER, quad->GetData().positionBuffer, 12), quad->GetData().positions);

  Mesh never;
  EXPECT_FALSE(never.IsBuilt());
  EXPECT_EQ(never.GetVertexArray(), 0u) << "nothing to upload";
}

TEST_F(MeshTest, QuadsAreCachedByLayout) {
  std::shared_ptr<Mesh> first = Mesh::GetQuad(4, 8, 1);
  EXPECT_EQ(Mesh::GetQuad(4, 8, 1), first);
  EXPECT_EQ(Mesh::QuadKey(4, 8, 1), "Mesh4x8x1");
  EXPECT_EQ(Mesh::GetQuadCache().at("Mesh4x8x1"), first);
  EXPECT_NE(Mesh::GetQuad(8, 4, 1), first);
  EXPECT_NE(Mesh::GetQuad(4, 8, 2), first);
  EXPECT_EQ(Mesh::QuadKey(10, 200, 3000), "Mesh10x200x3000");

  const std::size_t cached = Mesh::GetQuadCache().size();
  EXPECT_EQ(Mesh::GetQuad(0, 8, 1), nullptr);
  EXPECT_EQ(Mesh::GetQuad(4, 0, 1), nullptr);
  EXPECT_EQ(Mesh::GetQuadCache().size(), cached) << "nothing is cached for an empty sheet";

  // The uncached quad is a fresh one of the (1, 1, 1) layout.
  std::shared_ptr<Mesh> own = Mesh::CreateQuad();
  EXPECT_TRUE(own->IsBuilt());
  EXPECT_NE(own, Mesh::GetQuad(1, 1, 1));
  EXPECT_EQ(own->GetData().uvs, Mesh::GetQuad(1, 1, 1)->GetData().uvs);
  EXPECT_EQ(own->GetData().positions, Mesh::GetQuad(1, 1, 1)->GetData().positions);
  // The single addition is the (1, 1, 1) quad from GetQuad; CreateQuad adds none. The count holds
  // as long as that layout was not cached before.
  EXPECT_EQ(Mesh::GetQuadCache().size(), cached + 1);
}

TEST_F(MeshTest, ReleasedMeshesHoldNoNamesAndTheCacheEmpties) {
  std::shared_ptr<Mesh> quad = Mesh::GetQuad(3, 3, 1);
  quad->GetVertexArray();
  // A copy, so the old names can still be put to GL after the release. The GetVertexArray call
  // above ensures there are names to delete.
  const Mesh::Data names = quad->GetData();
  GLResource::ReleaseAll();
  Mesh::ClearQuadCache();
  EXPECT_TRUE(Mesh::GetQuadCache().empty());
  EXPECT_FALSE(quad->IsBuilt());
  EXPECT_EQ(quad->GetVertexArray(), 0u);
  EXPECT_FALSE(glIsVertexArray(names.vertexArray));
  EXPECT_FALSE(glIsBuffer(names.positionBuffer));
  EXPECT_FALSE(glIsBuffer(names.indexBuffer));
  quad.reset();  // nothing left to delete
  EXPECT_NE(Mesh::GetQuad(3, 3, 1), nullptr) << "a new quad after the release";
}

}  // namespace
