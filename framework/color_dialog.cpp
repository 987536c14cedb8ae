/*
 * Obtains a colour from Qt's dialog or from an installed hook, converting between QColor and the
 * packed value on the way in and out.
 */
#include "framework/color_dialog.h"

#include <QApplication>
#include <QColorDialog>

#include "framework/hook.h"

namespace {

std::optional<std::uint32_t> ShowDialog(std::uint32_t initial) {
    const QColor start(static_cast<int>(initial & 0xFF), static_cast<int>((initial >> 8) & 0xFF),
                       static_cast<int>((initial >> 16) & 0xFF));
    const QColor chosen = QColorDialog::getColor(start, QApplication::activeWindow());
    if (!chosen.isValid()) return std::nullopt;
    // Red goes in the low byte: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023.
    return static_cast<std::uint32_t>(chosen.red()) | static_cast<std::uint32_t>(chosen.green()) << 8 |
           static_cast<std::uint32_t>(chosen.blue()) << 16;
}

}  // namespace

ColorDialogHook SetColorDialogHook(ColorDialogHook hook) { return ReplaceHook(std::move(hook)); }

std::optional<std::uint32_t> ChooseColorRef(std::uint32_t initial) {
    return HookOr<ColorDialogHook>(ShowDialog, initial);
}
