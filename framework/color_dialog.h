#pragma once

#include <cstdint>
#include <functional>
#include <optional>

// The colour-choice dialog, replaceable by tests. Colours are 0x00BBGGRR values, as the
// model stores them (255 is pure red, 16711680 pure blue).

using ColorDialogHook = std::function<std::optional<std::uint32_t>(std::uint32_t initial)>;

// Answers every colour dialog instead of the user; an empty hook brings the real dialog
// back. Returns the hook it replaces.
ColorDialogHook SetColorDialogHook(ColorDialogHook hook);

// Modal, owned by the active window, initial preselected; nothing when the user cancels.
std::optional<std::uint32_t> ChooseColorRef(std::uint32_t initial);
