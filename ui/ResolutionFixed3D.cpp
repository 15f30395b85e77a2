/*
 * Sorts the screen into one of a few shape classes by its width divided by its height. Awake
 * publishes the component in `instance` and, unless a test value is set, calls InitRatio, which
 * passes the screen size to Classify and stores the answer in `currRatio`. Other code reads the
 * class from there, so it must not ask before this Awake has run. Classify itself touches no state
 * and can be called with any size.
 */
#include "ui/ResolutionFixed3D.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Screen.h"

namespace {

// True when the aspect lies less than 0.02 from one of the values, which absorbs small differences
// in pixel size.
bool Near(float aspect, std::initializer_list<float> values) {
    for (float v : values)
        if (std::fabs(aspect - v) < 0.02f) return true;
    return false;
}

}  // namespace

void ResolutionFixed3D::Awake() {
    instance = this;
    // Only Awake respects `testResolution`; calling InitRatio directly overwrites `currRatio` even
    // when it is set.
    if (!testResolution) InitRatio();
}

void ResolutionFixed3D::InitRatio() {
    engine::Debug::Log(std::string("testResolution:") + (testResolution ? "True" : "False"));
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    bool detected = true;
    currRatio = Classify(width, height, &detected);
    if (!detected) engine::Debug::LogError("NOT DETECT DEVICE !!!!!");
    engine::Debug::LogWarning("DETECT DEVICE: " + std::to_string(width) + "x" +
                              std::to_string(height) + "Ratio: " + RatioName(currRatio));
}

ResolutionFixed3D::Ratio ResolutionFixed3D::Classify(int width, int height, bool* detected) {
    if (detected) *detected = true;
    // The bands overlap, so the order of the tests decides.
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0;
    if (Near(aspect, {0.75f, 0.703125f})) return Ratio::Ratio34;
    if (Near(aspect, {0.625f})) return Ratio::Ratio58;
    if (std::fabs(aspect - 0.5625f) <= 0.02f || Near(aspect, {0.6f, 0.5620609f, 0.5859375f}))
        return Ratio::Ratio916;
    if (Near(aspect, {0.6666667f})) return Ratio::Ratio23;
    if (Near(aspect, {0.5555556f, 0.5f, 0.46153846f, 0.4864865f})) return Ratio::RatioOthers;
    // RatioOthers is both a matched class and the fallback, so only `detected` tells them apart. A
    // landscape 1920x1080 gives about 1.78 and ends here.
    if (detected) *detected = false;
    return Ratio::RatioOthers;
}

const char* ResolutionFixed3D::RatioName(Ratio ratio) {
    switch (ratio) {
        case Ratio::Ratio23:
            return "Ratio23";
        case Ratio::Ratio34:
            return "Ratio34";
        case Ratio::Ratio916:
            return "Ratio916";
        case Ratio::RatioIphoneX:
            return "RatioIphoneX";
        case Ratio::Ratio58:
            return "Ratio58";
        case Ratio::RatioOthers:
            return "RatioOthers";
    }
    // Reached only by a value outside the enumerators, such as a bad number cast to Ratio.
    return "RatioOthers";
}

void ResolutionFixed3D::Register(engine::TypeRegistry& r) {
    // These numbers must follow the order of the enum in the header; inserting a class in the
    // middle shifts the ones after it.
    r.Enum<Ratio>("ResolutionFixed3D::Ratio", {{"Ratio23", 0},
                                               {"Ratio34", 1},
                                               {"Ratio916", 2},
                                               {"RatioIphoneX", 3},
                                               {"Ratio58", 4},
                                               {"RatioOthers", 5}});
    r.Add<ResolutionFixed3D>("ResolutionFixed3D")
        .Field("testResolution", &ResolutionFixed3D::testResolution)
        .Field("currRatio", &ResolutionFixed3D::currRatio)
        .Method("InitRatio", &ResolutionFixed3D::InitRatio)
        .Method("DetectAndFixResolution", &ResolutionFixed3D::DetectAndFixResolution);
}
