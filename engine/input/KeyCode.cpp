/*
 * Translates between key codes and their names through one table indexed by the code's value. The
 * table is built on first use and never changes afterwards, so the views handed out by KeyName
 * stay valid while the program runs.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string>

namespace engine {

namespace {
constexpr int kCount = static_cast<int>(KeyCode::Count);

const std::array<std::string, kCount>& Names() {
    static const std::array<std::string, kCount> names = [] {
        std::array<std::string, kCount> n{};
        // Relies on the letters being consecutive in the enum: A + 2 must be C. The digits below
        // need the same.
        for (int i = 0; i < 26; ++i)
            n[static_cast<int>(KeyCode::A) + i] = std::string(1, static_cast<char>('A' + i));
        for (int i = 0; i < 10; ++i)
            n[static_cast<int>(KeyCode::Alpha0) + i] = "Alpha" + std::to_string(i);
        // A key added to the enum needs an entry here, or KeyName returns an empty name for it.
        auto set = [&](KeyCode k, const char* s) { n[static_cast<int>(k)] = s; };
        set(KeyCode::UpArrow, "UpArrow");
        set(KeyCode::DownArrow, "DownArrow");
        set(KeyCode::LeftArrow, "LeftArrow");
        set(KeyCode::RightArrow, "RightArrow");
        set(KeyCode::Escape, "Escape");
        set(KeyCode::Space, "Space");
        set(KeyCode::Return, "Return");
        set(KeyCode::Backspace, "Backspace");
        set(KeyCode::PageUp, "PageUp");
        set(KeyCode::PageDown, "PageDown");
        set(KeyCode::Home, "Home");
        set(KeyCode::F12, "F12");
        set(KeyCode::LeftShift, "LeftShift");
        set(KeyCode::RightShift, "RightShift");
        return n;
    }();
    return names;
}
}  // namespace

std::string_view KeyName(KeyCode key) {
    int i = static_cast<int>(key);
    if (i <= 0 || i >= kCount) return {};
    return Names()[static_cast<size_t>(i)];
}

KeyCode KeyFromName(std::string_view name) {
    // Keeps an empty name from matching a key that has no entry.
    if (name.empty()) return KeyCode::None;
    const auto& names = Names();
    // Starts past None and compares exactly, so "escape" does not find Escape.
    for (int i = 1; i < kCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

}  // namespace engine
