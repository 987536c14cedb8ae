/*
 * Stands in for the user and for a view when tests run document operations. Messages are recorded
 * and answered at once, and each dialog is passed to the script with the object it would edit, so
 * that a test can change that object and decide the result. The recording view registers itself
 * with a document and collects the hints sent to it.
 */
#pragma once

#include <string>
#include <vector>

#include "core/doc_hint.h"
#include "model/doc_prompts.h"
#include "core/document_base.h"
#include "model/itinerix_doc.h"
#include "res/text/messages.h"
#include "tests/support/dialog_script.h"

namespace model_test {

// Plays the user for document operations: records every message and answers it with
// `messageAnswer`; the dialogs are played from the script.
class CScriptedPrompts : public CDocPrompts, public test_support::CDialogScript {
public:
    // Keeps the code and arguments beside the finished text, so a test can check the meaning
    // without depending on the wording.
    struct Message {
        MsgCode code;
        std::vector<std::string> args;
        std::string text;  // the words the user reads
        MsgButtons buttons;
        MsgIcon icon;
    };

    std::vector<Message> messages;
    // Every message gets this answer until the test assigns another one.
    MsgResult messageAnswer = MsgResult::Ok;

    MsgResult MessageBox(const CDocMessage& message, MsgButtons buttons, MsgIcon icon) override {
        messages.push_back({message.code, message.args, FormatMessage(message), buttons, icon});
        return messageAnswer;
    }
    bool EditSheet(CItinerixDoc&, CMapSheet& sheet) override { return Play(Dialog::Sheet, onSheet, sheet); }
    // Only the editable place reaches the script; the const one and the numbers are dropped.
    bool EditPlace(CItinerixDoc&, const CMapSheet&, const CPlace&, CPlace& place, std::int32_t, std::int32_t,
                   std::int32_t) override {
        return Play(Dialog::Place, onPlace, place);
    }
    bool EditWay(CItinerixDoc&, const CWay&, CWay& way) override { return Play(Dialog::Way, onWay, way); }
    bool EditPicture(CItinerixDoc&, CPicture& picture, std::int32_t) override {
        return Play(Dialog::Picture, onPicture, picture);
    }
    bool EditAuthor(CItinerixDoc&, CAuthor& author) override { return Play(Dialog::Author, onAuthor, author); }
    bool EditTravel(CItinerixDoc&, CTravelData& travel) override { return Play(Dialog::Travel, onTravel, travel); }
    bool EditRoute(CItinerixDoc&, CRoute& route) override { return Play(Dialog::Route, onRoute, route); }
};

// A view that keeps every hint it was sent.
class CRecordingView : public CDocView {
public:
    // The view holds a reference and unregisters in its destructor, so the document must outlive
    // it.
    explicit CRecordingView(CDocumentBase& doc) : m_doc(doc) { m_doc.AddView(this); }
    ~CRecordingView() override { m_doc.RemoveView(this); }
    void OnUpdate(CDocView*, const CDocHint& hint) override { hints.push_back(hint); }

    std::vector<CDocHint> hints;

private:
    CDocumentBase& m_doc;
};

}  // namespace model_test
