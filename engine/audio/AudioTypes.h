#pragma once
// Registers the sound components.

namespace engine {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& r);

}  // namespace engine
