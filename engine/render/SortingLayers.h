#pragma once
// The game's sorting layers: names in drawing order. "Default" always exists and has order 0;
// layers listed before it draw behind it (negative order), layers after it in front.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    // Replaces the table; "Default" is added at the front when the list leaves it out.
    // A name keeps its id across calls, so renderers that stored an id stay on their layer.
    static void SetLayers(const std::vector<std::string>& namesInOrder);
    static std::vector<std::string> Names();

    // The layer's id, or -1 when no layer has that name.
    static int IdOf(std::string_view name);
    // The layer's name, or "" for an unknown id.
    static std::string NameOf(int id);
    // Drawing order relative to "Default"; unknown ids sort as "Default".
    static int OrderOf(int id);
    static bool IsValid(int id);
};

}  // namespace engine
