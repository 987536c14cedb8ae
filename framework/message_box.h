#pragma once

#include <functional>

#include <QString>

#include "core/message_types.h"

// The one modal message box of the program: the application's display name ("Itinerix")
// as caption, the text as plain text, owned by the active window.

struct MessageBoxRequest {
    QString caption;
    QString text;
    MsgButtons buttons;
    MsgIcon icon;
};
using MessageBoxHook = std::function<MsgResult(const MessageBoxRequest&)>;

// Answers every box instead of the user (tests); an empty hook brings the real box back.
// Returns the hook it replaces.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// The icon of a box that names none: a question mark for Yes/No
// questions, an exclamation mark (MsgIcon::Warning, the same icon) for messages with
// an OK button.
MsgIcon DefaultIcon(MsgButtons buttons);

MsgResult ItxMessageBox(const QString& text, MsgButtons buttons = MsgButtons::Ok);
MsgResult ItxMessageBox(const QString& text, MsgButtons buttons, MsgIcon icon);
