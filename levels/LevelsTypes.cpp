#include "levels/LevelsTypes.h"

// Calls every level folder's registration function; cmake/Levels.cmake writes it into the build
// folder from the folders under levels/.
void RegisterLevelFolderTypes(engine::TypeRegistry& r);

void RegisterLevelsTypes(engine::TypeRegistry& r) { RegisterLevelFolderTypes(r); }
