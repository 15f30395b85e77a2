// Every data file in the repository loads against the registered types: unknown types, fields,
// enum values, methods, paths and assets fail here, naming the file and the JSON pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/assets/AnimatorControllerAsset.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/assets/SkeletonDataAsset.h"
#include "engine/assets/SpriteCatalogue.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/data/FieldContext.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectFile.h"
#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::vector<fs::path> JsonFilesUnder(const fs::path& folder) {
    std::vector<fs::path> out;
    // A missing folder gives an empty list, where the directory iterator would throw.
    if (!fs::exists(folder)) return out;
    for (auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    // Directories are listed in no fixed order; sorting keeps the report the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// Checks one file under assets/ by its place; problems into `in`.
void CheckAssetFile(const fs::path& file, const nlohmann::json& doc, FieldReader& in) {
    fs::path rel = fs::relative(file, ResourceRoot() / "assets");
    // The whole path below assets/, empty for a file directly in it. A file in a deeper folder,
    // such as sprites/more, matches none of the names below and is reported as unknown.
    std::string folder = rel.has_parent_path() ? rel.parent_path().generic_string() : "";
    if (rel == "sprites.json" || folder == "sprites") {
        for (auto& [name, entry] : ParseSpriteCatalogue(doc, in)) {
            // Both scopes last for one entry, so a problem is reported under that entry's name.
            FieldReader::Scope s(in, "sprites"), at(in, name);
            if (!entry.file.empty() && !fs::exists(ResourceRoot() / "assets" / entry.file))
                in.Error("image file '" + entry.file + "' is missing");
            // At run time an undrawable emoji becomes a circle; here it is a mistake.
            Sprite probe(name, 16, 16);
            // The probe is thrown away; drawing into it only shows whether the emoji can be drawn,
            // and `why` takes the reason.
            std::string why;
            if (!entry.emoji.empty() && !RasterizeEmoji(entry.emoji, probe, why))
                in.Error("emoji " + entry.emoji + " cannot be drawn: " + why);
        }
    } else if (rel == "audio.json") {
        // The key is checked before it is read, because [] on a const JSON object must not be
        // given a key that is absent.
        if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_object())
            return in.Error("expected {\"clips\": {\"name\": \"file.wav\"}}");
        for (auto it = doc["clips"].begin(); it != doc["clips"].end(); ++it) {
            FieldReader::Scope s(in, "clips"), at(in, it.key());
            // Tested first, since get<std::string>() throws on any other type.
            if (!it.value().is_string())
                in.Error("expected a file name");
            else if (!fs::exists(ResourceRoot() / "assets/audio" / it.value().get<std::string>()))
                in.Error("audio file '" + it.value().get<std::string>() + "' is missing");
        }
    } else if (folder == "controllers") {
        // The asset itself is dropped. Only the problems written to `in` matter here.
        AnimatorControllerAsset::FromJson(rel.stem().string(), doc, in);
    } else if (folder == "skeletons") {
        SkeletonDataAsset::FromJson(rel.stem().string(), doc, in);
    } else {
        // A new kind of asset file fails the test until it gets a branch above.
        in.Error("not a known kind of asset file");
    }
}

}  // namespace

TEST(DataValidator, EveryRepositoryDataFileLoads) {
    SetResourceRoot(ZENTRIX_SOURCE_DIR);
    RegisterGameTypes(TypeRegistry::Instance());
    World world;
    const fs::path root = ResourceRoot();
    // Problems are collected over the whole run, so one bad file does not hide those in the next.
    std::vector<std::string> problems;
    size_t files = 0;
    auto add = [&](const std::vector<DataProblem>& list) {
        for (const DataProblem& p : list) problems.push_back(p.ToString());
    };
    for (const char* folder : {"scenes", "resources", "assets"}) {
        for (const fs::path& file : JsonFilesUnder(root / folder)) {
            ++files;
            std::string name = DisplayPath(file);
            if (std::string(folder) != "assets") {
                FileShape shape =
                    std::string(folder) == "scenes" ? FileShape::Scene : FileShape::Template;
                ObjectFileResult r = LoadObjectFile(file, shape);
                add(r.problems);
                // Clears each file's objects out of the world before the next file is loaded.
                for (GameObject* g : r.roots) world.DestroyImmediate(g);
                continue;
            }
            nlohmann::json doc;
            std::string error;
            if (!ReadJsonFile(file, doc, error)) {
                problems.push_back(name + ": " + error);
                // Without a readable document there is nothing to check, so the reading error
                // stands alone for this file.
                continue;
            }
            FieldReader in(name);
            CheckAssetFile(file, doc, in);
            add(in.problems());
        }
    }
    for (const std::string& p : problems) ADD_FAILURE() << p;
    // Missing folders count as empty, so with a wrong root the test would otherwise pass without
    // reading a file.
    EXPECT_GT(files, 0u) << "the data folders are never empty";
    SetResourceRoot({});
}
