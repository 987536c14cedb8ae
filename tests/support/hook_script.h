#pragma once

#include <deque>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace test_support {

// Answers every request of one replaceable window (a message box, a file or colour dialog)
// instead of the user while it lives, and records what was asked; the hook it replaced
// comes back when it goes. `Set` is the window's hook setter, which returns the hook it
// replaces.
template <class Answer, class Arg, auto Set>
class CHookScript {
public:
    using Request = std::remove_cvref_t<Arg>;

    CHookScript() : m_previous(Set([this](Arg request) { return Reply(request); })) {}
    ~CHookScript() { Set(std::move(m_previous)); }
    CHookScript(const CHookScript&) = delete;
    CHookScript& operator=(const CHookScript&) = delete;

    std::vector<Request> asked;  // every request, in order
    std::deque<Answer> answers;  // the next requests' answers
    // The answer once `answers` has run out; at first what cancelling the window gives.
    std::function<Answer(const Request&)> otherwise = [](const Request&) { return Answer{}; };
    std::function<void()> onAsk;  // run while the window shows, before it is answered

private:
    Answer Reply(const Request& request) {
        asked.push_back(request);
        if (onAsk) onAsk();
        if (answers.empty()) return otherwise(request);
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::function<Answer(Arg)> m_previous;
};

}  // namespace test_support
