/*
 * Gives start-up code one list of global functions that fill a type registry level by level. They
 * share one signature and take the registry by reference, so the caller owns it and can pass the
 * same one to each.
 */
#pragma once
// One registration function a level: its classes, editor fields and bound operations.

namespace engine {
// A forward declaration is enough for references; a file that defines one of these functions needs
// the full type.
class TypeRegistry;
}

void RegisterLevel1Types(engine::TypeRegistry& r);
void RegisterLevel2Types(engine::TypeRegistry& r);
void RegisterLevel4Types(engine::TypeRegistry& r);
void RegisterLevel5Types(engine::TypeRegistry& r);
void RegisterLevel6Types(engine::TypeRegistry& r);
void RegisterLevel8Types(engine::TypeRegistry& r);
void RegisterLevel9Types(engine::TypeRegistry& r);
void RegisterLevel10Types(engine::TypeRegistry& r);
void RegisterLevel18Types(engine::TypeRegistry& r);
void RegisterLevel20Types(engine::TypeRegistry& r);
void RegisterLevel21Types(engine::TypeRegistry& r);
void RegisterLevel27Types(engine::TypeRegistry& r);
void RegisterLevel37Types(engine::TypeRegistry& r);
void RegisterLevel38Types(engine::TypeRegistry& r);
void RegisterLevel45Types(engine::TypeRegistry& r);
void RegisterLevel47Types(engine::TypeRegistry& r);
void RegisterLevel48Types(engine::TypeRegistry& r);
void RegisterLevel49Types(engine::TypeRegistry& r);
void RegisterLevel53Types(engine::TypeRegistry& r);
// Level54.cpp defines this without including this header, so a signature changed on one side shows
// up at link time, not when compiling.
void RegisterLevel54Types(engine::TypeRegistry& r);
