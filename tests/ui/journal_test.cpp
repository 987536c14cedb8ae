// The travel journal: one HTML page with the sheets as SVG drawings and copies of the images.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "model/itinerix_doc.h"
#include "model/ref_lists.h"
#include "res/text/journal_texts.h"
#include "tests/support/qt_app.h"
#include "tests/support/travel_text.h"
#include "tests/support/zone_guard.h"
#include "ui/journal/journal_export.h"
#include "ui/journal/journal_page.h"

namespace {

// A file that cannot be opened reads as an empty string. Parse reports that as an XML error, since
// a document needs a root element, so a missing page does not pass for an empty one.
QString ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// What the page shows as text, element by element, and what it links to; the XML error
// when it is not well-formed.
struct ParsedPage {
    QStringList texts;
    QStringList sources;
    QString title;
    QStringList links;     // "href -> src of the image inside"
    QStringList drawingSizes;  // "width x height" of each sheet's drawing
    QString error;
};

// Goes through the page once, token by token. link holds the href of the anchor that is open at
// the moment, so an image met inside it is recorded both as a source and as a link, while an image
// outside any anchor is only a source. For a sheet's drawing wrapped in a link to itself this
// gives "sheet-1.svg -> sheet-1.svg".
ParsedPage Parse(const QString& html) {
    ParsedPage page;
    QXmlStreamReader xml(html);
    QString link;
    // atEnd is also true after an error, so reading stops at the first malformed spot and the
    // lists hold only what came before it. Tests therefore check error before they trust the
    // lists.
    while (!xml.atEnd()) {
        xml.readNext();
        // Runs of blanks between elements are layout, not text the page shows, and are left out.
        if (xml.isCharacters() && !xml.isWhitespace()) page.texts << xml.text().toString();
        // readElementText moves the reader past the closing tag, so the title does not turn up in
        // texts too.
        if (xml.isStartElement() && xml.name() == QLatin1String("title")) page.title = xml.readElementText();
        if (xml.isStartElement() && xml.name() == QLatin1String("a")) link = xml.attributes().value("href").toString();
        if (xml.isEndElement() && xml.name() == QLatin1String("a")) link.clear();
        if (xml.isStartElement() && xml.name() == QLatin1String("img")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            page.sources << attributes.value("src").toString();
            if (!link.isEmpty()) page.links << link + " -> " + attributes.value("src").toString();
            if (attributes.value("class") == QLatin1String("sheet-drawing")) {
                page.drawingSizes << attributes.value("width").toString() + " x " + attributes.value("height").toString();
            }
        }
    }
    if (xml.hasError()) page.error = xml.errorString() + " at line " + QString::number(xml.lineNumber());
    return page;
}

// Nothing in the folder but what is listed, hidden entries included.
QStringList Entries(const QString& folder) {
    // Entries come sorted by name, ignoring case, which is the default of entryList, so they can
    // be compared with a fixed list. A folder that does not exist gives an empty list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Each test has its own temporary folder and exports to "journal" inside it, a folder that does
// not exist until an export or the test itself makes it. Source images go beside it, so a look at
// the outer folder also shows what an export left behind.
class Journal : public ::testing::Test {
protected:
    // Fonts and the drawing of text need a QGuiApplication; no widgets are used here.
    void SetUp() override { EnsureApp<QGuiApplication>(); }

    JournalResult Export(const CItinerixDoc& doc, const JournalProgress& progress = {}) {
        return ExportJournal(doc, QGuiApplication::font(), Out(), progress);
    }
    QString Out() const { return folder.filePath("journal"); }
    QString Page() const { return ReadAll(folder.filePath("journal/index.html")); }

    // An image file of one colour in the test's folder.
    QString MakeImage(const QString& name, QColor colour) {
        // Names such as "b/view.png" put the image in a subfolder, which save would not create.
        QDir().mkpath(QFileInfo(folder.filePath(name)).absolutePath());
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(folder.filePath(name)));
        return folder.filePath(name);
    }

    QTemporaryDir folder;
};

TEST_F(Journal, TheSampleTravelShowsItsAuthorPlacesRoutesAndSectionsAndEveryLinkedFileLoads) {
    CRefLists lists;
    ASSERT_EQ(lists.LoadRefListsFrom(ITX_EXAMPLES_DIR "/data.ini"), 0);
    CItinerixDoc doc(&lists, nullptr);
    ASSERT_TRUE(doc.OnOpenDocument(ITX_EXAMPLES_DIR "/default.trv"));
    // Starting at -1 makes the first report have to be 0, and each later one exactly one more, so
    // a skipped or repeated step fails.
    int lastDone = -1, lastTotal = -1;
    const JournalResult result = Export(doc, [&](int done, int total) {
        EXPECT_EQ(done, lastDone + 1);
        lastDone = done;
        lastTotal = total;
        return true;
    });
    ASSERT_EQ(result.outcome, JournalOutcome::Written) << result.error;
    EXPECT_EQ(lastDone, lastTotal);  // the end is told

    const QString html = Page();
    const ParsedPage page = Parse(html);
    ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
    const QString text = page.texts.join('\n');
    EXPECT_TRUE(text.contains("Сидоров Иван Петрович"));
    EXPECT_TRUE(text.contains("05.07.2003 – 19.07.2003"));
    for (const auto& sheet : doc.GetSheets()) {
        EXPECT_TRUE(text.contains(QString::fromStdString(sheet->GetMapName())));
        for (const auto& place : sheet->GetPlaces()) {
            if (!place) continue;
            EXPECT_TRUE(text.contains(QString::fromStdString(place->GetName()))) << place->GetName();
        }
    }
    // Each section's leg names its two places, resolved from their numbers.
    std::map<std::int32_t, std::string> names;
    // Collected from all sheets before any route is looked at, because sections name their places
    // only by number, whichever sheet those lie on.
    for (const auto& sheet : doc.GetSheets()) {
        for (const auto& place : sheet->GetPlaces()) if (place) names[place->GetId()] = place->GetName();
    }
    ASSERT_FALSE(doc.GetRoutes().empty());
    for (const auto& route : doc.GetRoutes()) {
        EXPECT_TRUE(page.texts.contains(QString::fromStdString(route->GetName()))) << route->GetName();
        for (const auto& section : route->GetSections()) {
            // An unknown number gives an empty name here, so a section pointing at a place that no
            // sheet has would make a leg with one side blank, and the check below would fail.
            const QString leg = QString::fromStdString(names[section->GetStartId()] + " → " + names[section->GetEndId()]);
            EXPECT_TRUE(page.texts.contains(leg)) << leg.toStdString();
        }
    }
    EXPECT_TRUE(text.contains(QString::fromStdString(lists.m_placeTypes.front())));
    // Looks for the unit together with the no-break space in front of it, the way it follows a
    // number, so the word standing alone elsewhere on the page is not enough.
    EXPECT_TRUE(text.contains(QChar(0x00A0) + QString::fromStdString(lists.m_metrics.front())));
    EXPECT_FALSE(html.contains("<script"));

    // Every image the page shows is there and decodes; the sheets' drawings render.
    int drawings = 0;
    // The sources are relative to the folder of the page, so they are resolved against Out().
    for (const QString& source : page.sources) {
        const QString path = QDir(Out()).filePath(source);
        if (source.endsWith(".svg")) {
            ++drawings;
            QSvgRenderer svg(path);
            EXPECT_TRUE(svg.isValid()) << source.toStdString();
        } else {
            EXPECT_FALSE(QImage(path).isNull()) << source.toStdString();
        }
    }
    EXPECT_EQ(drawings, static_cast<int>(doc.GetSheets().size()));
    // More sources than drawings means that at least one image is shown besides the sheets, so the
    // loop above has tested both kinds.
    EXPECT_GT(page.sources.size(), drawings);
    EXPECT_TRUE(QFileInfo(Out()).permissions() & QFile::ReadOther);

    const QString tidy = QStandardPaths::findExecutable("tidy");
    // Comes last because the skip leaves the test at once: without tidy only the markup check is
    // lost, and failures from the checks above still count.
    if (tidy.isEmpty()) GTEST_SKIP() << "tidy is not installed (scripts/install-deps.sh installs it)";
    QProcess check;
    check.start(tidy, {"-q", "-e", QDir(Out()).filePath("index.html")});
    ASSERT_TRUE(check.waitForFinished());
    // 0: clean, 1: warnings only; 2: errors.
    EXPECT_LT(check.exitCode(), 2) << check.readAllStandardError().toStdString();
    // Stricter than the exit code: a mere warning is also output and fails here. The message of
    // the check above is evaluated only when that check fails; otherwise it would have emptied the
    // stream already.
    EXPECT_EQ(QString::fromUtf8(check.readAllStandardError()).toStdString(), "");
}

// The texts a drawing shows, and every font family it names.
struct DrawingText {
    QString text;  // all its text elements, in order, without blanks
    QSet<QString> families;
};

// Joins all text elements without blanks, so that a label split over several lines, each its own
// element, can still be found as one string.
DrawingText ReadDrawing(const QString& path) {
    DrawingText drawing;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        // Must be read before the text below, because readElementText moves the reader on to the
        // closing tag, which has no attributes.
        if (xml.attributes().hasAttribute("font-family")) drawing.families << xml.attributes().value("font-family").toString();
        if (xml.name() == QLatin1String("text")) drawing.text += xml.readElementText().remove(' ');
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return drawing;
}

TEST_F(Journal, TheSampleSheetsNameAGenericFamilyAndShowEveryLabelWhole) {
    CItinerixDoc doc(nullptr, nullptr);
    ASSERT_TRUE(doc.OnOpenDocument(ITX_EXAMPLES_DIR "/default.trv"));
    ASSERT_EQ(Export(doc).outcome, JournalOutcome::Written);
    int position = 0;
    for (const auto& sheet : doc.GetSheets()) {
        // Drawing files are numbered from 1 in the order of the sheets.
        const DrawingText drawing = ReadDrawing(QString("%1/sheet-%2.svg").arg(Out()).arg(++position));
        // A generic family is one any viewer can supply, whereas a font named from this machine
        // may be missing elsewhere and give other letter widths.
        EXPECT_EQ(drawing.families, QSet<QString>{"sans-serif"}) << sheet->GetMapName();
        // U+2026 is the ellipsis, the sign of a label cut short to fit its box.
        EXPECT_FALSE(drawing.text.contains(QChar(0x2026))) << drawing.text.toStdString();
        std::vector<const CMapObject*> labelled;
        for (const auto& place : sheet->GetPlaces()) labelled.push_back(place);
        for (const auto& way : sheet->GetWays()) labelled.push_back(way);
        for (const CMapObject* object : labelled) {
            // Lists of places and ways can hold empty slots, which have no label to look for.
            if (object == nullptr) continue;
            const QString label = QString::fromStdString(object->GetName()).remove(' ');
            EXPECT_TRUE(drawing.text.contains(label)) << object->GetName() << " on " << sheet->GetMapName();
        }
    }
}

// The last digit chooses the form: 1 takes the first, 2 to 4 the second, the rest the third.
// Numbers ending in 11 to 14 take the third whatever their last digit, so 22 gives "дня" but 12
// and 112 give "дней", and 101 gives "день" but 111 "дней".
TEST(JournalTexts, RussianNounsAfterANumber) {
    const journal_text::CPluralForms forms{"день", "дня", "дней"};
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "дней"},  {1, "день"},  {2, "дня"},   {4, "дня"},    {5, "дней"},   {11, "дней"}, {12, "дней"},
        {14, "дней"}, {21, "день"}, {22, "дня"},  {25, "дней"},  {101, "день"}, {111, "дней"}, {112, "дней"},
    };
    for (const auto& [count, form] : cases) EXPECT_STREQ(journal_text::Plural(forms, count), form) << count;
}

TEST_F(Journal, TheTitleNamesTheTravelAndEachRouteAddsUp) {
    // Dates are parsed and shown as whole days, so the time zone is pinned for the length of the
    // test.
    test_support::ZoneGuard zone;
    CRefLists lists;
    lists.m_metrics = {"км", "верста"};
    CItinerixDoc doc(&lists, nullptr);
    // Клин to Тверь along a way of 12.5, a section nowhere yet, one from a place not there.
    using namespace travel_text;
    ReadTravel(doc, Map({.id = 1, .rect = CRect{0, 0, 800, 600}}, Place({.id = 1, .name = "Клин"}) +
                                                                   Place({.id = 2, .name = "Тверь"}) +
                                                                   Way({.id = 1, .begin = 1, .end = 2, .length = 12.5})) +
                      Route({.id = 1, .name = "Север"}, Section({.startId = 1, .endId = 2, .wayId = 1, .dateStart = "2003-07-05"}) +
                                                            Section(SectionFields{}) +
                                                            Section({.startId = 77, .dateFinish = "2003-07-07"})));
    CAuthor author;
    author.SetSecondName("Иванов");
    author.SetFirstName("Пётр");
    doc.SetAuthor(author);
    CTravelData travel = doc.GetTravelData();
    travel.m_dateBegin = ParseDate("2003-07-05");
    travel.m_dateEnd = ParseDate("2003-07-07");
    doc.SetTravelData(travel);

    ASSERT_EQ(Export(doc).outcome, JournalOutcome::Written);
    const ParsedPage page = Parse(Page());
    ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
    EXPECT_EQ(page.title, "Север · 05.07.2003 – 07.07.2003 · Иванов Пётр");
    const QChar nbsp(0x00A0);
    // The total adds up the three sections: only the first has a way, so the length is 12.5,
    // written with a decimal comma, and two sections are counted as having no way. From 5 to 7
    // July is 3 days with both ends included. Place 77 is on no sheet, so it is shown by its
    // number, while an end never given is said to be missing.
    for (const QString& shown : {QString("Всего: 12,5") + nbsp + "км · 3" + nbsp + "дня · 2" + nbsp + "участка без дороги",
                                 QString("Клин → Тверь"), QString("12,5") + nbsp + "км · 05.07.2003",
                                 QString("Места не указаны"), QString("дорога не указана"),
                                 QString("место № 77 → место не указано"), QString("дорога не указана · 07.07.2003")}) {
        EXPECT_TRUE(page.texts.contains(shown)) << shown.toStdString() << "\n" << page.texts.join('\n').toStdString();
    }
    // The sheet's drawing, at the sheet's size, links to itself for a phone to show whole.
    EXPECT_EQ(page.links, QStringList{"sheet-1.svg -> sheet-1.svg"});
    EXPECT_EQ(page.drawingSizes, QStringList{"800 x 600"});

    // Without routes, dates or author the title still says what the page is.
    CItinerixDoc bare(nullptr, nullptr);
    // The first export filled this folder, and an export refuses one that is not empty.
    ASSERT_TRUE(QDir(Out()).removeRecursively());
    ASSERT_EQ(Export(bare).outcome, JournalOutcome::Written);
    EXPECT_EQ(Parse(Page()).title, "Путешествие");
}

TEST_F(Journal, MarkupInTheTravelsTextsIsShownAsText) {
    // Ends in a control character that XML does not allow even when escaped, so it has to be
    // dropped from the page; shown is the same text without it. The "&amp;" must come out as these
    // five characters, not as a single "&".
    const std::string nasty = "a<b>&amp; \"q\" 'x' </p><script>alert(1)</script>\x01";
    const std::string shown = "a<b>&amp; \"q\" 'x' </p><script>alert(1)</script>";
    CItinerixDoc doc(nullptr, nullptr);
    using namespace travel_text;
    ReadTravel(doc, Map({.id = 1, .name = nasty, .description = nasty},
                      Place({.id = 1, .name = nasty, .pictUrl = "\"><img src=x>"})) +
                      Route({.id = 1, .name = nasty}, Section({.description = nasty})));
    ASSERT_EQ(doc.GetSheets().front()->GetMapName(), nasty) << "read back as written";
    CAuthor author;
    author.SetFirstName(nasty);
    doc.SetAuthor(author);
    CTravelData travel = doc.GetTravelData();
    travel.m_description = nasty;
    doc.SetTravelData(travel);

    ASSERT_EQ(Export(doc).outcome, JournalOutcome::Written);
    const ParsedPage page = Parse(Page());
    // Written through unescaped, the text would open b and then close p, which breaks the nesting,
    // so a name that got into the page as markup shows up as a parse error.
    ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
    const QString expected = QString::fromStdString(shown);
    // Author, description, sheet name (heading and alt), sheet description, place, route, section.
    EXPECT_TRUE(page.texts.contains("Автор: " + expected));
    EXPECT_TRUE(page.texts.contains("Лист «" + expected + "»"));
    // Five entries are this text and nothing else: the travel's description, the sheet's
    // description, the place, the route and the section. Author and sheet heading have words
    // around it and are checked above; the alt text is an attribute and is not collected.
    EXPECT_GE(page.texts.count(expected), 5);
    EXPECT_EQ(page.sources, QStringList{"sheet-1.svg"});  // the place's image does not exist
}

TEST_F(Journal, CopiedImagesGetSafeUniqueNamesAndOneCopyPerFile) {
    // Pictures of files in other folders, as the picture dialog gives them: two of one file,
    // one of another file of the same name, one of a file that is not there.
    CItinerixDoc doc(nullptr, nullptr);
    const auto picture = [](const QString& path) { return travel_text::Picture(travel_text::PictureFields{.fileUrl = path.toStdString()}); };
    const QString red = MakeImage("a/Вид на реку.PNG", Qt::red);
    travel_text::ReadTravel(
        doc, travel_text::Map({.id = 1}, travel_text::Place({.id = 1, .pictUrl = MakeImage("river view.jpg", Qt::green).toStdString()}) +
                                             picture(red) + picture(red) + picture(MakeImage("b/Вид на реку.PNG", Qt::blue)) +
                                             picture(folder.filePath("missing.png"))));

    ASSERT_EQ(Export(doc).outcome, JournalOutcome::Written);
    // The Cyrillic name leaves no usable letters, so its stem becomes "image" and the suffix is
    // put in lower case. The red file, used by two pictures, is copied once; the blue one has the
    // same name but is another file and gets "-2"; the missing one leaves nothing.
    EXPECT_EQ(Entries(Out() + "/images"), (QStringList{"image-2.png", "image.png", "river_view.jpg"}));
    const ParsedPage page = Parse(Page());
    EXPECT_EQ(page.sources,
              (QStringList{"sheet-1.svg", "images/river_view.jpg", "images/image.png", "images/image.png", "images/image-2.png"}));
    // Shows that the numbered copy holds the second file and is not the first one copied again.
    EXPECT_EQ(QImage(Out() + "/images/image-2.png").pixelColor(0, 0), QColor(Qt::blue));
}

TEST(JournalNames, SafeImageNamesKeepPlainLettersAndTheSuffix) {
    struct Case {
        const char* given;
        const char* safe;
    };
    // Only the last part of a path counts, and letters go to lower case. Other characters become
    // an underscore between kept ones and vanish at the ends, so "a b&c<d>" gives "a_b_c_d". With
    // nothing before the dot the stem is "image". The long name's stem of 44 characters is cut to
    // 40, and the suffix is kept.
    const Case cases[] = {
        {"Lavra.JPG", "lavra.jpg"},
        {"Лавра 1.png", "1.png"},
        {"../../etc/passwd", "passwd"},
        {"a b&c<d>.gif", "a_b_c_d.gif"},
        {".hidden", "image.hidden"},
        {"no-suffix", "no-suffix"},
        {"__x__.p n g", "x.p_n_g"},
        {"0123456789012345678901234567890123456789TAIL.png", "0123456789012345678901234567890123456789.png"},
    };
    for (const Case& c : cases) {
        // A new set for each case, so no result gets a number because of an earlier one.
        std::set<QString> taken;
        EXPECT_EQ(SafeImageName(QString::fromUtf8(c.given), taken), c.safe) << c.given;
    }
    // SafeImageName adds each name it gives to this set, so the order of the calls matters.
    // "a.PNG" collides once it is in lower case and becomes "a-2.png"; a file really called
    // "a-2.png" then finds that name taken and gets its own "-2".
    std::set<QString> taken;
    EXPECT_EQ(SafeImageName("A.png", taken), "a.png");
    EXPECT_EQ(SafeImageName("a.PNG", taken), "a-2.png");
    EXPECT_EQ(SafeImageName("a-2.png", taken), "a-2-2.png");
}

TEST_F(Journal, AStopOrAFailureLeavesNoFolderBehind) {
    CItinerixDoc doc(nullptr, nullptr);
    std::string sheets;
    for (std::int64_t id = 1; id <= 2; ++id) {
        const QString image = MakeImage(QString("p%1.png").arg(id), Qt::red);
        sheets += travel_text::Map({.id = id}, travel_text::Picture(travel_text::PictureFields{.fileUrl = image.toStdString()}));
    }
    travel_text::ReadTravel(doc, sheets);
    const QStringList before = Entries(folder.path());
    // Steps: the start, two images, two sheets, the page.
    for (int stopAt = 0; stopAt <= 4; ++stopAt) {
        // Refuses the report whose number is stopAt: 0 stops at the very first, 4 lets reports 0
        // to 3 pass and stops at the next.
        const JournalResult result = Export(doc, [stopAt](int done, int) { return done < stopAt; });
        EXPECT_EQ(result.outcome, JournalOutcome::Cancelled) << stopAt;
        // Compares the outer folder with hidden entries included, so a half-built folder under
        // another name would be noticed too.
        EXPECT_EQ(Entries(folder.path()), before) << stopAt;
    }

    // An existing folder with something in it is never touched.
    QDir().mkpath(Out());
    QFile keep(Out() + "/keep.txt");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    const JournalResult taken = Export(doc);
    EXPECT_EQ(taken.outcome, JournalOutcome::Failed);
    // The message names the folder in its cleaned form, so the expected text has to be built with
    // cleanPath as well.
    EXPECT_EQ(taken.error, QDir::cleanPath(Out()).toStdString() + " already exists and is not an empty folder");
    EXPECT_EQ(Entries(Out()), QStringList{"keep.txt"});
    // An empty one is replaced.
    ASSERT_TRUE(keep.remove());
    EXPECT_EQ(Export(doc).outcome, JournalOutcome::Written);
    EXPECT_TRUE(QFileInfo::exists(Out() + "/index.html"));

    // Only the last folder of the path is created: with "absent" missing, the export fails instead
    // of making the parents.
    const JournalResult nowhere =
        ExportJournal(doc, QGuiApplication::font(), folder.filePath("absent/journal"), [](int, int) { return true; });
    EXPECT_EQ(nowhere.outcome, JournalOutcome::Failed);
    EXPECT_NE(nowhere.error.find("its folder does not exist"), std::string::npos) << nowhere.error;
}

}  // namespace
