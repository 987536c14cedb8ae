#pragma once

// The buttons, icon and answer of a message box, shared by the documents that ask and the
// framework that shows the box.
// OverwriteSaveAsCancel asks before replacing a file another program changed.
enum class MsgButtons { Ok, YesNo, YesNoCancel, OverwriteSaveAsCancel };
enum class MsgIcon { None, Information, Question, Warning, Error };
enum class MsgResult { Ok, Cancel, Yes, No, Overwrite, SaveAs };
