// Test and benchmark programs take their main from their framework, so this registers the game
// and the editor with the engine while the program loads, as the game's main does first.
#include "program/ProgramRegistration.h"

namespace {

const bool registered = (Kethra::RegisterWithEngine(), true);

}  // namespace
