#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "graphics/DebugShape.h"
#include "graphics/LightData.h"
#include "utilities/Manager.h"

namespace VorrelEngine {

class Camera;
class EditorHooks;
class Light;
class Mesh;
class Renderable;
class Shader;
class Window;

using LayerBuckets = std::map<std::uint64_t, std::vector<std::shared_ptr<Renderable>>>;

// The rendering service: the OpenGL context on the game window, the standard shaders, the two
// uniform buffers every shader shares (the camera block at binding 0, the lighting block at 1),
// the debug-shape queue, and the registries a frame is drawn from: cameras, eight light slots
// and the drawables, filed in buckets by their game object's layer value.
class GraphicsManager : public Manager {
public:
  GraphicsManager();
  ~GraphicsManager() override;

  static std::shared_ptr<GraphicsManager> GetGraphicsManager();

  // Creates the context on the window, makes it current and loads the GL entry points. False,
  // with "Graphics Error" lines, when any of that fails: nothing may draw then.
  bool CreateContext(const std::shared_ptr<Window>& window);
  // After the assets are loaded: standard shaders, global blend state, the default "Camera"
  // object, the standard quads, the resize handler, the uniform buffers and the debug-shape queue.
  bool Initialise() override;
  // Re-buckets and re-sorts the drawables when RenderablesDirty is set; starts the frame's
  // profile timing, which Render ends.
  void Update() override;
  // The frame: lights into the lighting block; cameras sorted by sorting order; each camera's
  // scene (the buckets its mask holds, then the debug shapes) into its scene target; each scene
  // through its post-process shader into its post target; the post targets over the window;
  // the swap.
  void Render() override;
  // Releases the engine's GL objects while the context still exists, then the context, and
  // lets go of the window.
  bool Uninitialise() override;
  // Deletes the GL names of every live texture, mesh and shader and of the manager's buffers,
  // and empties the caches that hold them; the context must be current.
  void ReleaseCachedGLObjects();

  // Files a drawable under its game object's layer value. False for an empty reference, a
  // drawable without a game object, or one already filed (each is filed once).
  bool AddRenderable(const std::shared_ptr<Renderable>& renderable);
  // Takes a drawable out of the bucket it was filed under, whatever its layer is now.
  bool RemoveRenderable(const std::shared_ptr<Renderable>& renderable);

  // The window's new outer size; every camera takes it and recomputes its view and targets, and
  // an editor in the slot lays its windows out for it.
  void OnResize(const int& width, const int& height);

  // Appends a shape to this frame's queue; false (dropped) when all MaxDebugShapes are queued.
  bool QueueDebugShape(const DebugShape& shape);
  std::size_t GetDebugShapeCount() const;
  const std::vector<DebugShape>& GetDebugShapes() const;

  std::vector<std::shared_ptr<Camera>>& GetCameras();
  std::array<std::shared_ptr<Light>, MaxLights>& GetLights();
  std::array<LightData, MaxLights>& GetLightData();
  const LayerBuckets& GetLayerBuckets() const;

  std::shared_ptr<Window> GetWindow() const;
  bool HasContext() const;
  int GetWidth() const;
  int GetHeight() const;
  std::uint32_t GetCameraBuffer() const;
  std::uint32_t GetLightingBuffer() const;
  std::shared_ptr<Mesh> GetScreenQuad() const;
  std::shared_ptr<Shader> GetUnlitShader() const;
  std::shared_ptr<Shader> GetScreenShader() const;
  std::shared_ptr<Shader> GetShapeShader() const;

  // The editor slot: empty unless the editor is started. Filled, the editor draws the window's
  // content instead of the composite.
  std::shared_ptr<EditorHooks> GetEditor() const;
  void SetEditor(std::shared_ptr<EditorHooks> editor);

private:
  // The frame's passes, in Render's order. The light slots and the lighting block, from the
  // attached lights.
  void LightPass();
  // The cameras by sorting order, as a copy that draws can not change.
  std::vector<std::shared_ptr<Camera>> SortCameras();
  // Each taking-part camera draws its layers and the queued shapes into its scene target.
  void ScenePass(const std::vector<std::shared_ptr<Camera>>& cameras);
  // Each taking-part camera's scene through its post-processor (or unlit) into its post target.
  void PostProcessPass(const std::vector<std::shared_ptr<Camera>>& cameras);
  // Every taking-part camera's post target over the window.
  void CompositeCameras(const std::vector<std::shared_ptr<Camera>>& cameras);
  // The queued shapes, over the current camera's target.
  void DrawDebugShapes(const Camera& camera);

  struct Impl;
  std::unique_ptr<Impl> impl;
};

// The window's resize slot: hands the size to the graphics manager's OnResize.
void ResizeCallback(int width, int height);

}  // namespace VorrelEngine
