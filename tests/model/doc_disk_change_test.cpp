/*
 * Checks when saving a document asks before it overwrites a file that has changed since the
 * document last opened or saved it. Each test begins with a trip file in a temporary folder,
 * written by the fixture. A test opens that file in one document, lets a second document save over
 * it, then saves the first and looks at the recorded prompts. The author's first name serves as
 * the mark that tells whose save is on the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <QTemporaryDir>

#include "model/itinerix_doc.h"
#include "scripted_prompts.h"

namespace {

using model_test::CScriptedPrompts;

// Two editors on one travel: the second one's save goes over the file first.
class DiskChange : public ::testing::Test {
protected:
    DiskChange() : m_path((std::filesystem::path(m_dir.path().toStdString()) / "trip.trv").string()) {
        Save(CItinerixDoc(nullptr, nullptr), "Первый");
    }

    // An author named name saved over the trip by another editor.
    void Save(CItinerixDoc&& doc, const char* name) { SaveAs(doc, name, m_path); }
    // Changes only the first name and expects the save to succeed. ASSERT_TRUE leaves just this
    // function, so a failed save is reported but the calling test runs on.
    static void SaveAs(CItinerixDoc& doc, const char* name, const std::string& path) {
        doc.SetEditMode(true);
        CAuthor author = doc.GetAuthor();
        author.SetFirstName(name);
        doc.SetAuthor(author);
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    // Reads through a new document, so the answer comes from the file and not from what a test's
    // document holds in memory.
    std::string AuthorOnDisk() const {
        CItinerixDoc doc(nullptr, nullptr);
        return doc.OnOpenDocument(m_path) ? doc.GetAuthor().GetFirstName() : "(does not open)";
    }

    // Must stay declared before m_path, whose initialiser in the constructor asks this folder for
    // its path.
    QTemporaryDir m_dir;
    std::string m_path;
    CScriptedPrompts m_prompts;
};

TEST_F(DiskChange, SavingOverAFileAnotherProgramChangedAsksFirst) {
    const struct {
        MsgResult answer;
        bool saved;
        const char* onDisk;
    } cases[] = {
        {MsgResult::Overwrite, true, "Мой"},
        {MsgResult::SaveAs, false, "Чужой длинный"},
        {MsgResult::Cancel, false, "Чужой длинный"},
    };
    // Both documents open the file before either saves, so the other one's save makes the state
    // known to `mine` out of date.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        CItinerixDoc mine(nullptr, &m_prompts);
        ASSERT_TRUE(mine.OnOpenDocument(m_path));
        CItinerixDoc other(nullptr, nullptr);
        ASSERT_TRUE(other.OnOpenDocument(m_path));
        Save(std::move(other), "Чужой длинный");

        // The prompts object is shared by all the cases; without clearing, the count of one
        // message would fail from the second case on.
        m_prompts.messages.clear();
        m_prompts.messageAnswer = c.answer;
        mine.SetEditMode(true);
        CAuthor author;
        author.SetFirstName("Мой");
        mine.SetAuthor(author);
        // Called directly because the SaveAs helper insists on success, and here two of the three
        // answers make the save return false.
        EXPECT_EQ(mine.OnSaveDocument(m_path), c.saved);
        ASSERT_EQ(m_prompts.messages.size(), 1u);
        EXPECT_EQ(m_prompts.messages[0].code, MsgCode::ChangedOnDisk);
        EXPECT_EQ(m_prompts.messages[0].args, std::vector<std::string>{m_path}) << "names the file";
        EXPECT_EQ(m_prompts.messages[0].buttons, MsgButtons::OverwriteSaveAsCancel);
        // Both refusals leave the file alone and the document modified; only this flag tells a
        // wish for another name from a cancel.
        EXPECT_EQ(mine.WantsOtherName(), c.answer == MsgResult::SaveAs);
        EXPECT_EQ(mine.IsModified(), !c.saved);
        EXPECT_EQ(AuthorOnDisk(), c.onDisk);
        Save(CItinerixDoc(nullptr, nullptr), "Первый");  // the next case starts afresh
    }
}

TEST_F(DiskChange, AFileAsItWasOpenedOrLastSavedIsSavedOverWithoutAQuestion) {
    CItinerixDoc mine(nullptr, &m_prompts);
    ASSERT_TRUE(mine.OnOpenDocument(m_path));
    SaveAs(mine, "Мой", m_path);
    // The second save in a row shows that a save also renews the state the file is compared with,
    // not just the opening.
    SaveAs(mine, "Мой второй", m_path);
    EXPECT_TRUE(m_prompts.messages.empty()) << "its own saves are no change of another program";

    // Once overwritten, the file is the document's again.
    CItinerixDoc other(nullptr, nullptr);
    ASSERT_TRUE(other.OnOpenDocument(m_path));
    Save(std::move(other), "Чужой");
    m_prompts.messageAnswer = MsgResult::Overwrite;
    SaveAs(mine, "Мой третий", m_path);
    // The messages are not cleared in this test, so the count stays at 1 through every later save
    // that must not ask.
    EXPECT_EQ(m_prompts.messages.size(), 1u);
    SaveAs(mine, "Мой четвёртый", m_path);
    EXPECT_EQ(m_prompts.messages.size(), 1u);

    // Another name is another file; a file that is gone has nothing to lose.
    CItinerixDoc third(nullptr, nullptr);
    ASSERT_TRUE(third.OnOpenDocument(m_path));
    Save(std::move(third), "Чужой снова");
    // The trip file has just been changed by `third`, yet saving under another path asks nothing.
    const std::string elsewhere = m_path + ".copy.trv";
    SaveAs(mine, "Мой пятый", elsewhere);
    std::filesystem::remove(elsewhere);
    // The document has saved to this path before, and the file's removal since then does not count
    // as a change to ask about.
    SaveAs(mine, "Мой шестой", elsewhere);
    EXPECT_EQ(m_prompts.messages.size(), 1u);
}

}  // namespace
