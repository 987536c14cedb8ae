/*
 * Writes a travel as a folder of web files: copied images, one SVG drawing per sheet and the page
 * that links them. ExportJournal checks the target, has CJournalWriter fill a temporary folder and
 * then moves that into place. The writer must go in order, images, sheets, page, because the page
 * is built from the names the first two steps put into JournalFiles. Between steps it reports
 * progress, and a false answer ends the run as Cancelled.
 */
#include "ui/journal/journal_export.h"

#include <map>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QTemporaryDir>

#include "model/itinerix_doc.h"
#include "ui/journal/journal_page.h"
#include "ui/sheet/sheet_export.h"

namespace {

constexpr int kNameLength = 40;

JournalResult Failure(std::string error) { return {JournalOutcome::Failed, std::move(error)}; }

// The image file a place or picture names, when one can be read; else empty. A relative
// name is looked up beside the travel file first.
QString ReadableImage(const std::string& name, const QDir& travelFolder) {
    if (name.empty()) return {};
    const QString given = QString::fromStdString(name);
    const QString beside = travelFolder.filePath(given);
    const QString path = QFileInfo(given).isRelative() && QFileInfo::exists(beside) ? beside : given;
    const QFileInfo info(path);
    if (!info.isFile() || !QImageReader(path).canRead()) return {};
    return info.canonicalFilePath();
}

// The font at its size under the generic family name, which every browser resolves to a
// face it has; a desktop family such as "Sans Serif" falls back to a serif one there.
QFont GenericSans(const QFont& font) {
    QFont generic = font;
    generic.setFamilies({QStringLiteral("sans-serif")});
    generic.setStyleHint(QFont::SansSerif);
    return generic;
}

class CJournalWriter {
public:
    // The document and the progress function are held by reference, so both must outlive the
    // writer; the font is a copy of its own.
    CJournalWriter(const CItinerixDoc& doc, const QFont& font, const JournalProgress& progress)
        : m_doc(doc), m_drawingFont(GenericSans(font)), m_progress(progress) {}

    // Everything into folder; empty error when written.
    JournalResult Write(const QString& folder) {
        const QDir travelFolder =
            m_doc.GetPathName().empty() ? QDir::current() : QFileInfo(QString::fromStdString(m_doc.GetPathName())).absoluteDir();
        // One copy per image file, however many objects show it.
        std::map<QString, std::vector<const CMapObject*>> sources;
        // The keys are canonical paths, so two names that reach one file by different routes share
        // an entry. The map's order also fixes the order of copying, and with it which of two
        // clashing names gets a number.
        for (const auto& sheet : m_doc.GetSheets()) {
            for (const auto& place : sheet->GetPlaces()) {
                if (place) Gather(sources, place, ReadableImage(place->GetPictUrl(), travelFolder));
            }
            for (const auto& picture : sheet->GetPictures()) {
                if (picture) Gather(sources, picture, ReadableImage(picture->GetFileUrl(), travelFolder));
            }
        }
        // One step for each distinct image and each sheet, and one for the page. With 3 images and
        // 2 sheets the total is 6: the call below reports 0, the images 1 to 3, the sheets 4 and
        // 5, and the finished page 6.
        m_total = static_cast<int>(sources.size() + m_doc.GetSheets().size()) + 1;
        if (!Step()) return {JournalOutcome::Cancelled, {}};

        JournalFiles files;
        const QDir out(folder);
        if (!sources.empty() && !out.mkdir(QStringLiteral("images"))) return Failure("cannot write " + folder.toStdString() + "/images");
        std::set<QString> taken;
        for (const auto& [source, objects] : sources) {
            const QString name = "images/" + SafeImageName(QFileInfo(source).fileName(), taken);
            if (!QFile::copy(source, out.filePath(name))) {
                return Failure("cannot copy " + source.toStdString() + " to " + out.filePath(name).toStdString());
            }
            for (const CMapObject* object : objects) files.images.emplace(object, name);
            if (!Step()) return {JournalOutcome::Cancelled, {}};
        }
        for (const auto& sheet : m_doc.GetSheets()) {
            // The list grows by one name per sheet, so its size plus one is the number of this
            // sheet. The page finds a drawing by the sheet's position, so the names must be added
            // in sheet order.
            const QString name = QStringLiteral("sheet-%1.svg").arg(files.sheetDrawings.size() + 1);
            const std::string error =
                ExportSheet(*sheet, m_drawingFont, ExportFormat::Svg, 1.0, out.filePath(name), LabelFit::Whole);
            if (!error.empty()) return Failure(error);
            files.sheetDrawings.push_back(name);
            if (!Step()) return {JournalOutcome::Cancelled, {}};
        }

        // The text reaches index.html only at commit; a failed open or write returns before that.
        QSaveFile page(out.filePath(QStringLiteral("index.html")));
        if (!page.open(QIODevice::WriteOnly) || page.write(JournalPage(m_doc, files).toUtf8()) < 0 || !page.commit()) {
            return Failure("cannot write " + page.fileName().toStdString() + ": " + page.errorString().toStdString());
        }
        // The answer is ignored here, since the page is already written.
        Step();
        return {};
    }

private:
    static void Gather(std::map<QString, std::vector<const CMapObject*>>& sources, const CMapObject* object,
                       const QString& image) {
        // An object whose image cannot be read is not recorded, so the page shows it without one.
        if (!image.isEmpty()) sources[image].push_back(object);
    }

    // The count goes up after it is reported, so the first call tells 0. Without a progress
    // function nothing is counted and the export goes on.
    bool Step() { return !m_progress || m_progress(m_done++, m_total); }

    const CItinerixDoc& m_doc;
    const QFont m_drawingFont;
    const JournalProgress& m_progress;
    int m_done = 0;
    int m_total = 0;
};

// Hidden and system entries count as content, so a folder with just a dot file in it is not empty.
bool IsEmptyFolder(const QFileInfo& info) {
    return info.isDir() && QDir(info.filePath()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

}  // namespace

QString SafeImageName(const QString& fileName, std::set<QString>& taken) {
    const QFileInfo info(fileName);
    // Lowers the case, turns each run of other characters into one underscore, trims the ends and
    // cuts to length: "My Photo (1)" becomes "my_photo_1_" and then "my_photo_1".
    const auto clean = [](const QString& text, int length) {
        QString out;
        for (const QChar c : text.toLower()) {
            const bool plain = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-';
            if (plain) out += c;
            else if (!out.endsWith(u'_')) out += u'_';
        }
        while (out.startsWith(u'_') || out.startsWith(u'-')) out.remove(0, 1);
        while (out.endsWith(u'_') || out.endsWith(u'-')) out.chop(1);
        return out.left(length);
    };
    // The base reaches to the last dot, so "trip.2.png" gives "trip_2" and "png".
    QString base = clean(info.completeBaseName(), kNameLength);
    if (base.isEmpty()) base = QStringLiteral("image");
    const QString suffix = clean(info.suffix(), 8);
    const QString dotted = suffix.isEmpty() ? QString() : "." + suffix;
    // Tries base, base-2, base-3 and so on; insert succeeds only for a name not yet in the set,
    // and claims it at once.
    for (int n = 1;; ++n) {
        const QString name = (n == 1 ? base : base + "-" + QString::number(n)) + dotted;
        if (taken.insert(name).second) return name;
    }
}

JournalResult ExportJournal(const CItinerixDoc& doc, const QFont& font, const QString& folder,
                            const JournalProgress& progress) {
    // Cleaning drops a trailing slash, which would otherwise leave the file name empty and make
    // the folder its own parent.
    const QFileInfo target(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    const std::string shown = target.filePath().toStdString();
    if (target.exists() && !IsEmptyFolder(target)) return Failure(shown + " already exists and is not an empty folder");
    if (!target.absoluteDir().exists()) return Failure("cannot write " + shown + ": its folder does not exist");

    // Being in the target's own parent folder, it can be renamed into place without copying. On
    // the early returns below it is removed with its contents.
    QTemporaryDir staging(target.absolutePath() + "/." + target.fileName() + "-XXXXXX");
    if (!staging.isValid()) return Failure("cannot write " + shown + ": " + staging.errorString().toStdString());
    JournalResult result = CJournalWriter(doc, font, progress).Write(staging.path());
    if (result.outcome != JournalOutcome::Written) return result;

    // The temporary folder is private to its owner; the journal is for sharing.
    QFile::setPermissions(staging.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // The empty target has to make way for the rename. Since rmdir refuses a folder with anything
    // in it, files put there in the meantime end the export and are not lost.
    if (target.exists() && !QDir().rmdir(target.filePath())) return Failure("cannot replace the empty folder " + shown);
    if (!QDir().rename(staging.path(), target.filePath())) return Failure("cannot rename the finished journal to " + shown);
    // The journal now stands under its final name, so the temporary folder's owner must no longer
    // clean up.
    staging.setAutoRemove(false);
    return result;
}
