/*
 * Holds the process-wide pointer to the type registry in use and answers with a stateless fallback
 * while that pointer is null.
 */
#include "engine/core/ComponentTypes.h"

#include "engine/core/Component.h"

namespace engine {

namespace {

class NoTypes final : public ComponentTypes {
public:
    const std::string* NameOf(const Component&) const override { return nullptr; }
    std::unique_ptr<Component> Create(const Component&) const override { return nullptr; }
    bool Assign(Component&, const Component&) const override { return false; }
    const MethodInfo* FindMethod(const Component&, std::string_view) const override {
        return nullptr;
    }
};

const NoTypes kNoTypes{};
const ComponentTypes* s_current = nullptr;

}  // namespace

const ComponentTypes& ComponentTypes::Current() { return s_current ? *s_current : kNoTypes; }

// Keeps only the address, so the registry must outlive its use here; passing null brings the
// fallback back.
void ComponentTypes::SetCurrent(const ComponentTypes* types) { s_current = types; }

}  // namespace engine
