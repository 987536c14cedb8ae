/*
 * Checks which views a document calls on an update and what a new document resets. The views
 * record the sender and hint code of each call, and the tests compare these lists.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/doc_hint.h"
#include "core/document_base.h"
#include "tests/support/bare_document.h"

namespace {

class CCountingView : public CDocView {
public:
    void OnUpdate(CDocView* sender, const CDocHint& hint) override {
        senders.push_back(sender);
        codes.push_back(hint.code);
        // Runs after the call is recorded, so a view whose callback changes the document's view
        // list still counts its own call.
        if (onUpdate) onUpdate();
    }
    std::vector<CDocView*> senders;
    std::vector<CDocHint::Code> codes;
    std::function<void()> onUpdate;
};

TEST(DocumentBase, UpdateReachesEveryRegisteredViewButTheSender) {
    CBareDocument doc;
    CCountingView a, b, c;
    doc.AddView(&a);
    doc.AddView(&b);
    // Added twice on purpose: b must still get each update once.
    doc.AddView(&b);
    doc.AddView(&c);
    doc.RemoveView(&c);
    CDocHint hint;
    hint.code = CDocHint::kRouteDeleted;
    doc.UpdateAllViews(&a, hint);
    // Without a sender no view is left out, so this is the one update that reaches a.
    doc.UpdateAllViews(nullptr);
    EXPECT_EQ(a.codes, std::vector<CDocHint::Code>{CDocHint::kNone});
    EXPECT_EQ(b.codes, (std::vector<CDocHint::Code>{CDocHint::kRouteDeleted, CDocHint::kNone}));
    EXPECT_EQ(b.senders, (std::vector<CDocView*>{&a, nullptr}));
    EXPECT_TRUE(c.codes.empty());
}

TEST(DocumentBase, AViewThatLeavesDuringAnUpdateIsNotCalledAfterwards) {
    CBareDocument doc;
    CCountingView first, second;
    // The removal happens while the document is going through its views, so that walk must bear a
    // change of the list.
    first.onUpdate = [&] { doc.RemoveView(&second); };
    doc.AddView(&first);
    doc.AddView(&second);
    doc.UpdateAllViews(nullptr);
    EXPECT_EQ(first.codes.size(), 1u);
    EXPECT_TRUE(second.codes.empty());
    EXPECT_EQ(doc.GetViews(), std::vector<CDocView*>{&first});
}

TEST(DocumentBase, NewDocumentClearsThePathAndTheModifiedFlag) {
    CBareDocument doc;
    doc.SetPathName("/tmp/x.trv");
    doc.SetModifiedFlag();
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetPathName(), "");
    EXPECT_FALSE(doc.IsModified());
}

}  // namespace
