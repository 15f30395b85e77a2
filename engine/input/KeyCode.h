#pragma once
// Hardware keys the game listens to: a desktop keyboard in development, the back key on phones.

#include <string_view>

namespace engine {

// clang-format off
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Escape,  // the phone's back key arrives as Escape
    Space, Return, Backspace,
    PageUp, PageDown, Home,
    F12,
    LeftShift, RightShift,
    Count
};
// clang-format on

// "A", "Alpha3", "Escape"...; empty for None.
std::string_view KeyName(KeyCode key);
// KeyCode::None when the name is unknown.
KeyCode KeyFromName(std::string_view name);

}  // namespace engine
