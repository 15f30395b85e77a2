// Bytes as a level-object file: what LoadObjectFile does with a file's text under resources/,
// its JSON reading and then the build of the templates. Templates a file names come from the
// source tree's resources/, as in the game.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Millions of rejected files would flood the console and the data folder's log.
    engine::Debug::SetStderrEnabled(false);
    engine::Debug::SetFileEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A world of its own for each input (the first one registers the engine's types), so no
    // template or cached resource of one input reaches the next.
    engine::World world;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json doc;
    engine::JsonError error;
    if (!engine::ParseJsonText(text, doc, error)) {
        if (error.message.empty()) std::abort();  // a rejected file always says why
        return 0;
    }
    engine::ObjectFileResult result =
        engine::BuildObjectFile(doc, "LevelData/Fuzz.json", engine::FileShape::Template);
    // A template file builds exactly one root, or nothing and says why.
    if (result.ok() != (result.roots.size() == 1)) std::abort();
    // What loaded writes back to a file that loads again.
    for (engine::GameObject* root : result.roots) {
        nlohmann::json written = engine::WriteObjectTree(root);
        if (!engine::BuildObjectFile(written, "LevelData/Fuzz2.json", engine::FileShape::Template)
                 .ok())
            std::abort();
    }
    return 0;
}
