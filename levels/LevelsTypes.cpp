#include "levels/LevelsTypes.h"

#include "engine/data/TypeRegistry.h"
#include "levels/LevelRegistrations.h"

void RegisterLevelsTypes(engine::TypeRegistry& r) {
    RegisterLevel1Types(r);
    RegisterLevel2Types(r);
    RegisterLevel4Types(r);
    RegisterLevel5Types(r);
    RegisterLevel6Types(r);
    RegisterLevel8Types(r);
    RegisterLevel9Types(r);
    RegisterLevel10Types(r);
    RegisterLevel18Types(r);
    RegisterLevel20Types(r);
    RegisterLevel21Types(r);
    RegisterLevel27Types(r);
    RegisterLevel37Types(r);
    RegisterLevel38Types(r);
    RegisterLevel45Types(r);
    RegisterLevel47Types(r);
    RegisterLevel48Types(r);
    RegisterLevel49Types(r);
    RegisterLevel53Types(r);
    RegisterLevel54Types(r);
}
