#pragma once

#include <utility>

// The one replaceable stand-in of each chooser and box that tests answer instead of the
// user; each hook type has its own slot. Empty means the real window.
template <class Hook>
Hook& HookSlot() {
    static Hook hook;
    return hook;
}

// Puts `hook` in its slot and returns the one it replaces.
template <class Hook>
Hook ReplaceHook(Hook hook) {
    return std::exchange(HookSlot<Hook>(), std::move(hook));
}

// The hook's answer when one is set, else the real window's.
template <class Hook, class Real, class... Args>
auto HookOr(Real&& real, const Args&... args) {
    if (const Hook& hook = HookSlot<Hook>()) return hook(args...);
    return real(args...);
}
