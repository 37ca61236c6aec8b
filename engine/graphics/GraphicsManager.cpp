#include "graphics/GraphicsManager.h"

#include <GL/glew.h>

#include <algorithm>
#include <string>
#include <unordered_map>

#include "assets/AssetManager.h"
#include "graphics/GLResource.h"
#include "graphics/Mesh.h"
#include "graphics/Renderable.h"
#include "graphics/Shader.h"
#include "graphics/Sprite.h"
#include "graphics/Texture.h"
#include "object/GameObject.h"
#include "platform/GLContext.h"
#include "platform/Window.h"
#include "utilities/Debug.h"
#include "window/Window.h"

namespace VorrelEngine {

struct GraphicsManager::Impl {
  std::shared_ptr<Window> window;
  Platform::GLContextHandle context = nullptr;
  bool functionsLoaded = false;  // GL entry points usable on the context
  std::vector<std::shared_ptr<Camera>> cameras;
  std::array<std::shared_ptr<Light>, MaxLights> lights;
  std::array<LightData, MaxLights> lightData;
  LayerBuckets layerBuckets;
  // The bucket each drawable was filed under, so removal finds it after a layer change.
  std::unordered_map<const Renderable*, std::uint64_t> filedUnder;
  std::vector<DebugShape> debugShapes;
  std::size_t debugShapeEnd = 0;
  std::shared_ptr<Mesh> screenQuad;
  std::shared_ptr<Shader> unlitShader;
  std::shared_ptr<Shader> screenShader;
  std::shared_ptr<Shader> shapeShader;
  GLuint cameraBuffer = 0;
  GLuint lightingBuffer = 0;
  int width = 0;
  int height = 0;
  std::shared_ptr<VorrelEditor::EditorManager> editorManager;
};

namespace {

// A standard shader the frame cannot do without: a missing one is reported and its passes skip.
std::shared_ptr<Shader> FindStandardShader(AssetManager& assets, const char* name, bool samplesScreen) {
  std::shared_ptr<Shader> shader = assets.GetShader(name);
  if (!shader) {
    Debug::Log(System_Error, "Graphics Error: Missing standard shader ", name);
    return nullptr;
  }
  if (samplesScreen && shader->Use()) {
    const GLint location = glGetUniformLocation(shader->GetProgramId(), "screen");
    if (location != -1) glUniform1i(location, 0);
  }
  return shader;
}

GLuint CreateUniformBuffer(GLsizeiptr size, GLenum usage, GLuint binding) {
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_UNIFORM_BUFFER, buffer);
  glBufferData(GL_UNIFORM_BUFFER, size, nullptr, usage);
  glBindBuffer(GL_UNIFORM_BUFFER, 0);
  glBindBufferRange(GL_UNIFORM_BUFFER, binding, buffer, 0, size);
  return buffer;
}

void DeleteBuffer(GLuint& buffer) {
  if (buffer != 0) glDeleteBuffers(1, &buffer);
  buffer = 0;
}

}  // namespace

GraphicsManager::GraphicsManager() : Manager("Graphics Manager", true), impl(std::make_unique<Impl>()) {}

GraphicsManager::~GraphicsManager() = default;

std::shared_ptr<GraphicsManager> GraphicsManager::GetGraphicsManager() {
  static std::shared_ptr<GraphicsManager> instance = std::make_shared<GraphicsManager>();
  return instance;
}

bool GraphicsManager::CreateContext(const std::shared_ptr<Window>& window) {
  if (impl->context) Uninitialise();
  impl->window = window;
  const Platform::WindowHandle handle = window ? window->GetHandle() : nullptr;
  if (Platform::PrimaryDisplaySize().width == 0) {
    Debug::Log(System_Error, "Graphics Error: Failed to set display settings.");
    return false;
  }
  std::string failure;
  Platform::GLContextHandle context = Platform::CreateGLContext(handle, &failure);
  if (!context) {
    Debug::Log(System_Error, "Graphics Error: Failed to create context.");
    Debug::Log(System_Error, "Graphics Error: ", failure);
    return false;
  }
  if (!Platform::MakeGLContextCurrent(handle, context)) {
    Platform::DeleteGLContext(context);
    Debug::Log(System_Error, "Graphics Error: Failed to make current context.");
    return false;
  }
  impl->context = context;
  impl->functionsLoaded = false;
  if (!Platform::InitialiseGLFunctions(&failure)) {
    Debug::Log(System_Error, "Graphics Error: Failed to initialise GLEW.");
    Debug::Log(System_Error, "Graphics Error: ", failure);
    return false;
  }
  impl->functionsLoaded = true;
  Texture::SetFlipImagesOnLoad(true);
  Debug::Log(System, "Graphics Manager: Initialised context successfully.");
  return true;
}

bool GraphicsManager::Initialise() {
  std::shared_ptr<AssetManager> assets = AssetManager::GetAssetManager();
  impl->unlitShader = FindStandardShader(*assets, "Unlit2D.shader", true);
  impl->screenShader = FindStandardShader(*assets, "UnlitScreen2D.shader", true);
  impl->shapeShader = FindStandardShader(*assets, "Shape.shader", false);

  // The only global states set once; no depth test is ever enabled.
  glEnable(GL_BLEND);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

  // (The default "Camera" object comes with the camera component.)

  Mesh::GetQuad(1, 1, 1);
  impl->screenQuad = Mesh::GetQuad(1, 1, 2);

  WindowResizeHandler = ResizeCallback;
  impl->width = impl->window ? impl->window->GetWidth() : 0;
  impl->height = impl->window ? impl->window->GetHeight() : 0;

  DeleteBuffer(impl->cameraBuffer);
  DeleteBuffer(impl->lightingBuffer);
  impl->cameraBuffer = CreateUniformBuffer(CameraBlockSize, GL_DYNAMIC_DRAW, CameraBlockBinding);
  impl->lightingBuffer = CreateUniformBuffer(LightingBlockSize, GL_STATIC_DRAW, LightingBlockBinding);

  impl->debugShapes.assign(MaxDebugShapes, DebugShape{});
  impl->debugShapeEnd = 0;

  Debug::Log(System, "Graphics Manager: Initialised successfully.");
  return true;
}

void GraphicsManager::Update() {
  BeginProfile();
  if (!RenderablesDirty) return;
  // A drawable stays while its layer holds every bit of its bucket's key (bucket 8 keeps a
  // drawable whose layer became 24); the others are filed again under their layer.
  std::vector<std::shared_ptr<Renderable>> moved;
  for (auto& [key, bucket] : impl->layerBuckets) {
    for (auto it = bucket.begin(); it != bucket.end();) {
      const std::shared_ptr<GameObject> owner = (*it)->GetGameObject();
      if (owner && (owner->GetLayer() & key) == key) {
        ++it;
        continue;
      }
      // One that lost its game object without being removed cannot be drawn: it is dropped.
      if (owner) moved.push_back(*it);
      impl->filedUnder.erase(it->get());
      it = bucket.erase(it);
    }
  }
  for (const auto& renderable : moved) AddRenderable(renderable);
  for (auto& [key, bucket] : impl->layerBuckets) {
    std::stable_sort(bucket.begin(), bucket.end(),
                     [](const std::shared_ptr<Renderable>& a, const std::shared_ptr<Renderable>& b) {
                       return a->sortingOrder < b->sortingOrder;
                     });
  }
  RenderablesDirty = false;
}

void GraphicsManager::Render() {
  // Live lights fill their slots once lights exist; until then every slot is empty.
  for (LightData& light : impl->lightData) light.SetEmpty();
  glViewport(0, 0, impl->width, impl->height);
  if (impl->lightingBuffer != 0) {
    glBindBuffer(GL_UNIFORM_BUFFER, impl->lightingBuffer);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, LightingBlockSize, impl->lightData.data());
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
  }
  // (The camera passes come with the cameras: scene, debug shapes, post-process, composite.)
  impl->debugShapeEnd = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (impl->window) Platform::SwapWindowBuffers(impl->window->GetHandle());
  EndProfile();
}

void GraphicsManager::ReleaseCachedGLObjects() {
  DeleteBuffer(impl->cameraBuffer);
  DeleteBuffer(impl->lightingBuffer);
  impl->screenQuad.reset();
  impl->unlitShader.reset();
  impl->screenShader.reset();
  impl->shapeShader.reset();
  // Everything else that holds GL names (the quad cache, the fallback and invalid-sprite
  // textures, assets still held by components and prototypes) lets go of them in place.
  GLResource::ReleaseAll();
  Mesh::ClearQuadCache();
  Sprite::ForgetStandardTextures();
}

bool GraphicsManager::Uninitialise() {
  if (impl->context) {
    const Platform::WindowHandle handle = impl->window ? impl->window->GetHandle() : nullptr;
    if (impl->functionsLoaded && Platform::MakeGLContextCurrent(handle, impl->context)) ReleaseCachedGLObjects();
    if (!Platform::ReleaseCurrentGLContext()) Debug::Log(System_Error, "Graphics Error: Failed to reset context.");
    Platform::DeleteGLContext(impl->context);
    impl->context = nullptr;
    impl->functionsLoaded = false;
  }
  Debug::Log(System, "Graphics Manager: Uninitialised successfully.");
  return true;
}

bool GraphicsManager::AddRenderable(const std::shared_ptr<Renderable>& renderable) {
  if (!renderable) return false;
  const std::shared_ptr<GameObject> owner = renderable->GetGameObject();
  if (!owner) return false;
  if (impl->filedUnder.count(renderable.get()) != 0) return false;
  const std::uint64_t layer = owner->GetLayer();
  impl->layerBuckets[layer].push_back(renderable);
  impl->filedUnder.emplace(renderable.get(), layer);
  RenderablesDirty = true;
  return true;
}

bool GraphicsManager::RemoveRenderable(const std::shared_ptr<Renderable>& renderable) {
  if (!renderable) return false;
  const auto filed = impl->filedUnder.find(renderable.get());
  if (filed == impl->filedUnder.end()) return false;
  auto& bucket = impl->layerBuckets[filed->second];
  bucket.erase(std::remove(bucket.begin(), bucket.end(), renderable), bucket.end());
  impl->filedUnder.erase(filed);
  return true;
}

void GraphicsManager::OnResize(const int& width, const int& height) {
  impl->width = width;
  impl->height = height;
  // (Each camera takes the new window size and recomputes its view and targets, and the
  // editor's windows their rectangles, once those exist.)
}

bool GraphicsManager::QueueDebugShape(const DebugShape& shape) {
  if (impl->debugShapeEnd >= impl->debugShapes.size()) return false;
  impl->debugShapes[impl->debugShapeEnd++] = shape;
  return true;
}

std::size_t GraphicsManager::GetDebugShapeCount() const { return impl->debugShapeEnd; }
const std::vector<DebugShape>& GraphicsManager::GetDebugShapes() const { return impl->debugShapes; }
std::vector<std::shared_ptr<Camera>>& GraphicsManager::GetCameras() { return impl->cameras; }
std::array<std::shared_ptr<Light>, MaxLights>& GraphicsManager::GetLights() { return impl->lights; }
std::array<LightData, MaxLights>& GraphicsManager::GetLightData() { return impl->lightData; }
const LayerBuckets& GraphicsManager::GetLayerBuckets() const { return impl->layerBuckets; }
std::shared_ptr<Window> GraphicsManager::GetWindow() const { return impl->window; }
bool GraphicsManager::HasContext() const { return impl->context != nullptr; }
int GraphicsManager::GetWidth() const { return impl->width; }
int GraphicsManager::GetHeight() const { return impl->height; }
std::uint32_t GraphicsManager::GetCameraBuffer() const { return impl->cameraBuffer; }
std::uint32_t GraphicsManager::GetLightingBuffer() const { return impl->lightingBuffer; }
std::shared_ptr<Mesh> GraphicsManager::GetScreenQuad() const { return impl->screenQuad; }
std::shared_ptr<Shader> GraphicsManager::GetUnlitShader() const { return impl->unlitShader; }
std::shared_ptr<Shader> GraphicsManager::GetScreenShader() const { return impl->screenShader; }
std::shared_ptr<Shader> GraphicsManager::GetShapeShader() const { return impl->shapeShader; }
std::shared_ptr<VorrelEditor::EditorManager> GraphicsManager::GetEditorManager() const {
  return impl->editorManager;
}
void GraphicsManager::SetEditorManager(std::shared_ptr<VorrelEditor::EditorManager> editor) {
  impl->editorManager = std::move(editor);
}

void ResizeCallback(int width, int height) { GraphicsManager::GetGraphicsManager()->OnResize(width, height); }

}  // namespace VorrelEngine
