#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/GLResource.h"

namespace VorrelEngine {

class Mesh;
class Shader;
class Texture;

// Vertex attribute locations of the sprite instance stream, after the mesh's own. World-space
// shaders read the model matrix at 4 to 7; screen-space ones read position and size at 4 and
// the turn at 5.x. A shader whose vertex stage reads "spriteColour" at its location takes the
// stream; the others get their values as uniforms, one draw per sprite.
constexpr unsigned SpriteStreamModelLocation = 4;
constexpr unsigned SpriteStreamCellLocation = 8;
constexpr unsigned SpriteStreamColourLocation = 9;
constexpr unsigned SpriteStreamEmissionLocation = 10;
constexpr unsigned SpriteStreamLightFactorLocation = 11;

// Draws consecutive sprites that share a shader, a quad, the three textures and the blend
// factors as one instanced draw, each sprite's values in the instance stream, in the order they
// came: the frame is the same as one draw per sprite, with far fewer calls. It also remembers
// the state it set (program, vertex array, textures, blend function), so its draws skip calls
// that would change nothing; anyone else drawing in between must call Forget first.
class SpriteBatch : public GLResource {
public:
  // One sprite's values, as the sprite shaders read them from the stream.
  struct Instance {
    // World space: the model matrix, column after column. Screen space: position and size,
    // then the turn in degrees.
    std::array<float, 16> placement{};
    std::array<float, 4> cell{};  // texture shift, then sheet column and row
    std::array<float, 4> colour{};
    std::array<float, 4> emission{};
    float lightFactor = 1.0f;
  };

  // What consecutive sprites must share to be drawn together.
  struct Key {
    std::shared_ptr<Shader> shader;
    std::shared_ptr<Mesh> mesh;
    std::array<std::uint32_t, 3> textures{};  // units 0 (sheet), 1 (emissive), 2 (normal)
    int multiplyFactor = 0;
    int additionFactor = 0;
    // The texture unit a one-by-one draw of the last sprite would have left active.
    unsigned lastUnit = 0;
  };

  static SpriteBatch& Shared();

  // Queues a sprite; what is queued is drawn first when the key differs.
  void Add(const Key& key, const Instance& instance);
  // Draws what is queued.
  void Flush();
  // Draws what is queued and from then on assumes nothing about the GL state.
  void Forget();

  // The texture on `unit` (0 to 2) as the next draw of the program will find it.
  std::uint32_t BoundTexture(unsigned unit);
  // The blend factors the shader's program holds for its next draw, for sprites whose blend
  // mode sets neither.
  std::pair<int, int> HeldFactors(const std::shared_ptr<Shader>& shader);

  // Whether a light was active when the lighting block was last filled; without one the
  // sprite shaders draw through their lightless form.
  static void SetAnyLightActive(bool active);

protected:
  void ReleaseGL() override;

private:
  SpriteBatch() = default;
  ~SpriteBatch() override;

  // The instance vertex array over the mesh's buffers and the stream.
  std::uint32_t VertexArrayFor(const std::shared_ptr<Mesh>& mesh);
  void BindTexture(unsigned unit, std::uint32_t texture);
  void RecordFactors();
  // "ambient", "flagLighting" and the blend factors, each only when the program holds another.
  void SetSharedUniforms(Shader& shader, unsigned form, std::uint32_t id);
  // The shader form that draws the same pixels with the least work now.
  unsigned FormFor(std::uint32_t emissiveTexture);
  // Whether the texture is the missing-map stand-in and adds no glow.
  bool IsBlank(std::uint32_t texture);
  void ActivateUnit(unsigned unit);

  struct MeshArray {
    std::weak_ptr<Mesh> mesh;
    std::uint32_t meshVertexArray = 0;  // the mesh's own, to see it rebuilt
    std::uint32_t vertexArray = 0;
  };

  // The factors each shader's last batch set: its two builds hold uniforms of their own, while
  // a sprite that sets neither takes those of the shader's previous draw, whichever build drew it.
  struct HeldFactorsOf {
    std::weak_ptr<Shader> shader;
    std::pair<int, int> factors;
  };

  struct BlankCheck {
    std::weak_ptr<Texture> texture;
    std::uint32_t id = 0;
    bool blank = false;
  };

  Key key;
  std::vector<Instance> instances;
  BlankCheck blank;
  std::vector<HeldFactorsOf> heldFactors;
  std::vector<MeshArray> arrays;
  std::uint32_t streamBuffer = 0;
  std::size_t streamCapacity = 0;

  // What this batch last set; Unknown where nothing is assumed.
  static constexpr std::uint32_t Unknown = 0xFFFFFFFFu;
  std::uint32_t program = Unknown;
  std::uint32_t vertexArray = Unknown;
  std::uint32_t activeUnit = Unknown;
  std::array<std::uint32_t, 3> textures{Unknown, Unknown, Unknown};
  std::uint32_t arrayBuffer = Unknown;
  std::uint32_t lastUnit = Unknown;  // the unit the last sprite's own draw would have left active
  bool blendSet = false;
  // The values the programs drawn with since the last Forget hold.
  struct SharedUniforms {
    std::uint32_t program = Unknown;
    std::array<float, 4> ambient{};
    int flagLighting = 0;
    int multiplyFactor = 0;
    int additionFactor = 0;
  };
  std::vector<SharedUniforms> sharedUniforms;
};

}  // namespace VorrelEngine
