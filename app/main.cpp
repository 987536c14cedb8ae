#include <QApplication>
#include <QCommandLineParser>

#include "ui/shell/itinerix_app.h"

int main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(ITX_VERSION));

    // --help and --version answer and end the program; an unknown option ends it with a
    // message. What remains are the files to open.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Itinerix, the editor of travel descriptions (.trv files)."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("Travel files to open, each in its own window. Without one, "
                                                "default.trv of the current directory opens."),
                                 QStringLiteral("[FILE...]"));
    parser.process(qtApp);

    CItinerixApp app;
    if (!app.InitInstance(QStringList{QApplication::arguments().front()} + parser.positionalArguments())) return 1;
    return QApplication::exec();
}
