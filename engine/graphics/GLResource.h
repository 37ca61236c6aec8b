#pragma once
#include <cstddef>

namespace VorrelEngine {

// Base of every engine object that owns OpenGL names (textures, meshes, shaders). Each deletes
// its names when destroyed, but many live in process-wide caches and statics that outlast the
// context; graphics shut-down therefore releases every live one while the context still
// exists, after which they hold no names and their destruction touches no GL.
class GLResource {
public:
  GLResource(const GLResource&) = delete;
  GLResource& operator=(const GLResource&) = delete;

  // Deletes the GL names of every live resource; the objects stay usable as empty ones.
  static void ReleaseAll();
  static std::size_t LiveCount();

protected:
  GLResource();
  virtual ~GLResource();

  // Deletes the object's names and forgets them; safe to call more than once.
  virtual void ReleaseGL() = 0;
};

}  // namespace VorrelEngine
