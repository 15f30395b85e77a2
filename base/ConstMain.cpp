/*
 * Claims the shared instance on waking if none is held, and registers the object fields by name.
 */
#include "base/ConstMain.h"

#include "engine/data/TypeRegistry.h"

void ConstMain::Awake() {
    if (!_instance) _instance = this;
}

void ConstMain::Register(engine::TypeRegistry& r) {
    r.Add<ConstMain>("ConstMain")
        .Field("lampShop", &ConstMain::lampShop)
        .Field("UI", &ConstMain::UI);
}
