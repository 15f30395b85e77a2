#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the engine's and every game layer's component types; the game, the tests and the
// data validator all start from here.
void RegisterGameTypes(engine::TypeRegistry& r);
