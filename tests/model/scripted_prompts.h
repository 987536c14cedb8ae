#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/doc_hint.h"
#include "model/doc_prompts.h"
#include "core/document_base.h"
#include "model/itinerix_doc.h"

namespace model_test {

// Plays the user for document operations: records every message and dialog, answers
// dialogs from a script (OK once the script runs out) and lets a test edit the object
// the way the dialog would on OK.
class CScriptedPrompts : public CDocPrompts {
public:
    enum class Dialog { Sheet, Place, Way, Picture, Author, Travel, Route };
    struct Message {
        std::string text;
        MsgButtons buttons;
        MsgIcon icon;
    };

    std::vector<Message> messages;
    std::vector<Dialog> dialogs;
    std::deque<bool> answers;  // the next dialogs' results; true is OK
    MsgResult messageAnswer = MsgResult::Ok;

    // Run before a dialog answers OK, as the user's edits.
    std::function<void(CMapSheet&)> onSheet;
    std::function<void(CPlace&)> onPlace;
    std::function<void(CWay&)> onWay;
    std::function<void(CPicture&)> onPicture;
    std::function<void(CRoute&)> onRoute;
    std::function<void(CAuthor&)> onAuthor;
    std::function<void(CTravelData&)> onTravel;

    MsgResult MessageBox(std::string_view text, MsgButtons buttons, MsgIcon icon) override {
        messages.push_back({std::string(text), buttons, icon});
        return messageAnswer;
    }
    bool EditSheet(CItinerixDoc&, CMapSheet& sheet) override { return Answer(Dialog::Sheet, onSheet, sheet); }
    bool EditPlace(CItinerixDoc&, CMapSheet&, const CPlace&, CPlace& place, std::int32_t, std::int32_t,
                   std::int32_t) override {
        return Answer(Dialog::Place, onPlace, place);
    }
    bool EditWay(CItinerixDoc&, const CWay&, CWay& way) override { return Answer(Dialog::Way, onWay, way); }
    bool EditPicture(CItinerixDoc&, CPicture& picture, std::int32_t) override {
        return Answer(Dialog::Picture, onPicture, picture);
    }
    bool EditAuthor(CItinerixDoc&, CAuthor& author) override { return Answer(Dialog::Author, onAuthor, author); }
    bool EditTravel(CItinerixDoc&, CTravelData& travel) override { return Answer(Dialog::Travel, onTravel, travel); }
    bool EditRoute(CItinerixDoc&, CRoute& route) override { return Answer(Dialog::Route, onRoute, route); }

private:
    bool Answer(Dialog dialog) {
        dialogs.push_back(dialog);
        if (answers.empty()) return true;
        const bool ok = answers.front();
        answers.pop_front();
        return ok;
    }
    template <class T>
    bool Answer(Dialog dialog, const std::function<void(T&)>& edit, T& object) {
        const bool ok = Answer(dialog);
        if (ok && edit) edit(object);
        return ok;
    }
};

// A view that keeps every hint it was sent.
class CRecordingView : public CDocView {
public:
    explicit CRecordingView(CDocumentBase& doc) : m_doc(doc) { m_doc.AddView(this); }
    ~CRecordingView() override { m_doc.RemoveView(this); }
    void OnUpdate(CDocView*, const CDocHint& hint) override { hints.push_back(hint); }

    std::vector<CDocHint> hints;

private:
    CDocumentBase& m_doc;
};

}  // namespace model_test
