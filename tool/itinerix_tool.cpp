// itinerix-tool: checks, re-saves, renders and publishes travel files without opening a window.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>

#include "model/itinerix_doc.h"
#include "model/ref_lists.h"
#include "model/route_totals.h"
#include "tool/console_open.h"
#include "tool/html_journal.h"
#include "tool/render_sheet.h"

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// "152.5 км + 3 верста, 1 of 4 sections without way, 6 days".
std::string TotalsLine(const CRouteTotals& totals, std::size_t sections) {
    std::string line;
    for (const CUnitLength& length : totals.lengths) {
        if (!line.empty()) line += " + ";
        // Up to 12 significant digits without trailing zeros, so 152.5 stays "152.5". A unit whose
        // name is empty is shown by its number instead, so its length is still reported.
        line += QString::number(length.length, 'g', 12).toStdString() + " " +
                (length.name.empty() ? "(unit " + std::to_string(length.unit) + ", not in data.ini)" : length.name);
    }
    if (line.empty()) line = "no length";
    line += ", " + std::to_string(totals.sectionsWithoutWay) + " of " + std::to_string(sections) +
            " sections without way, ";
    // days is an optional: an empty one is reported as unknown, which differs from a count of 0.
    line += totals.days ? std::to_string(*totals.days) + (*totals.days == 1 ? " day" : " days") : "days unknown";
    return line;
}

// Walks the opened document once to count its contents and collect broken links, then prints the
// counts, the problems and a line per route. Broken links are reported but do not change the exit
// code: it is 1 when the file does not open, 2 when the document carries an open warning, and
// otherwise 0.
int Check(const std::string& path) {
    static CConsolePrompts prompts;
    CRefLists lists;
    LoadRefListsFor(lists, path);
    // Opened as the editor opens it, so that what the tool measures is the user's.
    CItinerixDoc doc(&lists, &prompts);
    if (!OpenTravel(doc, path)) return 1;

    std::size_t places = 0, ways = 0, pictures = 0, sections = 0, unlinkedWays = 0, sectionsWithoutWay = 0;
    std::string problems;
    for (const auto& sheet : doc.GetSheets()) {
        // The lists may hold null entries, so these are counted one by one; size() would include
        // the empty slots.
        for (const auto& place : sheet->GetPlaces()) places += place ? 1 : 0;
        for (const auto& picture : sheet->GetPictures()) pictures += picture ? 1 : 0;
        for (const auto& way : sheet->GetWays()) {
            if (!way) continue;
            ++ways;
            // A way counts as linked when both of its ends were resolved. Otherwise the stored
            // place numbers are printed, since there is no place object to name.
            if (way->GetBegin() != nullptr && way->GetEnd() != nullptr) continue;
            ++unlinkedWays;
            problems += "  way " + std::to_string(way->GetId()) + " " + Quoted(way->GetName()) + " on sheet " +
                        std::to_string(sheet->GetId()) + " " + Quoted(sheet->GetMapName()) + ":";
            if (way->GetBegin() == nullptr) problems += " begin place " + std::to_string(way->GetBeginPlaceId()) + " not found";
            // The comma is needed when both ends are missing: "begin place 5 not found, end place
            // 8 not found".
            if (way->GetBegin() == nullptr && way->GetEnd() == nullptr) problems += ",";
            if (way->GetEnd() == nullptr) problems += " end place " + std::to_string(way->GetEndPlaceId()) + " not found";
            problems += "\n";
        }
    }
    for (const auto& route : doc.GetRoutes()) {
        // Sections are numbered from 1 within their own route, so the count starts again here,
        // while the total above runs on.
        std::size_t position = 0;
        for (const auto& section : route->GetSections()) {
            ++sections;
            ++position;
            if (section->GetWay() != nullptr) continue;
            ++sectionsWithoutWay;
            problems += "  section " + std::to_string(position) + " of route " + std::to_string(route->GetId()) + " " +
                        Quoted(route->GetName()) + ": ";
            // The stored number tells two cases apart: 0 means the section names no way, while
            // another number, say 12, names a way that was not resolved.
            problems += section->GetWayId() == 0 ? "no way" : "way " + std::to_string(section->GetWayId()) + " not found";
            problems += "\n";
        }
    }

    std::cout << path << '\n'
              << "  sheets: " << doc.GetSheets().size() << '\n'
              << "  places: " << places << '\n'
              << "  ways: " << ways << " (" << unlinkedWays << " with an end not found)\n"
              << "  pictures: " << pictures << '\n'
              << "  routes: " << doc.GetRoutes().size() << '\n'
              << "  sections: " << sections << " (" << sectionsWithoutWay << " without way)\n"
              << "  next numbers: sheet " << doc.GetNextSheetId() << ", place " << doc.GetNextPlaceId() << ", picture "
              << doc.GetNextPictureId() << ", way " << doc.GetNextWayId() << ", route " << doc.GetNextRouteId() << '\n'
              << problems;
    for (const auto& route : doc.GetRoutes()) {
        std::cout << "  route " << route->GetId() << " " << Quoted(route->GetName()) << ": "
                  << TotalsLine(RouteTotals(*route, &lists), route->GetSections().size()) << '\n';
    }
    // The warning itself went to the error stream through the prompts.
    return doc.GetOpenWarning() ? 2 : 0;
}

int Resave(const std::string& in, const std::string& out) {
    CConsolePrompts prompts;
    // Nothing here prints names of units or types, so the document gets no reference lists, unlike
    // in Check.
    CItinerixDoc doc(nullptr, &prompts);
    if (!OpenTravel(doc, in)) return 1;
    // Edit mode is switched on after opening and before saving; keep this order. A failed open
    // returns earlier, so OUT is not touched by then.
    doc.SetEditMode(true);
    return doc.OnSaveDocument(out) ? 0 : 1;
}

// This text is the help output and also the users' reference for the exit codes, so it has to
// change together with the values returned below.
constexpr char kDescription[] =
    "Checks, re-saves, renders and publishes Itinerix travel files without opening a window.\n"
    "\n"
    "Commands:\n"
    "  check FILE      opens FILE as the editor does and prints what it holds, then each\n"
    "                  route's length per unit, sections without way and days\n"
    "  resave IN OUT   opens IN as the editor does and saves it to OUT as the editor's save does\n"
    "  render FILE     draws one sheet of FILE as the editor does, into a PNG, SVG or PDF file\n"
    "  html FILE       writes the travel journal of FILE, a web page with its sheets and images,\n"
    "                  into the folder --out (a new or empty one)\n"
    "\n"
    "Exit codes: 0 done; 1 a file or folder could not be opened or written, the file is no travel, or the\n"
    "sheet is not there;\n"
    "2 check opened the file but could not read part of it (the warning is on the error\n"
    "stream); 64 the command line is wrong.";

// Prints the message and then the whole help to the error stream, leaving standard output empty
// for scripts. It returns the exit code, so callers can write it as their return statement.
int UsageError(const QCommandLineParser& parser, const QString& message) {
    std::cerr << "itinerix-tool: " << message.toStdString() << "\n\n" << parser.helpText().toStdString();
    return 64;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Drawing sheets needs fonts, never a display; the other commands need neither.
    const bool rendering = std::any_of(argv + 1, argv + argc, [](const char* a) {
        return std::string_view(a) == "render" || std::string_view(a) == "html";
    });
    // Qt reads this variable while QGuiApplication is constructed, so it has to be set before
    // that. A platform the user has chosen is kept.
    if (rendering && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps using argc and argv for as long as the application lives; both belong to main, and
    // so does the object, which must outlast the commands.
    const std::unique_ptr<QCoreApplication> app =
        rendering ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("itinerix-tool"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ITX_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("check, resave, render or html"),
                                 QStringLiteral("COMMAND ARGUMENTS..."));
    const QCommandLineOption sheet(QStringLiteral("sheet"),
                                   QStringLiteral("render: the sheet, by its place in the list (1 is the first) "
                                                  "or its name; the first one by default."),
                                   QStringLiteral("N|NAME"));
    const QCommandLineOption format(QStringLiteral("format"),
                                    QStringLiteral("render: png, svg or pdf; by default the suffix of --out, else png."),
                                    QStringLiteral("png|svg|pdf"));
    const QCommandLineOption scale(QStringLiteral("scale"),
                                   QStringLiteral("render: image pixels per sheet pixel, 1 by default (a PDF page "
                                                  "keeps the sheet's size)."),
                                   QStringLiteral("S"), QStringLiteral("1"));
    const QCommandLineOption out(QStringLiteral("out"),
                                 QStringLiteral("render: the file to write; by default FILE's name with the format's "
                                                "suffix, in the current directory. html: the folder to write; by "
                                                "default FILE's name without its suffix, in the current directory."),
                                 QStringLiteral("OUT"));
    parser.addOptions({sheet, format, scale, out});

    // parse() reports errors and leaves the reaction to the caller, whereas process() would end
    // the program with an exit code of its own. Errors are handled first, so an unknown option
    // next to --help still gives 64.
    if (!parser.parse(QCoreApplication::arguments())) return UsageError(parser, parser.errorText());
    if (parser.isSet(help)) {
        std::cout << parser.helpText().toStdString();
        return 0;
    }
    if (parser.isSet(version)) {
        std::cout << "itinerix-tool " << ITX_VERSION << '\n';
        return 0;
    }

    const QStringList arguments = parser.positionalArguments();
    // value(0) gives an empty string when there are no arguments, where operator[] would be out of
    // range. That case ends in "no command" below.
    const QString command = arguments.value(0);
    // isSet tells whether the option was typed. The default "1" of --scale therefore does not make
    // a plain check look like a misuse.
    const bool renderOptions = parser.isSet(sheet) || parser.isSet(format) || parser.isSet(scale);
    if (command != QLatin1String("render") && renderOptions) {
        return UsageError(parser, QStringLiteral("--sheet, --format and --scale belong to render"));
    }
    if (command != QLatin1String("render") && command != QLatin1String("html") && parser.isSet(out)) {
        return UsageError(parser, QStringLiteral("--out belongs to render and html"));
    }
    // The count includes the command word: 2 means one file, 3 means IN and OUT. A command with
    // the wrong number of arguments falls through to the usage error further down.
    if (command == QLatin1String("check") && arguments.size() == 2) return Check(arguments[1].toStdString());
    if (command == QLatin1String("resave") && arguments.size() == 3) {
        return Resave(arguments[1].toStdString(), arguments[2].toStdString());
    }
    if (rendering && command == QLatin1String("html") && arguments.size() == 2) {
        // completeBaseName drops the folder and what follows the last dot: "trips/north.2003.itx"
        // gives "north.2003", placed in the current directory.
        const QString folder = parser.isSet(out) ? parser.value(out) : QFileInfo(arguments[1]).completeBaseName();
        return HtmlJournalCommand(arguments[1].toStdString(), folder.toStdString());
    }
    // Only a well-formed render command gets past this point. The test of rendering ensures that a
    // QGuiApplication exists before anything is drawn.
    if (!rendering || command != QLatin1String("render") || arguments.size() != 2) {
        return UsageError(parser, command.isEmpty() ? QStringLiteral("no command")
                                                    : QStringLiteral("wrong command line for ") + command);
    }

    RenderRequest request;
    request.file = arguments[1].toStdString();
    request.sheet = parser.value(sheet).toStdString();
    // An explicit --format wins over the suffix: "--format svg --out a.pdf" writes SVG into a.pdf.
    // Without it, "--out map.svg" selects svg, and a suffix that names no format falls back to png
    // while the file keeps the name given.
    const QString outSuffix = QFileInfo(parser.value(out)).suffix();
    const QString formatName = parser.isSet(format) ? parser.value(format)
                               : ExportFormatNamed(outSuffix.toStdString()) ? outSuffix
                                                                             : QStringLiteral("png");
    const std::optional<ExportFormat> chosen = ExportFormatNamed(formatName.toStdString());
    // A suffix has already been tested above, so a name rejected here was typed after --format.
    if (!chosen) return UsageError(parser, QStringLiteral("unknown format \"%1\" (png, svg or pdf)").arg(formatName));
    request.format = *chosen;
    bool isNumber = false;
    request.scale = parser.value(scale).toDouble(&isNumber);
    // Written as a negation so that NaN is refused too, since comparisons with it are false. 100
    // itself is accepted, 0 is not.
    if (!isNumber || !(request.scale > 0) || request.scale > 100) {
        return UsageError(parser, QStringLiteral("the scale must be a number above 0 and at most 100"));
    }
    // The suffix is put in lower case, so "--format PNG" for trips/north.itx writes north.png in
    // the current directory. A name given with --out is used unchanged.
    request.out = parser.isSet(out) ? parser.value(out).toStdString()
                                    : (QFileInfo(arguments[1]).completeBaseName() + '.' + formatName.toLower()).toStdString();
    return RenderSheetCommand(request);
}
