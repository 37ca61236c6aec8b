#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/Asset.h"
#include "graphics/GLResource.h"

namespace VorrelEngine {

class AssetKindRegistry;

// Texts that switch shader features on when a stage source contains them anywhere (plain,
// case-sensitive substring search, comments included), in flag order.
extern const std::array<std::string, 5> ShaderKeywords;
// The words that name a stage file's stage: "Vertex", "Fragment", "Geometry".
extern const std::array<std::string, 3> ShaderStageWords;

// A fragment stage that mentions this text is built a second time with it defined: the
// program drawn with while no light is active, so the lighting work can be left out.
constexpr const char* LightlessDefine = "NO_ACTIVE_LIGHT";

// Binding points of the shared uniform blocks every shader may declare.
constexpr unsigned CameraBlockBinding = 0;
constexpr unsigned LightingBlockBinding = 1;

// One linked OpenGL program built from two or three stage files. It has no JSON file of its
// own; the asset manager builds it from the stage files it collected.
class Shader : public Asset, public GLResource {
public:
  struct Program {
    std::uint32_t programId = 0;
    bool compiled = false;  // files read, every stage compiled and the program linked
    bool hasCameraBlock = false;
    bool hasBlending = false;
    bool hasLightingBlock = false;
    bool hasBones = false;
    bool isScreenSpace = false;
    // The vertex stage reads each sprite's values from the sprite instance stream.
    bool hasSpriteStream = false;
  };

  Shader(const char* vertexPath, const char* fragmentPath);
  Shader(const char* vertexPath, const char* fragmentPath, const char* geometryPath);
  ~Shader() override;

  // Makes the program current and points the material samplers at units 0, 1 and 2. A program
  // that did not build is never drawn with: program 0 becomes current and the answer is false.
  bool Use();
  // As Use, with the lightless build when `lightless` is set and the shader has one.
  bool Use(bool lightless);

  // A uniform's location in the program (or its lightless build), looked up once per name; -1
  // when the program has no such uniform.
  std::int32_t UniformLocation(const char* name, bool lightless = false);

  std::uint32_t GetProgramId() const { return program.programId; }
  // 0 when the fragment stage has no lightless form or it did not build.
  std::uint32_t GetLightlessProgramId() const { return lightlessBuild.programId; }
  bool IsCompiled() const { return program.compiled; }
  const Program& GetProgram() const { return program; }
  bool HasCameraBlock() const { return program.hasCameraBlock; }
  bool HasBlending() const { return program.hasBlending; }
  bool HasLightingBlock() const { return program.hasLightingBlock; }
  bool HasBones() const { return program.hasBones; }
  bool IsScreenSpace() const { return program.isScreenSpace; }
  bool HasSpriteStream() const { return program.hasSpriteStream; }

  // Shaders are built from the stage files the walk collected, stored under their shader name.
  static void RegisterAssetKinds(AssetKindRegistry& registry);

protected:
  void ReleaseGL() override;

private:
  void Build(const char* vertexPath, const char* fragmentPath, const char* geometryPath);

  // What is known of one linked program: its uniform locations by name, and whether its
  // material samplers have been pointed at their units (they keep that until relinked).
  struct Linked {
    std::uint32_t programId = 0;
    bool samplersSet = false;
    std::vector<std::pair<std::string, std::int32_t>> locations;
  };
  Linked& LinkedFor(bool lightless);

  Program program;
  Linked mainBuild;
  Linked lightlessBuild;
};

}  // namespace VorrelEngine
