#pragma once

#include <cstdint>
#include <optional>

#include "framework/color_dialog.h"
#include "framework/file_dialog.h"
#include "tests/support/hook_script.h"

namespace test_support {

// The file and colour dialogs answered by a test; what is not answered is cancelled.
using CFileDialogScript = CHookScript<std::optional<FileDialogResult>, const FileDialogRequest&, &SetFileDialogHook>;
using CColorDialogScript = CHookScript<std::optional<std::uint32_t>, std::uint32_t, &SetColorDialogHook>;

}  // namespace test_support
