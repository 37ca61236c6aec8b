#include "ComponentPanels.h"

#include "ComponentPanel.h"
#include "audio/AudioSource.h"
#include "component/ComponentInspectors.h"

namespace VorrelEditor {

using VorrelEngine::Component;
using VorrelEngine::ComponentInspectors;

namespace {

// A panel that is the frame and the class's field list.
template <typename T>
void RegisterFieldPanel(const char* label) {
  // Labels are string literals, so the drawer needs no state of its own.
  static const char* const shown = label;
  ComponentInspectors::Register(T::TypeName, [](Component& component) {
    return DrawFieldPanel(static_cast<T&>(component), shown, [](T& c) { return c.GetFields(); });
  });
}

}  // namespace

void RegisterComponentPanels() {
  ComponentInspectors::SetFallback(&DrawFrameOnlyPanel);
  RegisterFieldPanel<VorrelEngine::AudioSource>("AudioSource");
}

}  // namespace VorrelEditor
