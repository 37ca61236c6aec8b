#include "graphics/Shader.h"

#include <GL/glew.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "assets/AssetKindRegistry.h"
#include "assets/AssetManager.h"
#include "utilities/Debug.h"

namespace VorrelEngine {

const std::array<std::string, 5> ShaderKeywords = {"uniform Camera", "#define BLENDING", "uniform Lighting",
                                                   "uniform Bone", "#define SCREEN_SPACE"};
const std::array<std::string, 3> ShaderStageWords = {"Vertex", "Fragment", "Geometry"};

namespace {

constexpr GLsizei InfoLogLength = 512;

std::string ReadWholeFile(const char* path) {
  if (path == nullptr) throw std::invalid_argument("no shader path");
  std::ifstream file;
  file.exceptions(std::ifstream::failbit | std::ifstream::badbit);
  file.open(path, std::ios::in | std::ios::binary);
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

}  // namespace

Shader::Shader(const char* vertexPath, const char* fragmentPath) { Build(vertexPath, fragmentPath, nullptr); }

Shader::Shader(const char* vertexPath, const char* fragmentPath, const char* geometryPath) {
  Build(vertexPath, fragmentPath, geometryPath != nullptr ? geometryPath : "");
}

Shader::~Shader() { ReleaseGL(); }

void Shader::ReleaseGL() {
  // Whatever the build reached: a program that failed to link is still a GL object.
  if (program.programId != 0) glDeleteProgram(program.programId);
  program.programId = 0;
  program.compiled = false;
}

void Shader::Build(const char* vertexPath, const char* fragmentPath, const char* geometryPath) {
  const bool threeStages = geometryPath != nullptr;
  program = Program{};
  program.compiled = true;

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
    program.compiled = false;
    return;
  }

  bool compiled = true;
  const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, "Vertex", vertexPath, compiled);
  const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, "Fragment", fragmentPath, compiled);
  const GLuint geometry =
      threeStages ? CompileStage(GL_GEOMETRY_SHADER, geometrySource, "Geometry", geometryPath, compiled) : 0;

  program.programId = glCreateProgram();
  glAttachShader(program.programId, vertex);
  glAttachShader(program.programId, fragment);
  if (threeStages) glAttachShader(program.programId, geometry);
  glLinkProgram(program.programId);
  GLint linked = GL_FALSE;
  glGetProgramiv(program.programId, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    char info[InfoLogLength] = {};
    glGetProgramInfoLog(program.programId, InfoLogLength, nullptr, info);
    Debug::Log(System_Error, std::string("Shader Error: Linking Error") + info);
    compiled = false;
  }
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  if (threeStages) glDeleteShader(geometry);
  program.compiled = compiled;

  // Keywords in the geometry stage set nothing.
  const auto contains = [&](const std::string& keyword) {
    return vertexSource.find(keyword) != std::string::npos || fragmentSource.find(keyword) != std::string::npos;
  };
  program.hasCameraBlock = contains(ShaderKeywords[0]);
  program.hasBlending = contains(ShaderKeywords[1]);
  program.hasLightingBlock = contains(ShaderKeywords[2]);
  program.hasBones = contains(ShaderKeywords[3]);
  program.isScreenSpace = contains(ShaderKeywords[4]);

  if (linked == GL_TRUE) {
    if (program.hasCameraBlock) BindBlock(program.programId, "Camera", CameraBlockBinding);
    if (program.hasLightingBlock) BindBlock(program.programId, "Lighting", LightingBlockBinding);
  }
}

bool Shader::Use() {
  if (!program.compiled || program.programId == 0) {
    glUseProgram(0);
    return false;
  }
  glUseProgram(program.programId);
  static const char* const samplers[] = {"material.textureDiffuse", "material.textureEmissive",
                                         "material.textureNormal"};
  for (GLint unit = 0; unit < 3; ++unit) {
    const GLint location = glGetUniformLocation(program.programId, samplers[unit]);
    if (location != -1) glUniform1i(location, unit);
  }
  return true;
}

void Shader::RegisterAssetKinds(AssetKindRegistry& registry) {
  ShaderAssetKind kind;
  kind.make = [](const ShaderSourceFiles& files) -> std::shared_ptr<Asset> {
    if (!files.geometryPath.empty()) {
      return std::make_shared<Shader>(files.vertexPath.c_str(), files.fragmentPath.c_str(),
                                      files.geometryPath.c_str());
    }
    return std::make_shared<Shader>(files.vertexPath.c_str(), files.fragmentPath.c_str());
  };
  kind.store = [](AssetManager& manager, const std::shared_ptr<Asset>& asset, const std::string& shaderName) {
    manager.GetShaders()[shaderName] = std::static_pointer_cast<Shader>(asset);
  };
  registry.RegisterShaderKind(std::move(kind));
}

}  // namespace VorrelEngine
