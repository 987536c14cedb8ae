/*
 * Checks the page that fills the main window's area while no travel window is open: its entries,
 * its size, and what a click on each kind of entry does. The helpers read the page through its Qt
 * child widgets, as titles, notes and labels, so the tests see what a user would. Most tests run
 * in a full shell, where opening and closing files fills the recent list behind the page; the last
 * one builds a page alone and records its callbacks.
 */
#include <algorithm>
#include <stdexcept>

#include <QCommandLinkButton>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest/QTest>

#include "res/resource_ids.h"
#include "res/text/ui_texts.h"
#include "shell_test_support.h"
#include "ui/shell/start_page.h"

namespace shell_test {
namespace {

// The interface texts are UTF-8 char arrays, and this conversion keeps their non-Latin letters
// intact.
QString Text(const char* text) { return QString::fromUtf8(text); }

// The page's entries from the top down, each as "title | note".
QStringList Entries(const CStartPage& page) {
    // findChildren() follows the object tree, not the layout, so the buttons are sorted by height
    // to get the order on screen.
    QList<QCommandLinkButton*> buttons = page.findChildren<QCommandLinkButton*>();
    std::sort(buttons.begin(), buttons.end(), [&page](const QWidget* a, const QWidget* b) {
        // Positions are mapped to the page because y() alone is relative to each button's own
        // parent.
        return a->mapTo(&page, QPoint()).y() < b->mapTo(&page, QPoint()).y();
    });
    QStringList entries;
    for (const QCommandLinkButton* button : buttons) entries << button->text() + " | " + button->description();
    return entries;
}

bool Shows(const CStartPage& page, const QString& text) {
    const QList<QLabel*> labels = page.findChildren<QLabel*>();
    // The whole text must match, and a hidden label counts too.
    return std::any_of(labels.begin(), labels.end(), [&text](const QLabel* label) { return label->text() == text; });
}

void Click(const CStartPage& page, const QString& title) {
    for (QCommandLinkButton* button : page.findChildren<QCommandLinkButton*>()) {
        if (button->text() == title) {
            QTest::mouseClick(button, Qt::LeftButton);
            Settle();
            // Stops at once: the click may have changed the page, and the remaining pointers in
            // the list might no longer be valid.
            return;
        }
    }
    // Not fatal, so the test goes on and its later checks fail as well.
    ADD_FAILURE() << "no entry " << title.toStdString();
}

const QString kOpenEntry = Text(ui_text::kStartPageOpen) + " | " + Text(ui_text::kStartPageOpenNote);
const QString kNewEntry = Text(ui_text::kStartPageNew) + " | " + Text(ui_text::kStartPageNewNote);

class StartPageTest : public ShellTest {
protected:
    CStartPage& Page() {
        // The classes carry no meta-object of their own: found by name.
        auto* page = dynamic_cast<CStartPage*>(Main().findChild<QWidget*>(QStringLiteral("startPage")));
        // Throws because ASSERT macros need a function returning void; GoogleTest reports the
        // exception as a failure of the test.
        if (page == nullptr) throw std::runtime_error("the main window has no start page");
        return *page;
    }
    // A recent file's note shows its folder with the platform's own separators.
    QString Folder() const { return QDir::toNativeSeparators(folder.path()); }
    // Opens the files and closes their windows again, so that the recent files list them.
    void OpenAndClose(const QStringList& names) {
        for (const QString& name : names) {
            WriteTravel(FilePath(name), {"Лист"});
            // A failed ASSERT leaves only this helper, not the test that called it.
            ASSERT_NE(app->OpenDocumentFile(FilePath(name)), nullptr);
        }
        Settle();
        // Each close makes another window active, until ActiveFrame() is null and the page is
        // back. The files are opened in the order given, so the last name heads the recent list.
        while (CChildFrame* frame = ActiveFrame()) {
            frame->close();
            Settle();
        }
    }
};

TEST_F(StartPageTest, ShowsWhileNoWindowIsOpenWithTheTravelsOpenedMeanwhile) {
    StartEmpty();
    EXPECT_TRUE(Page().isVisible());
    // Nothing has been opened yet, so the two fixed entries stand alone, with a label in place of
    // the recent files.
    EXPECT_EQ(Entries(Page()), (QStringList{kOpenEntry, kNewEntry}));
    EXPECT_TRUE(Shows(Page(), Text(ui_text::kStartPageNoRecent)));

    WriteTravel(FilePath("first.trv"), {"Первый"});
    WriteTravel(FilePath("second.trv"), {"Второй"});
    ASSERT_NE(app->OpenDocumentFile(FilePath("first.trv")), nullptr);
    ASSERT_NE(app->OpenDocumentFile(FilePath("second.trv")), nullptr);
    Settle();
    EXPECT_FALSE(Page().isVisible());
    // Two windows are open, so the first close must not bring the page back; only the second does.
    ActiveFrame()->close();
    Settle();
    EXPECT_FALSE(Page().isVisible()) << "a window is still open";
    ActiveFrame()->close();
    Settle();
    ASSERT_TRUE(Page().isVisible());
    // The latest opened comes first: second.trv went in after first.trv and stands above it, and
    // the fixed entries follow.
    EXPECT_EQ(Entries(Page()), (QStringList{"second.trv | " + Folder(), "first.trv | " + Folder(), kOpenEntry, kNewEntry}));
    EXPECT_FALSE(Shows(Page(), Text(ui_text::kStartPageNoRecent)));
}

TEST_F(StartPageTest, CoversTheWholeAreaAsItsSizeChanges) {
    StartEmpty();
    QWidget* viewport = Main().GetMdiArea()->viewport();
    Main().resize(700, 500);
    Settle();
    // Equal to the viewport's rect, the page starts at its corner and fills it; the second, larger
    // size shows that it follows a resize and isn't just sized once.
    EXPECT_EQ(Page().geometry(), viewport->rect());
    Main().resize(1100, 800);
    Settle();
    EXPECT_EQ(Page().geometry(), viewport->rect());
}

// Two nulls carry meaning: no title means the recent file is clicked, and no chosen file means
// that no file dialog may open.
struct ClickCase {
    const char* name;
    const char* title;  // of the entry clicked; null for the recent file
    const char* chosen;  // the file the open dialog gives, or null
    std::vector<std::string> documents;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class StartPageClick : public StartPageTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(StartPageClick, OpensWhatTheEntrySaysAndGoes) {
    const ClickCase& c = GetParam();
    StartEmpty();
    // Leaves recent.trv in the list with no window open, so the page is showing when the click
    // comes.
    OpenAndClose({"recent.trv"});
    WriteTravel(FilePath("chosen.trv"), {"Выбранный"});
    // An answer is queued only where a dialog is due, and the count below checks that it opened
    // exactly then.
    if (c.chosen) fileAnswers.push_back(FilePath(c.chosen));

    Click(Page(), c.title ? Text(c.title) : QStringLiteral("recent.trv"));
    EXPECT_EQ(DocumentTitles(), c.documents);
    EXPECT_EQ(fileDialogs.asked.size(), c.chosen ? 1u : 0u);
    EXPECT_FALSE(Page().isVisible());
    EXPECT_EQ(Boxes(), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Shell, StartPageClick,
                         ::testing::Values(ClickCase{"Recent", nullptr, nullptr, {"recent.trv"}},
                                           ClickCase{"Open", ui_text::kStartPageOpen, "chosen.trv", {"chosen.trv"}},
                                           // Start-up made Travel1 and closed it again.
                                           ClickCase{"New", ui_text::kStartPageNew, nullptr, {"Travel2"}}),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(StartPageTest, ARecentTravelThatIsGoneIsToldAndLeavesThePage) {
    StartEmpty();
    OpenAndClose({"kept.trv", "gone.trv"});
    // Removed only after it was opened and closed, so the page still lists it when it is clicked.
    ASSERT_TRUE(QFile::remove(FilePath("gone.trv")));

    Click(Page(), QStringLiteral("gone.trv"));
    EXPECT_EQ(DocumentTitles(), std::vector<std::string>{});
    ASSERT_EQ(Boxes().size(), 1);
    // The one box has to name the full path, and the failed entry then drops out of the list while
    // kept.trv stays.
    EXPECT_TRUE(Boxes().front().contains(FilePath("gone.trv")));
    EXPECT_TRUE(Page().isVisible());
    EXPECT_EQ(Entries(Page()), (QStringList{"kept.trv | " + Folder(), kOpenEntry, kNewEntry}));
}

// Where the program came with its sample, the page offers it first among the ways to begin.
TEST(StartPage, OffersTheSampleTravelWhereThereIsOne) {
    // A plain TEST has no fixture to set up the QApplication that widgets need.
    EnsureApp();
    // The sample needn't exist: the path is only shown and handed to the callback. The empty
    // string stands for an installation without one.
    for (const QString& sample : {QStringLiteral("/usr/share/itinerix/default.trv"), QString()}) {
        QMdiArea area;
        area.resize(800, 600);
        area.show();
        QStringList opened;
        std::vector<int> commands;
        // Locals are destroyed in reverse order, so the page goes before the area it was built on
        // and the two lists its callbacks write to by reference.
        CStartPage page(area, {[] { return QStringList{}; }, sample, [&commands](int id) { commands.push_back(id); },
                               [&opened](const QString& path) { opened << path; }});
        QStringList entries{kOpenEntry, kNewEntry};
        if (!sample.isEmpty()) entries.prepend(Text(ui_text::kStartPageSample) + " | " + sample);
        EXPECT_EQ(Entries(page), entries);
        if (sample.isEmpty()) continue;
        Click(page, Text(ui_text::kStartPageSample));
        EXPECT_EQ(opened, QStringList{sample});
        // The sample goes through the open callback with its path and sends no command; the Open
        // entry does the reverse, so commands then holds just kCmdFileOpen.
        EXPECT_EQ(commands, std::vector<int>{});
        Click(page, Text(ui_text::kStartPageOpen));
        EXPECT_EQ(commands, std::vector<int>{kCmdFileOpen});
    }
}

}  // namespace
}  // namespace shell_test
