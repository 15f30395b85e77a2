#pragma once
// Where a stand-in SDK reports what it did ("ad", "share"), for whoever watches a run. The
// program that installs the stand-in hands it one; without one nothing is reported.

#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::sdk {

using EventSink = std::function<void(std::string_view name, nlohmann::json fields)>;

}  // namespace engine::sdk
