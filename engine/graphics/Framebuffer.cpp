/*
 * Builds, binds and frees an off-screen GL render target: a colour texture to draw into and sample
 * later, plus a depth-stencil renderbuffer. Creating drops the old names first, so one object can
 * be resized in place, and the completeness result decides whether binding has any effect. Release
 * zeroes the stored names, so the destructor can run after GL is gone.
 */
#include "graphics/Framebuffer.h"

#include <GL/glew.h>

#include <iostream>

#include "utilities/Debug.h"

namespace VorrelEngine {

Framebuffer::Framebuffer(int width, int height) { Create(width, height); }

Framebuffer::~Framebuffer() { ReleaseGL(); }

void Framebuffer::ReleaseGL() {
  // Without GL no name is ever made, so these zero tests also keep unloaded entry points from
  // being called.
  if (data.fbo != 0) glDeleteFramebuffers(1, &data.fbo);
  if (data.depthStencil != 0) glDeleteRenderbuffers(1, &data.depthStencil);
  if (data.colourTexture != 0) glDeleteTextures(1, &data.colourTexture);
  data = Data{};
}

void Framebuffer::Create(int width, int height) {
  ReleaseGL();
  // Cameras also live where no GL was ever loaded (object tests, tools); they get no targets.
  if (glGenFramebuffers == nullptr) return;

  glGenFramebuffers(1, &data.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, data.fbo);

  glGenTextures(1, &data.colourTexture);
  glBindTexture(GL_TEXTURE_2D, data.colourTexture);
  // The null pointer allocates storage without filling it; the contents are undefined until the
  // first clear.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // GL's default minifying filter expects mipmaps, and with none made here the texture could not
  // be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, data.colourTexture, 0);

  glGenRenderbuffers(1, &data.depthStencil);
  glBindRenderbuffer(GL_RENDERBUFFER, data.depthStencil);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, data.depthStencil);

  data.complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!data.complete) {
    std::cout << "Post Processor Error: Not Complete\n";
    Debug::Log(System_Error, "Post Processor Error: Not Complete");
  }
  // Creation ends on framebuffer 0, so a caller that had a target bound must bind it again.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Framebuffer::Bind() const {
  if (data.complete) glBindFramebuffer(GL_FRAMEBUFFER, data.fbo);
}

void Framebuffer::Unbind() const {
  if (data.complete) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace VorrelEngine
