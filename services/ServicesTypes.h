#pragma once

namespace engine {
class TypeRegistry;
}

// Lists every component type of the services layer.
void RegisterServicesTypes(engine::TypeRegistry& r);
