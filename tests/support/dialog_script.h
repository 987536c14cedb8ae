#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "model/doc_prompts.h"

namespace test_support {

// The user's part in the property dialogs of a prompts fake: records every dialog,
// answers from a script (OK once the script runs out) and lets a test edit the object the
// way the dialog would on OK.
class CDialogScript {
public:
    enum class Dialog { Sheet, Place, Way, Picture, Author, Travel, Route };

    std::vector<Dialog> dialogs;
    std::deque<bool> answers;  // the next dialogs' results; true is OK

    // Run before a dialog answers OK, as the user's edits.
    std::function<void(CMapSheet&)> onSheet;
    std::function<void(CPlace&)> onPlace;
    std::function<void(CWay&)> onWay;
    std::function<void(CPicture&)> onPicture;
    std::function<void(CRoute&)> onRoute;
    std::function<void(CAuthor&)> onAuthor;
    std::function<void(CTravelData&)> onTravel;

protected:
    template <class T>
    bool Play(Dialog dialog, const std::function<void(T&)>& edit, T& object) {
        dialogs.push_back(dialog);
        bool ok = true;
        if (!answers.empty()) {
            ok = answers.front();
            answers.pop_front();
        }
        if (ok && edit) edit(object);
        return ok;
    }
};

}  // namespace test_support
