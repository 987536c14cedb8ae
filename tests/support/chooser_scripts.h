#pragma once

#include <cstdint>
#include <optional>

#include "framework/color_dialog.h"
#include "framework/file_dialog.h"
#include "framework/url_open.h"
#include "tests/support/hook_script.h"

namespace test_support {

// The file and colour dialogs and the hand-over of URLs to the desktop, answered by a test;
// a dialog not answered is cancelled, a URL not answered is taken by nobody.
using CFileDialogScript = CHookScript<std::optional<FileDialogResult>, const FileDialogRequest&, &SetFileDialogHook>;
using CColorDialogScript = CHookScript<std::optional<std::uint32_t>, std::uint32_t, &SetColorDialogHook>;
using CUrlOpenScript = CHookScript<bool, const QUrl&, &SetUrlOpenHook>;

}  // namespace test_support
