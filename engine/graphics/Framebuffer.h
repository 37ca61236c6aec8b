#pragma once
#include <cstdint>

#include "graphics/GLResource.h"

namespace VorrelEngine {

// A render target: a framebuffer with an RGBA colour texture and a depth-stencil renderbuffer.
// One that failed its completeness check is never bound; drawing then goes to whatever
// framebuffer is bound (the window's). Shared through shared pointers (the editor reads them).
class Framebuffer : public GLResource {
public:
  struct Data {
    std::uint32_t fbo = 0;
    std::uint32_t depthStencil = 0;
    std::uint32_t colourTexture = 0;
    bool complete = false;
  };

  Framebuffer(int width, int height);
  ~Framebuffer() override;

  // (Re)creates the target at the size. The names of the previous one are deleted first,
  // complete or not, so re-creating on every resize never leaks. An incomplete result writes
  // "Post Processor Error: Not Complete" to standard output and the error log.
  void Create(int width, int height);

  // Binds this target, or binds framebuffer 0, when it is complete; otherwise nothing changes.
  void Bind() const;
  void Unbind() const;

  bool IsComplete() const { return data.complete; }
  std::uint32_t GetFramebuffer() const { return data.fbo; }
  std::uint32_t GetColourTexture() const { return data.colourTexture; }
  std::uint32_t GetDepthStencil() const { return data.depthStencil; }

protected:
  void ReleaseGL() override;

private:
  Data data;
};

}  // namespace VorrelEngine
