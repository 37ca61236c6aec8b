/*
 * Turns stage files into linked GL programs and picks the one to draw with. Build reads the files,
 * links the full program and derives the feature flags from the source text; it keeps the sources
 * only when the fragment stage mentions a form's define. LinkedFor uses them to link a form at its
 * first request and falls back to the full program if that fails. Use and UniformLocation both go
 * through LinkedFor, so a location must be asked for with the same form that is in use.
 */
#include "graphics/Shader.h"

#include <GL/glew.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "assets/AssetKindRegistry.h"
#include "assets/AssetManager.h"
#include "graphics/SpriteBatch.h"
#include "utilities/Debug.h"

namespace VorrelEngine {

// Build reads these by index to set its flags, so the order must match there.
const std::array<std::string, 5> ShaderKeywords = {"uniform Camera", "#define BLENDING", "uniform Lighting",
                                                   "uniform Bone", "#define SCREEN_SPACE"};
const std::array<std::string, 3> ShaderStageWords = {"Vertex", "Fragment", "Geometry"};
// The position is the form's bit: index 0 belongs to LightlessForm (1) and index 1 to
// WithoutEmissiveForm (2).
const std::array<const char*, 2> ShaderFormDefines = {"NO_ACTIVE_LIGHT", "NO_EMISSIVE_MAP"};

namespace {

constexpr GLsizei InfoLogLength = 512;

std::string ReadWholeFile(const char* path) {
  if (path == nullptr) throw std::invalid_argument("no shader path");
  std::ifstream file;
  // Set before the open, so that a missing file throws and Build can catch it.
  file.exceptions(std::ifstream::failbit | std::ifstream::badbit);
  file.open(path, std::ios::in | std::ios::binary);
  // These iterators read the stream's buffer directly, so reaching the end sets no failbit and
  // throws nothing. An empty file gives an empty string.
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  file.close();
  return text;
}

GLuint CompileStage(GLenum type, const std::string& source, const char* stageName, const char* path,
                    bool& compiled) {
  GLuint stage = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(stage, 1, &text, nullptr);
  glCompileShader(stage);
  GLint status = GL_FALSE;
  glGetShaderiv(stage, GL_COMPILE_STATUS, &status);
  if (status != GL_TRUE) {
    char info[InfoLogLength] = {};
    glGetShaderInfoLog(stage, InfoLogLength, nullptr, info);
    Debug::Log(System_Error, std::string("Shader Error (") + stageName + "): " + info, path);
    // The flag is only ever lowered here, so one variable gathers the result of several stages.
    // The stage is returned even on failure, for the caller to attach and delete.
    compiled = false;
  }
  return stage;
}

void BindBlock(GLuint program, const char* blockName, GLuint binding) {
  // A block the source names but the linked program lacks (unused, misspelt, or no program
  // linked at all) has no index to bind.
  const GLuint index = glGetUniformBlockIndex(program, blockName);
  if (index != GL_INVALID_INDEX) glUniformBlockBinding(program, index, binding);
}

// The fragment source with the form's defines right after its version line.
std::string WithFormDefines(const std::string& source, unsigned form) {
  std::string define;
  for (std::size_t bit = 0; bit < ShaderFormDefines.size(); ++bit) {
    if (form & (1u << bit)) define += std::string("#define ") + ShaderFormDefines[bit] + "\n";
  }
  // GLSL wants the version line ahead of other code, so the defines follow it. Form 3 turns
  // "#version 330", "void main()" into "#version 330", "#define NO_ACTIVE_LIGHT", "#define
  // NO_EMISSIVE_MAP", "void main()". A source that does not start with a version line gets them at
  // its very start.
  if (source.compare(0, 8, "#version") != 0) return define + source;
  const std::size_t lineEnd = source.find('\n');
  // A version line with no line end needs one added, or the first define would run into it.
  if (lineEnd == std::string::npos) return source + "\n" + define;
  return source.substr(0, lineEnd + 1) + define + source.substr(lineEnd + 1);
}

// Compiles and links the stages; false (with the log lines) when any stage or the link failed.
// The program is made either way, as a program that failed to link is still a GL object.
bool LinkStages(const std::string& vertexSource, const std::string& fragmentSource, const std::string* geometrySource,
                const char* vertexPath, const char* fragmentPath, const char* geometryPath, GLuint& programId,
                bool& linked) {
  bool compiled = true;
  const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, "Vertex", vertexPath, compiled);
  const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, "Fragment", fragmentPath, compiled);
  const GLuint geometry =
      geometrySource ? CompileStage(GL_GEOMETRY_SHADER, *geometrySource, "Geometry", geometryPath, compiled) : 0;

  programId = glCreateProgram();
  glAttachShader(programId, vertex);
  glAttachShader(programId, fragment);
  if (geometrySource) glAttachShader(programId, geometry);
  glLinkProgram(programId);
  GLint status = GL_FALSE;
  glGetProgramiv(programId, GL_LINK_STATUS, &status);
  linked = status == GL_TRUE;
  if (!linked) {
    char info[InfoLogLength] = {};
    glGetProgramInfoLog(programId, InfoLogLength, nullptr, info);
    Debug::Log(System_Error, std::string("Shader Error: Linking Error") + info);
    compiled = false;
  }
  // A stage attached to a program is only marked for deletion, and GL frees it once the program is
  // deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  if (geometrySource) glDeleteShader(geometry);
  return compiled;
}

}  // namespace

Shader::Shader(const char* vertexPath, const char* fragmentPath) { Build(vertexPath, fragmentPath, nullptr); }

Shader::Shader(const char* vertexPath, const char* fragmentPath, const char* geometryPath) {
  // A null geometry path becomes an empty one, because null tells Build that there are two stages.
  // Reading the empty path then fails, and the shader counts as not compiled.
  Build(vertexPath, fragmentPath, geometryPath != nullptr ? geometryPath : "");
}

Shader::~Shader() { ReleaseGL(); }

void Shader::ReleaseGL() {
  // Whatever the build reached: a program that failed to link is still a GL object.
  for (Linked& build : builds) {
    // The full program's id is also held in the program member, so deleting through this array
    // alone frees it just once.
    if (build.programId != 0) glDeleteProgram(build.programId);
    build = Linked{};
  }
  program.programId = 0;
  program.compiled = false;
  sources.reset();
}

void Shader::Build(const char* vertexPath, const char* fragmentPath, const char* geometryPath) {
  const bool threeStages = geometryPath != nullptr;
  program = Program{};
  program.compiled = true;
  builds = {};
  sources.reset();

  std::string vertexSource;
  std::string fragmentSource;
  std::string geometrySource;
  try {
    vertexSource = ReadWholeFile(vertexPath);
    fragmentSource = ReadWholeFile(fragmentPath);
    if (threeStages) geometrySource = ReadWholeFile(geometryPath);
  } catch (const std::exception&) {
    if (threeStages) {
      Debug::Log(System_Error, "Shader Error: Invalid Path/File");
    } else {
      Debug::Log(System_Error, "Shader Error: Invalid Path/File - ", vertexPath != nullptr ? vertexPath : "");
    }
    // The program id is still 0 here and the feature flags are all false; Use will make program 0
    // current.
    program.compiled = false;
    return;
  }

  bool linked = false;
  program.compiled = LinkStages(vertexSource, fragmentSource, threeStages ? &geometrySource : nullptr, vertexPath,
                                fragmentPath, geometryPath, program.programId, linked);
  builds[FullForm].programId = program.programId;
  // Marking the full build as tried keeps LinkedFor from linking it again.
  builds[FullForm].tried = true;

  // Keywords in the geometry stage set nothing.
  const auto contains = [&](const std::string& keyword) {
    return vertexSource.find(keyword) != std::string::npos || fragmentSource.find(keyword) != std::string::npos;
  };
  program.hasCameraBlock = contains(ShaderKeywords[0]);
  program.hasBlending = contains(ShaderKeywords[1]);
  program.hasLightingBlock = contains(ShaderKeywords[2]);
  program.hasBones = contains(ShaderKeywords[3]);
  program.isScreenSpace = contains(ShaderKeywords[4]);

  if (!linked) return;
  if (program.hasCameraBlock) BindBlock(program.programId, "Camera", CameraBlockBinding);
  if (program.hasLightingBlock) BindBlock(program.programId, "Lighting", LightingBlockBinding);
  // GL answers -1 for an attribute the program does not use. One that sits at another location
  // than the stream's does not count either.
  program.hasSpriteStream =
      glGetAttribLocation(program.programId, "spriteColour") == static_cast<GLint>(SpriteStreamColourLocation);

  unsigned forms = 0;
  for (std::size_t bit = 0; bit < ShaderFormDefines.size(); ++bit) {
    // A fragment stage that mentions only NO_EMISSIVE_MAP gives forms = 2; one that mentions both
    // defines gives 3.
    if (fragmentSource.find(ShaderFormDefines[bit]) != std::string::npos) forms |= 1u << bit;
  }
  if (program.compiled && forms != 0) {
    sources = std::make_unique<Sources>();
    // The texts are moved out, so the searches above must be finished by now.
    sources->vertex = std::move(vertexSource);
    sources->fragment = std::move(fragmentSource);
    sources->geometry = std::move(geometrySource);
    // Stored as strings, since the caller's pointers need not outlive the constructor.
    sources->vertexPath = vertexPath;
    sources->fragmentPath = fragmentPath;
    if (threeStages) sources->geometryPath = geometryPath;
    sources->threeStages = threeStages;
    sources->forms = forms;
  }
}

Shader::Linked& Shader::LinkedFor(unsigned form) {
  // Drops the forms the fragment stage does not mention. With forms = 2, a request for 3 becomes 2
  // and a request for 1 becomes 0, the full program. Without kept sources it is 0 as well.
  form &= sources ? sources->forms : 0u;
  Linked& build = builds[form % ShaderFormCount];
  if (!build.tried) {
    // Set before linking, so a form that fails is not compiled again on each draw.
    build.tried = true;
    // A form is only a shortcut: one that fails leaves the shader drawing with the full program.
    GLuint id = 0;
    bool linked = false;
    const bool built = LinkStages(sources->vertex, WithFormDefines(sources->fragment, form),
                                  sources->threeStages ? &sources->geometry : nullptr, sources->vertexPath.c_str(),
                                  sources->fragmentPath.c_str(), sources->geometryPath.c_str(), id, linked);
    if (built) {
      // Block bindings belong to a single program, so each form needs its own.
      if (program.hasCameraBlock) BindBlock(id, "Camera", CameraBlockBinding);
      if (program.hasLightingBlock) BindBlock(id, "Lighting", LightingBlockBinding);
      build.programId = id;
    } else {
      glDeleteProgram(id);
    }
  }
  // A failed form still has id 0, so the caller gets the full build along with its locations and
  // sampler state.
  return build.programId != 0 ? build : builds[FullForm];
}

std::uint32_t Shader::GetFormProgramId(unsigned form) {
  // Tested before LinkedFor, which may need the sources of a shader that built.
  if (!program.compiled || program.programId == 0) return program.programId;
  return LinkedFor(form).programId;
}

bool Shader::Use() { return Use(FullForm); }

bool Shader::Use(unsigned form) {
  if (!program.compiled || program.programId == 0) {
    glUseProgram(0);
    return false;
  }
  Linked& build = LinkedFor(form);
  // Must come before the sampler set-up, as glUniform1i writes to the current program.
  glUseProgram(build.programId);
  // Sampler units stay with the program once set.
  if (!build.samplersSet) {
    // The index is the texture unit: diffuse 0, emissive 1, normal 2.
    static const char* const samplers[] = {"material.textureDiffuse", "material.textureEmissive",
                                           "material.textureNormal"};
    for (GLint unit = 0; unit < 3; ++unit) {
      const GLint location = UniformLocation(samplers[unit], form);
      if (location != -1) glUniform1i(location, unit);
    }
    build.samplersSet = true;
  }
  return true;
}

std::int32_t Shader::UniformLocation(const char* name, unsigned form) {
  Linked& build = LinkedFor(form);
  // Names are compared by their text in a linear search. A uniform the program lacks is stored
  // too, as -1, so GL is asked about it only once.
  for (const auto& [known, location] : build.locations) {
    if (known == name) return location;
  }
  const GLint location = build.programId != 0 ? glGetUniformLocation(build.programId, name) : -1;
  build.locations.emplace_back(name, location);
  return location;
}

void Shader::RegisterAssetKinds(AssetKindRegistry& registry) {
  ShaderAssetKind kind;
  kind.make = [](const ShaderSourceFiles& files) -> std::shared_ptr<Asset> {
    // An empty geometry path selects the two-stage constructor; passing it on would ask for a
    // third stage that can not be read.
    if (!files.geometryPath.empty()) {
      return std::make_shared<Shader>(files.vertexPath.c_str(), files.fragmentPath.c_str(),
                                      files.geometryPath.c_str());
    }
    return std::make_shared<Shader>(files.vertexPath.c_str(), files.fragmentPath.c_str());
  };
  kind.store = [](AssetManager& manager, const std::shared_ptr<Asset>& asset, const std::string& shaderName) {
    // The cast is unchecked and relies on make, above, producing nothing but Shader objects. A
    // shader already stored under the name is replaced.
    manager.GetShaders()[shaderName] = std::static_pointer_cast<Shader>(asset);
  };
  registry.RegisterShaderKind(std::move(kind));
}

}  // namespace VorrelEngine
