#pragma once

namespace TestSupport {

// Makes the driver report every GL error through its debug output; each one fails the running
// test. Shader compiler messages are expected in tests of broken sources and pass. Needs a
// current context with the GL entry points loaded.
void InstallGLErrorCheck();

}  // namespace TestSupport
