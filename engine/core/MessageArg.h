#pragma once
// The one constant argument that a message, an invoke or a bound event carries.

#include <string>
#include <variant>

#include "engine/core/Object.h"

namespace engine {

using MessageArg = std::variant<std::monostate, int, float, std::string, bool, Ref<Object>>;

}  // namespace engine
