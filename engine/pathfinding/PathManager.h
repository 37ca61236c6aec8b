#pragma once
#include <memory>

#include "utilities/Manager.h"

namespace VorrelEngine {

class GameObject;

// Stands in for the path manager until waypoint paths land: it finds and forgets the target
// every agent chases ("Ship") at the places scene loading asks for, with the same log lines.
class PathManager : public Manager {
public:
  PathManager();
  ~PathManager() override;

  static std::shared_ptr<PathManager> GetPathManager();

  // Takes the first object named "Ship" that does not hold hide flag 0x01 as the target.
  bool Initialise() override;
  // Nothing to follow yet.
  void Update() override;
  // Forgets the target.
  bool Uninitialise() override;

  std::shared_ptr<GameObject> target;
};

}  // namespace VorrelEngine
