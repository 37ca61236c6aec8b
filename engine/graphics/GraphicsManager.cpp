/*
 * Owns the GL context and draws each frame from the registered cameras, lights and drawables.
 * CreateContext must succeed before Initialise, which already makes GL calls. In a frame, Update
 * refiles and sorts the drawables; Render then fills the light block, draws the participating
 * cameras into their scene targets, runs those through a shader into post targets, and lays the
 * results over the window or lets the editor draw it. The passes share GL state such as the
 * viewport and the bound screen quad, so their order matters. Uninitialise frees GL names before
 * it deletes the context.
 */
#include "graphics/GraphicsManager.h"

#include <GL/glew.h>

#include <algorithm>
#include <string>
#include <unordered_map>

#include "assets/AssetManager.h"
#include "graphics/Camera.h"
#include "graphics/EditorHooks.h"
#include "graphics/Framebuffer.h"
#include "graphics/GLResource.h"
#include "graphics/Light.h"
#include "graphics/Mesh.h"
#include "graphics/Renderable.h"
#include "graphics/Shader.h"
#include "graphics/ShaderUniforms.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteBatch.h"
#include "graphics/Texture.h"
#include "object/GameObject.h"
#include "object/GameObjectManager.h"
#include "object/LayerMask.h"
#include "transform/Transform.h"
#include "platform/GLContext.h"
#include "platform/Window.h"
#include "utilities/Debug.h"
#include "window/Window.h"

namespace VorrelEngine {

// The manager's whole state, kept behind a pointer so the header needs no GL types. Its shared
// pointers keep cameras, lights and drawables alive while they are registered.
struct GraphicsManager::Impl {
  std::shared_ptr<Window> window;
  Platform::GLContextHandle context = nullptr;
  bool functionsLoaded = false;  // GL entry points usable on the context
  std::vector<std::shared_ptr<Camera>> cameras;
  std::array<std::shared_ptr<Light>, MaxLights> lights;
  // Entry i mirrors light slot i. The array is uploaded as raw memory, so its layout has to match
  // the shaders' lighting block.
  std::array<LightData, MaxLights> lightData;
  LayerBuckets layerBuckets;
  // The bucket each drawable was filed under, so removal finds it after a layer change.
  std::unordered_map<const Renderable*, std::uint64_t> filedUnder;
  // Sized once to MaxDebugShapes. Just the first debugShapeEnd entries are queued; those beyond
  // are blank or left from earlier frames.
  std::vector<DebugShape> debugShapes;
  std::size_t debugShapeEnd = 0;
  std::shared_ptr<Mesh> screenQuad;
  std::shared_ptr<Shader> unlitShader;
  std::shared_ptr<Shader> screenShader;
  std::shared_ptr<Shader> shapeShader;
  GLuint cameraBuffer = 0;
  GLuint lightingBuffer = 0;
  // Read from the window in Initialise and replaced by each OnResize; the frame's viewport uses
  // it.
  int width = 0;
  int height = 0;
  std::shared_ptr<EditorHooks> editor;
};

namespace {

// A standard shader the frame cannot do without: a missing one is reported and its passes skip.
std::shared_ptr<Shader> FindStandardShader(AssetManager& assets, const char* name, bool samplesScreen) {
  std::shared_ptr<Shader> shader = assets.GetShader(name);
  if (!shader) {
    Debug::Log(System_Error, "Graphics Error: Missing standard shader ", name);
    return nullptr;
  }
  // A uniform can be set only on the program in use, hence the Use call. The sampler points at
  // texture unit 0, which BindTargetTexture fills; location -1 means the program has no such
  // active uniform.
  if (samplesScreen && shader->Use()) {
    const GLint location = glGetUniformLocation(shader->GetProgramId(), "screen");
    if (location != -1) glUniform1i(location, 0);
  }
  return shader;
}

// Allocates the block without contents and ties it to an indexed binding point. That binding
// lasts, so later uploads reach the shaders without binding the range again.
GLuint CreateUniformBuffer(GLsizeiptr size, GLenum usage, GLuint binding) {
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_UNIFORM_BUFFER, buffer);
  glBufferData(GL_UNIFORM_BUFFER, size, nullptr, usage);
  glBindBuffer(GL_UNIFORM_BUFFER, 0);
  glBindBufferRange(GL_UNIFORM_BUFFER, binding, buffer, 0, size);
  return buffer;
}

// Zeroes the caller's name, so deleting twice does nothing the second time.
void DeleteBuffer(GLuint& buffer) {
  if (buffer != 0) glDeleteBuffers(1, &buffer);
  buffer = 0;
}

}  // namespace

GraphicsManager::GraphicsManager() : Manager("Graphics Manager", true), impl(std::make_unique<Impl>()) {}

GraphicsManager::~GraphicsManager() = default;

// Built on the first call and shared from then on; ResizeCallback also reaches the manager through
// here.
std::shared_ptr<GraphicsManager> GraphicsManager::GetGraphicsManager() {
  static std::shared_ptr<GraphicsManager> instance = std::make_shared<GraphicsManager>();
  return instance;
}

bool GraphicsManager::CreateContext(const std::shared_ptr<Window>& window) {
  // An earlier context goes first. Uninitialise also drops the stored window, so the new one has
  // to be assigned after it.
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
    // The context is not stored in impl yet, so Uninitialise could not find it and it must be
    // deleted here.
    Platform::DeleteGLContext(context);
    Debug::Log(System_Error, "Graphics Error: Failed to make current context.");
    return false;
  }
  // Stored before the entry points load: if loading fails, Uninitialise can still delete the
  // context, while functionsLoaded being false keeps it from making GL deletions.
  impl->context = context;
  impl->functionsLoaded = false;
  if (!Platform::InitialiseGLFunctions(&failure)) {
    Debug::Log(System_Error, "Graphics Error: Failed to initialise GLEW.");
    Debug::Log(System_Error, "Graphics Error: ", failure);
    return false;
  }
  impl->functionsLoaded = true;
  // Image files usually begin with the top row, GL textures with the bottom one. Setting this here
  // has it in force before the assets are loaded.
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

  // The default camera sees every layer but the editor's. It carries no hide flags, so the
  // first scene load removes it.
  {
    std::shared_ptr<GameObject> object = GameObjectManager::GetGameObjectManager()->Instantiate("Camera");
    auto camera = std::make_shared<Camera>();
    // Takes the editor layer's bits out of the full mask, so ScenePass skips a bucket whose key
    // contains any of them.
    camera->layerMask = LayerMask("", LayerMask::Everything().GetValue() & ~LayerMask::Editor().GetValue());
    object->AddComponent(std::static_pointer_cast<Component>(camera));
  }

  Mesh::GetQuad(1, 1, 1);
  // The quad that the post-process, composite and debug-shape passes all draw.
  impl->screenQuad = Mesh::GetQuad(1, 1, 2);

  WindowResizeHandler = ResizeCallback;
  // Without a window (tests, tools) the manager keeps the last size it was handed.
  if (impl->window) {
    impl->width = impl->window->GetWidth();
    impl->height = impl->window->GetHeight();
  }

  // A repeated Initialise replaces both buffers; without these calls the old names would leak.
  DeleteBuffer(impl->cameraBuffer);
  DeleteBuffer(impl->lightingBuffer);
  // The camera block is rewritten for each camera drawn in a frame, which the dynamic hint tells
  // the driver.
  impl->cameraBuffer = CreateUniformBuffer(CameraBlockSize, GL_DYNAMIC_DRAW, CameraBlockBinding);
  impl->lightingBuffer = CreateUniformBuffer(LightingBlockSize, GL_STATIC_DRAW, LightingBlockBinding);

  // Until this has run the vector is empty and QueueDebugShape refuses every shape.
  impl->debugShapes.assign(MaxDebugShapes, DebugShape{});
  impl->debugShapeEnd = 0;

  Debug::Log(System, "Graphics Manager: Initialised successfully.");
  return true;
}

void GraphicsManager::Update() {
  BeginProfile();
  // Profiling has already begun, so the EndProfile in Render has its match even after this early
  // exit.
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
      // AddRenderable refuses a drawable that still has an entry here, so the entry must go before
      // the refiling below.
      impl->filedUnder.erase(it->get());
      it = bucket.erase(it);
    }
  }
  // Refiling waits for the walk to end, because AddRenderable may append to a bucket being walked
  // and invalidate its iterators.
  for (const auto& renderable : moved) AddRenderable(renderable);
  for (auto& [key, bucket] : impl->layerBuckets) {
    // Stable, so drawables with equal sorting order keep their places and do not swap from one
    // sort to the next.
    std::stable_sort(bucket.begin(), bucket.end(),
                     [](const std::shared_ptr<Renderable>& a, const std::shared_ptr<Renderable>& b) {
                       return a->sortingOrder < b->sortingOrder;
                     });
  }
  // Cleared last, because AddRenderable sets the flag again while refiling.
  RenderablesDirty = false;
}

namespace {

const Colour White(1.0f, 1.0f, 1.0f, 1.0f);

// Asked afresh in each pass. A camera that fails it stays registered but is neither updated nor
// drawn by the frame.
bool TakesPart(const Camera& camera) { return camera.renderEnabled && camera.IsActiveAndEnabled(); }

// A missing or incomplete target leaves the current framebuffer bound, and drawing lands there.
void BindTarget(const std::shared_ptr<Framebuffer>& target) {
  if (target) target->Bind();
}

void UnbindTarget(const std::shared_ptr<Framebuffer>& target) {
  if (target) target->Unbind();
}

// Unit 0 is where the standard shaders' screen sampler points. A missing target binds texture 0,
// so the previous camera's image is not drawn a second time.
void BindTargetTexture(const std::shared_ptr<Framebuffer>& target) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, target ? target->GetColourTexture() : 0);
}

// Six indices make two triangles. The null pointer means offset 0 in the index buffer of the bound
// vertex array, so BindQuad has to come first.
void DrawQuad(const std::shared_ptr<Mesh>& quad) {
  if (quad && quad->IsBuilt()) glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
}

void BindQuad(const std::shared_ptr<Mesh>& quad) {
  if (quad && quad->IsBuilt()) glBindVertexArray(quad->GetVertexArray());
}

}  // namespace

void GraphicsManager::Render() {
  // Comes first so that the lighting block and the batch's light flag are current before any
  // drawable is drawn.
  LightPass();
  // A camera that leaves during a draw (a script detaching it) must not vanish mid-pass.
  const std::vector<std::shared_ptr<Camera>> cameras = SortCameras();
  ScenePass(cameras);
  PostProcessPass(cameras);

  // The window's own framebuffer, cleared; with the editor started, the editor draws the
  // window's content (compositing the cameras into its own windows) instead of the composite.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (impl->editor) {
    glBindVertexArray(0);
    impl->editor->Render();
  } else {
    CompositeCameras(cameras);
  }

  if (impl->window) Platform::SwapWindowBuffers(impl->window->GetHandle());
  EndProfile();
}

void GraphicsManager::LightPass() {
  // Each live, active and enabled light fills its slot; the first gives the ambient.
  bool ambientTaken = false;
  bool anyActive = false;
  for (std::size_t i = 0; i < MaxLights; ++i) {
    const std::shared_ptr<Light>& light = impl->lights[i];
    LightData& record = impl->lightData[i];
    if (!light || !light->IsActiveAndEnabled()) {
      // Blanks the slot; otherwise the light that last filled it would still be in the uploaded
      // block.
      record.SetEmpty();
      continue;
    }
    const std::shared_ptr<GameObject> owner = light->GetGameObject();
    const std::shared_ptr<Transform> transform = owner ? owner->GetTransform() : nullptr;
    // Without a transform the light sits at the origin with (0, 1) as its up direction.
    const Vector2 position = transform ? transform->GetPosition() : Vector2();
    const Vector2 up = transform ? transform->GetUp() : Vector2(0.0f, 1.0f);
    record.SetLive(light->diffuse, light->specular, position, up, light->radius, light->intensity, light->cutOff,
                   light->cutOffOuter, light->type);
    anyActive = true;
    if (!ambientTaken) {
      // The lowest active slot wins: with lights in slots 2 and 5 the ambient comes from slot 2.
      // With none active, AmbientColour keeps its last value.
      AmbientColour = light->ambient;
      ambientTaken = true;
    }
  }
  if (impl->lightingBuffer != 0) {
    glBindBuffer(GL_UNIFORM_BUFFER, impl->lightingBuffer);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, LightingBlockSize, impl->lightData.data());
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
  }
  SpriteBatch::SetAnyLightActive(anyActive);
}

// Sorts the registry itself, dereferencing each entry unchecked, so it may hold no empty pointers.
// Lower sorting orders come first and end up beneath later cameras.
std::vector<std::shared_ptr<Camera>> GraphicsManager::SortCameras() {
  // The order stays in the list for every pass.
  std::sort(impl->cameras.begin(), impl->cameras.end(),
            [](const std::shared_ptr<Camera>& a, const std::shared_ptr<Camera>& b) {
              return a->sortingOrder < b->sortingOrder;
            });
  return impl->cameras;
}

// Sets the viewport once for the later passes too, which works because the targets have the
// window's size. Each camera is finished before the next begins, since all of them share one
// uniform buffer.
void GraphicsManager::ScenePass(const std::vector<std::shared_ptr<Camera>>& cameras) {
  // Every pass draws at the window's size.
  glViewport(0, 0, impl->width, impl->height);
  for (const std::shared_ptr<Camera>& camera : cameras) {
    if (!TakesPart(*camera)) continue;
    const Colour clear = camera->clearColour;
    // Has to precede the binding below: it refreshes the matrices and may recreate the targets,
    // and Framebuffer::Create ends with framebuffer 0 bound.
    camera->Update();
    CameraRenderData& data = camera->GetRenderData();
    BindTarget(data.sceneTarget);
    if (impl->cameraBuffer != 0) {
      glBindBuffer(GL_UNIFORM_BUFFER, impl->cameraBuffer);
      // A matrix is 16 floats of 4 bytes, so the projection fills bytes 0 to 63 of the block and
      // the view bytes 64 to 127.
      glBufferSubData(GL_UNIFORM_BUFFER, 0, 64, data.projection.data());
      glBufferSubData(GL_UNIFORM_BUFFER, 64, 64, data.view.data());
      glBindBuffer(GL_UNIFORM_BUFFER, 0);
    }
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Runs of sprites that share their draw state go out as one draw, in the same order; any
    // other drawable draws what is queued first and may change any state.
    SpriteBatch& batch = SpriteBatch::Shared();
    batch.Forget();
    const std::uint64_t mask = camera->layerMask.GetValue();
    // The map is walked by ascending key with no depth test, so the layer value outranks the
    // sorting order: order 100 in bucket 1 lies under order 0 in bucket 2.
    for (const auto& [key, bucket] : impl->layerBuckets) {
      // The mask must hold every bit of the key. Mask 8 skips bucket 24, since 8 & 24 is 8, while
      // mask 31 draws it.
      if ((mask & key) != key) continue;
      // By position: drawing only notices changes, which the next Update applies, so the
      // bucket holds still; the size is read afresh all the same.
      for (std::size_t i = 0; i < bucket.size(); ++i) {
        Renderable& drawable = *bucket[i];
        // When AddToBatch returns true the batch has taken the drawable, and rendering it here as
        // well would draw it twice.
        if (!drawable.IsActiveAndEnabled() || drawable.AddToBatch(batch)) continue;
        // The drawable may bind anything, so the batch is reset on both sides of it and relies on
        // no state carried across.
        batch.Forget();
        drawable.Render();
        batch.Forget();
      }
    }
    // The debug shapes bind their own shader and quad, so the batch is closed first and the shapes
    // lie on top of the sprites.
    batch.Forget();
    DrawDebugShapes(*camera);
    UnbindTarget(data.sceneTarget);
  }

  // Every camera has drawn every shape queued before this frame began.
  impl->debugShapeEnd = 0;
}

// Samples each scene target while drawing into the matching post target, so no texture is read and
// written at once. ScenePass must have run in this frame, as it updates the cameras and their
// targets.
void GraphicsManager::PostProcessPass(const std::vector<std::shared_ptr<Camera>>& cameras) {
  // Each camera's scene lands at its viewport rectangle of its post target.
  BindQuad(impl->screenQuad);
  // Colour blends by source alpha, but alpha itself accumulates: 0.5 over 0.5 gives 0.5 + 0.5 *
  // 0.5 = 0.75, where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const std::shared_ptr<Camera>& camera : cameras) {
    if (!TakesPart(*camera)) continue;
    CameraRenderData& data = camera->GetRenderData();
    BindTarget(data.postTarget);
    const Colour& clear = camera->clearColour;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Stays false when there is no shader, and turns out false when Use fails; the post target
    // then holds just the clear colour. A failing post-processor does not fall back to the unlit
    // shader.
    bool usable = false;
    if (camera->postProcessor) {
      usable = camera->postProcessor->Use();
      Shader& program = *camera->postProcessor;
      Uniforms::SetVec2(program, "position", camera->ratioPosition);
      Uniforms::SetVec2(program, "size", camera->ratioSize);
      Uniforms::SetFloat(program, "postProcessFloat", camera->postProcessFloat);
      Uniforms::SetVec4(program, "color", White);
    } else if (impl->unlitShader) {
      usable = impl->unlitShader->Use();
      Shader& program = *impl->unlitShader;
      Uniforms::SetVec2(program, "position", camera->ratioPosition);
      Uniforms::SetVec2(program, "size", camera->ratioSize);
      Uniforms::SetFloat(program, "culledHeight", 0.0f);
      Uniforms::SetVec4(program, "color", White);
    }
    BindTargetTexture(data.sceneTarget);
    if (usable) DrawQuad(impl->screenQuad);
    UnbindTarget(data.postTarget);
  }
}

// Draws with the quad that PostProcessPass left bound, so nothing may change the vertex array
// between the two. It ends with vertex array 0 bound.
void GraphicsManager::CompositeCameras(const std::vector<std::shared_ptr<Camera>>& cameras) {
  // Later cameras lie over earlier ones.
  if (impl->screenShader && impl->screenShader->Use()) {
    Shader& program = *impl->screenShader;
    // The scene was already placed at its viewport inside the post target, so that target is laid
    // over the full window.
    Uniforms::SetVec2(program, "position", 0.0f, 0.0f);
    Uniforms::SetVec2(program, "size", 1.0f, 1.0f);
    Uniforms::SetFloat(program, "culledHeight", 0.0f);
    Uniforms::SetVec4(program, "color", White);
    for (const std::shared_ptr<Camera>& camera : cameras) {
      if (!TakesPart(*camera)) continue;
      BindTargetTexture(camera->GetRenderData().postTarget);
      DrawQuad(impl->screenQuad);
    }
  }
  glBindVertexArray(0);
}

// Leaves the queue as it is, so the next camera draws the same shapes; ScenePass empties it after
// the last one.
void GraphicsManager::DrawDebugShapes(const Camera& camera) {
  if (impl->debugShapeEnd == 0 || !impl->shapeShader) return;
  // Drawables before this may have left another vertex array bound.
  BindQuad(impl->screenQuad);
  if (!impl->shapeShader->Use()) return;
  Shader& program = *impl->shapeShader;
  // The reciprocal of the zoom, kept within 0.1 to 5: zoom 2 gives 0.5, zoom 0.1 would give 10 and
  // is held at 5, zoom 20 would give 0.05 and is raised to 0.1.
  const float zoomSize = std::clamp(1.0f / camera.zoom, 0.1f, 5.0f);
  for (std::size_t i = 0; i < impl->debugShapeEnd; ++i) {
    const DebugShape& shape = impl->debugShapes[i];
    Uniforms::SetVec2(program, "position", shape.position);
    Uniforms::SetVec2(program, "size", shape.size);
    Uniforms::SetInt(program, "shape", shape.shape);
    Uniforms::SetInt(program, "outlined", shape.outlined);
    Uniforms::SetInt(program, "isWorld", shape.isWorld ? 1 : 0);
    Uniforms::SetFloat(program, "zoomSize", zoomSize);
    Uniforms::SetVec4(program, "color", shape.colour);
    DrawQuad(impl->screenQuad);
  }
}

// Drops the manager's own references, then empties every live resource in place, since other
// owners may hold some for longer. The caches are cleared so that a later Initialise does not pick
// up emptied objects.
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

// May be called again or without a context: the GL part is skipped and just the window is let go.
bool GraphicsManager::Uninitialise() {
  if (impl->context) {
    const Platform::WindowHandle handle = impl->window ? impl->window->GetHandle() : nullptr;
    // Names can be deleted only through loaded entry points and with their context current, so
    // both are checked first.
    if (impl->functionsLoaded && Platform::MakeGLContextCurrent(handle, impl->context)) ReleaseCachedGLObjects();
    if (!Platform::ReleaseCurrentGLContext()) Debug::Log(System_Error, "Graphics Error: Failed to reset context.");
    Platform::DeleteGLContext(impl->context);
    impl->context = nullptr;
    impl->functionsLoaded = false;
  }
  // The window goes with its context: nothing is drawn on it or sized from it any more.
  impl->window.reset();
  Debug::Log(System, "Graphics Manager: Uninitialised successfully.");
  return true;
}

// Appends without sorting; the dirty flag has the next Update put the bucket in order.
bool GraphicsManager::AddRenderable(const std::shared_ptr<Renderable>& renderable) {
  if (!renderable) return false;
  const std::shared_ptr<GameObject> owner = renderable->GetGameObject();
  if (!owner) return false;
  if (impl->filedUnder.count(renderable.get()) != 0) return false;
  const std::uint64_t layer = owner->GetLayer();
  impl->layerBuckets[layer].push_back(renderable);
  // Remembers the key used now, as the owner's layer may change later. The bucket's shared pointer
  // keeps the drawable alive, so this raw address cannot be reused while it is filed.
  impl->filedUnder.emplace(renderable.get(), layer);
  RenderablesDirty = true;
  return true;
}

// Leaves the dirty flag alone, because taking an element out keeps the others in order.
bool GraphicsManager::RemoveRenderable(const std::shared_ptr<Renderable>& renderable) {
  if (!renderable) return false;
  const auto filed = impl->filedUnder.find(renderable.get());
  if (filed == impl->filedUnder.end()) return false;
  auto& bucket = impl->layerBuckets[filed->second];
  bucket.erase(std::remove(bucket.begin(), bucket.end(), renderable), bucket.end());
  // Comes after the bucket lookup, which reads the key through this iterator.
  impl->filedUnder.erase(filed);
  return true;
}

// Cameras that are switched off are updated too, so they already have the new size when they
// return. The walk uses a copy, so a change to the registry cannot disturb it.
void GraphicsManager::OnResize(const int& width, const int& height) {
  impl->width = width;
  impl->height = height;
  const std::vector<std::shared_ptr<Camera>> cameras = impl->cameras;
  for (const std::shared_ptr<Camera>& camera : cameras) {
    CameraRenderData& data = camera->GetRenderData();
    data.windowWidth = width;
    data.windowHeight = height;
    camera->Update();
  }
  if (impl->editor) impl->editor->LayOutWindows(width, height);
}

bool GraphicsManager::QueueDebugShape(const DebugShape& shape) {
  // The vector never grows here; its size is the limit. A shape queued after ScenePass has emptied
  // the queue waits for the next frame.
  if (impl->debugShapeEnd >= impl->debugShapes.size()) return false;
  impl->debugShapes[impl->debugShapeEnd++] = shape;
  return true;
}

std::size_t GraphicsManager::GetDebugShapeCount() const { return impl->debugShapeEnd; }
const std::vector<DebugShape>& GraphicsManager::GetDebugShapes() const { return impl->debugShapes; }
// Hands out the registry itself, so callers add and remove cameras in place; Render draws from a
// copy.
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
std::shared_ptr<EditorHooks> GraphicsManager::GetEditor() const { return impl->editor; }
// An empty pointer brings the camera composite back at the next Render.
void GraphicsManager::SetEditor(std::shared_ptr<EditorHooks> editor) { impl->editor = std::move(editor); }

// A free function, as the handler slot takes no object; the size goes to the shared instance,
// whichever manager installed the handler.
void ResizeCallback(int width, int height) { GraphicsManager::GetGraphicsManager()->OnResize(width, height); }

}  // namespace VorrelEngine
