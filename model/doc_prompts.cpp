#include "model/doc_prompts.h"

MsgResult CDocPrompts::MessageBox(const CDocMessage&, MsgButtons buttons, MsgIcon) {
    switch (buttons) {
        case MsgButtons::Ok: return MsgResult::Ok;
        case MsgButtons::YesNo: return MsgResult::No;
        case MsgButtons::YesNoCancel: return MsgResult::Cancel;
        case MsgButtons::OverwriteSaveAsCancel: return MsgResult::Cancel;
    }
    // Reached only by a value outside the cases above; leaving out a default lets the compiler
    // warn about an enumerator without an answer.
    return MsgResult::Cancel;
}

bool CDocPrompts::EditSheet(CItinerixDoc&, CMapSheet&) { return false; }

bool CDocPrompts::EditPlace(CItinerixDoc&, const CMapSheet&, const CPlace&, CPlace&, std::int32_t, std::int32_t,
                            std::int32_t) {
    return false;
}

bool CDocPrompts::EditWay(CItinerixDoc&, const CWay&, CWay&) { return false; }

bool CDocPrompts::EditPicture(CItinerixDoc&, CPicture&, std::int32_t) { return false; }

bool CDocPrompts::EditAuthor(CItinerixDoc&, CAuthor&) { return false; }

bool CDocPrompts::EditTravel(CItinerixDoc&, CTravelData&) { return false; }

bool CDocPrompts::EditRoute(CItinerixDoc&, CRoute&) { return false; }
