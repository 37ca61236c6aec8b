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

// Forms of a program that leave out work which would change nothing: a fragment stage that
// mentions a form's define is built once more with it defined, at the form's first use. The
// lightless form is drawn with while no light is active (or lighting is off), the form without
// an emissive map while unit 1 holds a picture that adds no glow; they combine.
enum ShaderForm : unsigned { FullForm = 0, LightlessForm = 1, WithoutEmissiveForm = 2 };
constexpr unsigned ShaderFormCount = 4;
extern const std::array<const char*, 2> ShaderFormDefines;  // "NO_ACTIVE_LIGHT", "NO_EMISSIVE_MAP"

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
  // As Use, with the program of the form (or the nearest one the shader has).
  bool Use(unsigned form);

  // A uniform's location in the program of the form, looked up once per name; -1 when the
  // program has no such uniform.
  std::int32_t UniformLocation(const char* name, unsigned form = FullForm);
  // The program drawn with for the form: the form's own, or the full one where the fragment
  // stage has no such form or it did not build.
  std::uint32_t GetFormProgramId(unsigned form);

  std::uint32_t GetProgramId() const { return program.programId; }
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
    bool tried = false;  // a form's build is attempted once
    bool samplersSet = false;
    std::vector<std::pair<std::string, std::int32_t>> locations;
  };
  // The build of the form, made now if it is the first use.
  Linked& LinkedFor(unsigned form);

  Program program;
  std::array<Linked, ShaderFormCount> builds;
  // The stage sources and paths, kept for the forms built later.
  struct Sources {
    std::string vertex, fragment, geometry;
    std::string vertexPath, fragmentPath, geometryPath;
    bool threeStages = false;
    unsigned forms = 0;  // the forms the fragment stage mentions
  };
  std::unique_ptr<Sources> sources;
};

}  // namespace VorrelEngine
