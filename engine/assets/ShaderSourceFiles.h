#pragma once
#include <string>

namespace VorrelEngine {

// The stage files found for one shader name: full paths, each empty until a file of that stage
// turns up. A later file of a stage replaces an earlier one.
struct ShaderSourceFiles {
  std::string vertexPath;
  std::string fragmentPath;
  std::string geometryPath;
};

}  // namespace VorrelEngine
