#pragma once

#include <optional>

struct LockKeyState {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// The keyboard's lock states as the X server's indicators show them; none where the
// display does not tell (offscreen, Wayland). A lock the keymap lacks reads as off.
std::optional<LockKeyState> QueryLockKeys();
