#include <iostream>

#include <QApplication>
#include <QCommandLineParser>

#include "ui/shell/itinerix_app.h"

namespace {

// The exit code of a wrong command line, as itinerix-tool's (EX_USAGE).
constexpr int kUsageError = 64;

// Qt's own options, which QApplication takes out of the arguments later: known here, so
// that they are not called unknown, and left out of the help.
struct QtOption {
    const char* name;
    const char* value;  // null for a switch
};
constexpr QtOption kQtOptions[] = {
    {"platform", "name"},   {"platformpluginpath", "path"}, {"platformtheme", "name"}, {"plugin", "name"},
    {"qwindowgeometry", "geometry"}, {"qwindowicon", "icon"}, {"qwindowtitle", "title"}, {"session", "id"},
    {"display", "display"}, {"geometry", "geometry"},        {"style", "style"},        {"stylesheet", "file"},
    {"reverse", nullptr},   {"widgetcount", nullptr},
};

}  // namespace

int main(int argc, char* argv[]) {
    // The command line is read before any window system is asked for, so that --help,
    // --version and a wrong option are answered without a display. What remains are the
    // files to open.
    QStringList files;
    {
        QCoreApplication reader(argc, argv);
        QCommandLineParser parser;
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(
            QStringLiteral("Itinerix, the editor of travel descriptions (.trv files)."));
        const QCommandLineOption help = parser.addHelpOption();
        const QCommandLineOption version = parser.addVersionOption();
        parser.addPositionalArgument(QStringLiteral("files"),
                                     QStringLiteral("Travel files to open, each in its own window. Without one, "
                                                    "default.trv of the current directory opens."),
                                     QStringLiteral("[FILE...]"));
        for (const QtOption& qt : kQtOptions) {
            QCommandLineOption option(QString::fromLatin1(qt.name));
            if (qt.value != nullptr) option.setValueName(QString::fromLatin1(qt.value));
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
        if (!parser.parse(QCoreApplication::arguments())) {
            std::cerr << "itinerix: " << parser.errorText().toStdString() << "\n\n" << parser.helpText().toStdString();
            return kUsageError;
        }
        // --help-all too: the Qt options kept for QApplication are its business.
        if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
            std::cout << parser.helpText().toStdString();
            return 0;
        }
        if (parser.isSet(version)) {
            std::cout << "itinerix " << ITX_VERSION << '\n';
            return 0;
        }
        files = parser.positionalArguments();
    }

    QApplication qtApp(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(ITX_VERSION));
    CItinerixApp app;
    if (!app.InitInstance(QStringList{QApplication::arguments().front()} + files)) return 1;
    return QApplication::exec();
}
