#pragma once
#include <memory>
#include <string>

namespace VorrelEngine {

// Base of the engine's singleton services: a display name, the lifecycle operations start-up,
// the frame loop and shut-down call, and optional profiling into the frame clock's histories.
class Manager {
public:
  Manager(std::string name, bool profile);
  virtual ~Manager();
  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;

  virtual bool Initialise();  // default: false
  virtual void Reserved1();   // kept for slot order; nothing calls it
  virtual void Update();
  virtual void Render();
  virtual void Reserved2();   // kept for slot order; nothing calls it
  virtual bool Uninitialise();  // default: false

  // With profiling on, EndProfile reports the seconds since the last BeginProfile (or since clock
  // reading 0 when there was none) under the manager's name; with it off both do nothing.
  void BeginProfile();
  void EndProfile();

  const std::string& GetName() const;
  bool IsProfiling() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace VorrelEngine
