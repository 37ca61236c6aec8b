#include "graphics/GLResource.h"

#include <unordered_set>
#include <vector>

namespace VorrelEngine {

namespace {

std::unordered_set<GLResource*>& LiveResources() {
  // Never destroyed, so resources in other statics can unregister at any point of process exit.
  static auto* live = new std::unordered_set<GLResource*>();
  return *live;
}

}  // namespace

GLResource::GLResource() { LiveResources().insert(this); }

GLResource::~GLResource() { LiveResources().erase(this); }

void GLResource::ReleaseAll() {
  // A copy, so the walk stays valid whatever a release does.
  const std::vector<GLResource*> live(LiveResources().begin(), LiveResources().end());
  for (GLResource* resource : live) {
    if (LiveResources().count(resource) != 0) resource->ReleaseGL();
  }
}

std::size_t GLResource::LiveCount() { return LiveResources().size(); }

}  // namespace VorrelEngine
