#include "game/GameTypes.h"

#include "engine/data/TypeRegistry.h"
#include "levels/LevelsTypes.h"
#include "services/ServicesTypes.h"
#include "shell/ShellTypes.h"
#include "toolkit/ToolkitTypes.h"
#include "ui/UiTypes.h"

void RegisterGameTypes(engine::TypeRegistry& r) {
    engine::RegisterEngineTypes(r);
    RegisterShellTypes(r);
    RegisterToolkitTypes(r);
    RegisterUiTypes(r);
    RegisterServicesTypes(r);
    RegisterLevelsTypes(r);
}
