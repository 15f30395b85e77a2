/*
 * Looks up the input state through the current world on every call and caches nothing.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"

namespace engine {

InputState& Input::state() { return World::Current().Service<InputState>(); }

}  // namespace engine
