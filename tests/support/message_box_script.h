#pragma once

#include <deque>
#include <functional>
#include <vector>

#include <QString>

#include "framework/message_box.h"

namespace test_support {

// Answers every message box instead of the user while it lives and records what was
// asked; the hook it replaced comes back when it goes.
class CMessageBoxScript {
public:
    CMessageBoxScript()
        : m_previous(SetMessageBoxHook([this](const MessageBoxRequest& request) { return Answer(request); })) {}
    ~CMessageBoxScript() { SetMessageBoxHook(std::move(m_previous)); }
    CMessageBoxScript(const CMessageBoxScript&) = delete;
    CMessageBoxScript& operator=(const CMessageBoxScript&) = delete;

    // What closing the box gives: OK for a box with only OK, else Cancel.
    static MsgResult Dismissed(const MessageBoxRequest& request) {
        return request.buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Cancel;
    }

    std::vector<QString> Texts() const {
        std::vector<QString> texts;
        for (const MessageBoxRequest& box : boxes) texts.push_back(box.text);
        return texts;
    }

    std::vector<MessageBoxRequest> boxes;  // every box asked, in order
    std::deque<MsgResult> answers;         // the next boxes' answers
    // The answer once `answers` has run out.
    std::function<MsgResult(const MessageBoxRequest&)> otherwise = Dismissed;
    std::function<void()> onBox;  // run while a box shows, before it is answered

private:
    MsgResult Answer(const MessageBoxRequest& request) {
        boxes.push_back(request);
        if (onBox) onBox();
        if (answers.empty()) return otherwise(request);
        const MsgResult answer = answers.front();
        answers.pop_front();
        return answer;
    }

    MessageBoxHook m_previous;
};

}  // namespace test_support
