#pragma once

#include <vector>

#include <QString>

#include "framework/message_box.h"
#include "tests/support/hook_script.h"

namespace test_support {

// Answers every message box instead of the user while it lives and records what was
// asked; a box closed without an answer gives OK for a box with only OK, else Cancel.
class CMessageBoxScript : public CHookScript<MsgResult, const MessageBoxRequest&, &SetMessageBoxHook> {
public:
    CMessageBoxScript() { otherwise = Dismissed; }

    static MsgResult Dismissed(const MessageBoxRequest& request) {
        return request.buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Cancel;
    }

    std::vector<QString> Texts() const {
        std::vector<QString> texts;
        for (const MessageBoxRequest& box : asked) texts.push_back(box.text);
        return texts;
    }
};

}  // namespace test_support
