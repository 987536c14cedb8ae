#include "ui/shell/lock_keys.h"

#include <array>

#include <QGuiApplication>

#ifdef ITX_HAVE_X11
// After every Qt header: Xlib defines macros (KeyPress, None, Bool) that clash with them.
#include <X11/XKBlib.h>
#endif

#ifdef ITX_HAVE_X11
namespace {

// The indicator bits of the three locks in the keymap, -1 for one it lacks.
std::array<int, 3> IndicatorBits(Display* display) {
    std::array<int, 3> bits{-1, -1, -1};
    const std::array<const char*, 3> names{"Caps Lock", "Num Lock", "Scroll Lock"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Atom atom = XInternAtom(display, names[i], True);
        int index = -1;
        if (atom != None && XkbGetNamedIndicator(display, atom, &index, nullptr, nullptr, nullptr)) bits[i] = index;
    }
    return bits;
}

}  // namespace
#endif

std::optional<LockKeyState> QueryLockKeys() {
#ifdef ITX_HAVE_X11
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (display == nullptr) return std::nullopt;
    // One display for the whole run, and its keymap's indicator names do not move.
    static const std::array<int, 3> bits = IndicatorBits(display);
    unsigned state = 0;
    if (XkbGetIndicatorState(display, XkbUseCoreKbd, &state) != Success) return std::nullopt;
    const auto on = [state](int bit) { return bit >= 0 && (state & (1u << bit)) != 0; };
    return LockKeyState{on(bits[0]), on(bits[1]), on(bits[2])};
#else
    return std::nullopt;
#endif
}
