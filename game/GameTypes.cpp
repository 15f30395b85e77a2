/*
 * Passes one registry through the engine's registration and then each game layer's, so a higher
 * layer can refer to types that a lower one has already registered.
 */
#include "game/GameTypes.h"

#include "base/BaseTypes.h"
#include "engine/data/TypeRegistry.h"
#include "levels/LevelsTypes.h"
#include "services/ServicesTypes.h"
#include "shell/ShellTypes.h"
#include "toolkit/ToolkitTypes.h"
#include "ui/UiTypes.h"

void RegisterGameTypes(engine::TypeRegistry& r) {
    engine::RegisterEngineTypes(r);
    // Layer by layer, lowest first.
    RegisterBaseTypes(r);
    RegisterServicesTypes(r);
    RegisterUiTypes(r);
    RegisterShellTypes(r);
    RegisterToolkitTypes(r);
    RegisterLevelsTypes(r);
}
