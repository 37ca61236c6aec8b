/*
 * Builds small GLSL programs from text and compares what Shader reports with what the driver says
 * about the linked program. Sources are put together by Vertex and Fragment, written to files by
 * the fixture and read back by the Shader constructor. Two kinds of result are kept apart: flags,
 * which come from searching the source text for keywords, and block bindings, offsets and program
 * names, which are asked of GL. Failure cases check the logged error lines as well.
 */
#include <GL/glew.h>

#include <memory>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "graphics/LightData.h"
#include "graphics/Shader.h"

using namespace VorrelEngine;
using GraphicsTests::ErrorLines;

namespace {

// The block has no instance name, so its members are queried as plain "projection" and "view". The
// words "uniform Camera" must stay on one line with one space between them, because Shader looks
// for exactly that text.
const char* const CameraBlock =
    "layout(std140) uniform Camera {\n"
    "    mat4 projection;\n"
    "    mat4 view;\n"
    "};\n";

// Member order fixes the std140 offsets. A vec3 starts on a multiple of 16 but fills 12 bytes, so
// radius fits right behind direction at 48 + 12 = 60. The last member ends at 84, and an array
// entry is rounded up to 96.
const char* const LightingBlock =
    "struct Light {\n"
    "    vec4 diffuse;\n"
    "    vec4 specular;\n"
    "    vec3 position;\n"
    "    vec3 direction;\n"
    "    float radius;\n"
    "    float intensity;\n"
    "    float cutOff;\n"
    "    float cutOffOuter;\n"
    "    int type;\n"
    "    int isActive;\n"
    "};\n"
    "layout(std140) uniform Lighting {\n"
    "    Light lights[8];\n"
    "};\n";

// The extra text goes below the version line, which GLSL requires to come first, and must end with
// a newline or it would run into the next declaration.
std::string Vertex(const std::string& extra = "", bool useCamera = false) {
  return "#version 330 core\n" + extra + (useCamera ? std::string(CameraBlock) : "") +
         "layout(location = 0) in vec3 vertexPosition;\n"
         "void main() {\n"
         "    gl_Position = " +
         (useCamera ? "projection * view * " : "") + "vec4(vertexPosition, 1.0);\n}\n";
}

// With lighting on, the colour reads two different array entries; the sampler is declared but not
// read in either form.
std::string Fragment(const std::string& extra = "", bool useLighting = false) {
  return "#version 330 core\n" + extra + (useLighting ? std::string(LightingBlock) : "") +
         "uniform sampler2D material_unused;\n"
         "out vec4 fragColour;\n"
         "void main() {\n"
         "    fragColour = " +
         (useLighting ? "lights[1].diffuse * lights[0].radius" : "vec4(1.0)") + ";\n}\n";
}

class ShaderTest : public GraphicsTests::GLTest {
protected:
  std::string Write(const std::string& name, const std::string& source) {
    return dir.Write(name, source).string();
  }
  // Each call overwrites the same two files. A shader built earlier is unaffected, because its
  // sources were read while it was constructed.
  std::shared_ptr<Shader> Build(const std::string& vertex, const std::string& fragment) {
    return std::make_shared<Shader>(Write("TestVertex.shader", vertex).c_str(),
                                    Write("TestFragment.shader", fragment).c_str());
  }

  // Gives -1 for a block the program lacks. A block that was not assigned a point reports 0, the
  // GL default, so 0 does not by itself show that a binding was made.
  static GLint BlockBinding(const Shader& shader, const char* block) {
    const GLuint index = glGetUniformBlockIndex(shader.GetProgramId(), block);
    if (index == GL_INVALID_INDEX) return -1;
    GLint binding = -1;
    glGetActiveUniformBlockiv(shader.GetProgramId(), index, GL_UNIFORM_BLOCK_BINDING, &binding);
    return binding;
  }
  // The block must exist: an unknown name would pass an invalid index to GL and raise an error.
  static GLint BlockSize(const Shader& shader, const char* block) {
    GLint size = -1;
    glGetActiveUniformBlockiv(shader.GetProgramId(), glGetUniformBlockIndex(shader.GetProgramId(), block),
                              GL_UNIFORM_BLOCK_DATA_SIZE, &size);
    return size;
  }
  // Takes the full name of one member, such as "lights[1].diffuse". The result is -1 for an
  // unknown name and also, by GL's own rule, for a uniform outside a block.
  static GLint UniformOffset(const Shader& shader, const char* name) {
    GLuint index = GL_INVALID_INDEX;
    glGetUniformIndices(shader.GetProgramId(), 1, &name, &index);
    if (index == GL_INVALID_INDEX) return -1;
    GLint offset = -1;
    glGetActiveUniformsiv(shader.GetProgramId(), 1, &index, GL_UNIFORM_OFFSET, &offset);
    return offset;
  }
};

TEST_F(ShaderTest, CameraAndLightingBlocksAreBoundToTheirPointsWithTheSharedLayout) {
  auto shader = Build(Vertex("", true), Fragment("", true));
  ASSERT_TRUE(shader->IsCompiled()) << ::testing::PrintToString(ErrorLines());
  EXPECT_TRUE(ErrorLines().empty());
  EXPECT_TRUE(shader->HasCameraBlock());
  EXPECT_TRUE(shader->HasLightingBlock());
  EXPECT_EQ(BlockBinding(*shader, "Camera"), 0);
  EXPECT_EQ(BlockBinding(*shader, "Lighting"), 1);
  // By std140 the sizes are 2 * 64 = 128 bytes for the two matrices and 8 * 96 = 768 for the eight
  // lights.
  EXPECT_EQ(BlockSize(*shader, "Camera"), static_cast<GLint>(CameraBlockSize));
  EXPECT_EQ(BlockSize(*shader, "Lighting"), static_cast<GLint>(LightingBlockSize));

  struct Member {
    const char* name;
    GLint offset;
  };
  // Entries past the first check the array stride: the last light starts at 7 * 96 = 672, which
  // puts its isActive at 752.
  const Member members[] = {
      {"projection", 0},           {"view", 64},
      {"lights[0].diffuse", 0},    {"lights[0].specular", 16},  {"lights[0].position", 32},
      {"lights[0].direction", 48}, {"lights[0].radius", 60},    {"lights[0].intensity", 64},
      {"lights[0].cutOff", 68},    {"lights[0].cutOffOuter", 72}, {"lights[0].type", 76},
      {"lights[0].isActive", 80},  {"lights[1].diffuse", 96},   {"lights[7].isActive", 7 * 96 + 80},
  };
  for (const Member& member : members) {
    EXPECT_EQ(UniformOffset(*shader, member.name), member.offset) << member.name;
  }
  // The engine's own record of an entry matches what the driver lays out.
  EXPECT_EQ(UniformOffset(*shader, "lights[1].diffuse"), static_cast<GLint>(sizeof(LightData)));

  // Binding follows the keyword, not the declaration: split over two lines, the block keeps
  // the default binding point.
  std::string split = Fragment("", true);
  // 16 is the length of "uniform Lighting". GLSL treats the newline as a space, so the program
  // still has the block and just the text search misses it.
  split.replace(split.find("uniform Lighting"), 16, "uniform\nLighting");
  auto unbound = Build(Vertex(), split);
  ASSERT_TRUE(unbound->IsCompiled());
  EXPECT_FALSE(unbound->HasLightingBlock());
  EXPECT_EQ(BlockBinding(*unbound, "Lighting"), 0);
}

TEST_F(ShaderTest, KeywordsAreFoundAsPlainTextAnywhereInVertexOrFragment) {
  struct Case {
    const char* label;
    std::string vertexExtra;
    std::string fragmentExtra;
    bool camera, blending, lighting, bones, screenSpace;
  };
  // The search takes no account of GLSL syntax: comments count, and "uniform Cameras" matches
  // because it begins with "uniform Camera". Spacing and letter case must match exactly. Keywords
  // are spread over both stages to show that each source is searched.
  const Case cases[] = {
      {"none", "", "", false, false, false, false, false},
      {"in a comment", "// uniform Camera\n", "/* uniform Lighting */\n", true, false, true, false, false},
      {"defines", "#define BLENDING\n", "#define SCREEN_SPACE\n", false, true, false, false, true},
      {"bones", "", "// uniform Bones are not used\n", false, false, false, true, false},
      {"longer name", "uniform Cameras { mat4 m; };\n", "", true, false, false, false, false},
      {"two spaces", "// uniform  Camera\n", "#define  BLENDING\n", false, false, false, false, false},
      {"other case", "// Uniform camera\n", "// #DEFINE screen_space\n", false, false, false, false, false},
  };
  for (const Case& c : cases) {
    auto shader = Build(Vertex(c.vertexExtra), Fragment(c.fragmentExtra));
    EXPECT_TRUE(shader->IsCompiled()) << c.label;
    EXPECT_EQ(shader->HasCameraBlock(), c.camera) << c.label;
    EXPECT_EQ(shader->HasBlending(), c.blending) << c.label;
    EXPECT_EQ(shader->HasLightingBlock(), c.lighting) << c.label;
    EXPECT_EQ(shader->HasBones(), c.bones) << c.label;
    EXPECT_EQ(shader->IsScreenSpace(), c.screenSpace) << c.label;
    // A block the text names but the program lacks is left alone (the fixture fails on the GL
    // error binding it would raise).
    EXPECT_EQ(glGetUniformBlockIndex(shader->GetProgramId(), "Camera"), GL_INVALID_INDEX) << c.label;
  }
}

TEST_F(ShaderTest, ThreeStagesLinkAndTheGeometrySourceSetsNoFlag) {
  // Passes triangles through unchanged. It names two keywords on purpose, so the false flags below
  // show that the geometry text is not searched.
  const std::string geometry =
      "#version 330 core\n#define SCREEN_SPACE\n// uniform Lighting\n"
      "layout(triangles) in;\nlayout(triangle_strip, max_vertices = 3) out;\n"
      "void main() {\n    for (int i = 0; i < 3; ++i) { gl_Position = gl_in[i].gl_Position; EmitVertex(); }\n"
      "    EndPrimitive();\n}\n";
  // The paths go in as vertex, fragment, geometry.
  Shader shader(Write("AVertex.shader", Vertex("", true)).c_str(), Write("AFragment.shader", Fragment()).c_str(),
                Write("AGeometry.shader", geometry).c_str());
  EXPECT_TRUE(shader.IsCompiled()) << ::testing::PrintToString(ErrorLines());
  EXPECT_TRUE(shader.HasCameraBlock());
  EXPECT_FALSE(shader.IsScreenSpace());
  EXPECT_FALSE(shader.HasLightingBlock());
  EXPECT_EQ(BlockBinding(shader, "Camera"), 0);
}

TEST_F(ShaderTest, ABrokenVertexStageIsReportedWithItsPathAndTheProgramIsNeverUsed) {
  const std::string vertexPath = Write("BadVertex.shader", "#version 330 core\nvoid main() { gl_Position = ; }\n");
  const std::string fragmentPath = Write("BadFragment.shader", Fragment("", true));
  // Declared outside the block, so the name can still be checked after the shader is destroyed.
  GLuint program = 0;
  {
    Shader shader(vertexPath.c_str(), fragmentPath.c_str());
    EXPECT_FALSE(shader.IsCompiled());
    EXPECT_TRUE(shader.HasLightingBlock()) << "the flags are still read from the sources";
    program = shader.GetProgramId();
    EXPECT_NE(program, 0u);
    const std::vector<std::string> errors = ErrorLines();
    // One line for the failed compile and one for the link that follows from it.
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_EQ(errors[0].rfind("Shader Error (Vertex): ", 0), 0u);
    // The prefix is 23 characters long, so a greater length means there is driver text between the
    // prefix and the path.
    EXPECT_GT(errors[0].size(), vertexPath.size() + 23);
    EXPECT_EQ(errors[0].substr(errors[0].size() - vertexPath.size()), vertexPath);
    EXPECT_EQ(errors[1].rfind("Shader Error: Linking Error", 0), 0u);

    auto working = Build(Vertex(), Fragment());
    // Makes a good program current first; without it, the 0 read below could simply be the
    // starting state.
    ASSERT_TRUE(working->Use());
    EXPECT_FALSE(shader.Use()) << "nothing may draw with it, nor with the program before it";
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);
    EXPECT_TRUE(glIsProgram(program));
  }
  // GL puts off deleting a program while it is current. The refused Use left none current, so the
  // name is gone as soon as the destructor has run.
  EXPECT_FALSE(glIsProgram(program)) << "a program that failed to link is deleted too";
}

TEST_F(ShaderTest, UnreadableStageFilesLeaveAShaderWithoutProgram) {
  const std::string vertexPath = Write("OnlyVertex.shader", Vertex("", true));
  const std::string missing = (dir.Path() / "Missing.shader").string();

  Shader twoStages(vertexPath.c_str(), missing.c_str());
  // The vertex file can stand in for the fragment stage, since the missing geometry file stops the
  // work before anything is compiled.
  Shader threeStages(vertexPath.c_str(), vertexPath.c_str(), missing.c_str());
  for (const Shader* shader : {&twoStages, &threeStages}) {
    EXPECT_FALSE(shader->IsCompiled());
    EXPECT_EQ(shader->GetProgramId(), 0u);
    // The vertex text does name the block, but with a file unreadable the flags stay unset, unlike
    // after a failed compile.
    EXPECT_FALSE(shader->HasCameraBlock());
  }
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{"Shader Error: Invalid Path/File - " + vertexPath,
                                                    "Shader Error: Invalid Path/File"}));
  EXPECT_FALSE(twoStages.Use());
}

TEST_F(ShaderTest, UsePointsTheMaterialSamplersAtUnitsZeroOneAndTwo) {
  // All three samplers feed the output. The linker may drop one that is not read, and its location
  // would then be -1.
  const std::string fragment =
      "#version 330 core\n"
      "struct Material { sampler2D textureDiffuse; sampler2D textureEmissive; sampler2D textureNormal; };\n"
      "uniform Material material;\nout vec4 fragColour;\n"
      "void main() {\n    fragColour = texture(material.textureDiffuse, vec2(0.0)) + "
      "texture(material.textureEmissive, vec2(0.0)) + texture(material.textureNormal, vec2(0.0));\n}\n";
  auto shader = Build(Vertex(), fragment);
  ASSERT_TRUE(shader->Use());
  GLint current = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  EXPECT_EQ(static_cast<GLuint>(current), shader->GetProgramId());
  const char* const names[] = {"material.textureDiffuse", "material.textureEmissive", "material.textureNormal"};
  // The unit doubles as the index into names, so their order is the expected order of units. The
  // value is read from the program itself, where Use stored it.
  for (GLint unit = 0; unit < 3; ++unit) {
    GLint value = -1;
    glGetUniformiv(shader->GetProgramId(), glGetUniformLocation(shader->GetProgramId(), names[unit]), &value);
    EXPECT_EQ(value, unit) << names[unit];
  }
  // A program without the samplers is simply made current.
  auto plain = Build(Vertex(), Fragment());
  // Setting sampler units must raise no GL error for a program that has none of the three names.
  EXPECT_TRUE(plain->Use());
}

}  // namespace
