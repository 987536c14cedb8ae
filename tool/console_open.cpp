/*
 * Gives the command-line tool its way of opening a travel file: messages and open errors become
 * lines on standard error, and the outcome is returned as a bool.
 */
#include "tool/console_open.h"

#include <iostream>

#include <QDir>
#include <QFileInfo>

#include "model/itinerix_doc.h"
#include "model/open_limit.h"
#include "model/ref_lists.h"
#include "res/text/messages.h"

MsgResult CConsolePrompts::MessageBox(const CDocMessage& message, MsgButtons, MsgIcon) {
    std::cerr << "itinerix-tool: " << FormatMessage(message) << '\n';
    return MsgResult::Ok;
}

bool OpenTravel(CItinerixDoc& doc, const std::string& path) {
    doc.SetOpenSizeLimit(OpenSizeLimitSetting());
    if (doc.OnOpenDocument(path)) return true;
    // The open error is dereferenced here, after a failed open, and not on the successful path.
    std::cerr << "itinerix-tool: cannot open " << path << ": " << FormatMessage(*doc.GetOpenError()) << '\n';
    return false;
}

bool OpenTravelWithImages(CItinerixDoc& doc, const std::string& path) {
    const QFileInfo file(QString::fromStdString(path));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(file.absolutePath());
    // The path is made absolute because the current directory has just changed: a relative
    // "trips/a" would now be looked up inside trips. The old directory is restored whether or not
    // the file opened.
    const bool opened = OpenTravel(doc, file.absoluteFilePath().toStdString());
    QDir::setCurrent(previous);
    return opened;
}

void LoadRefListsFor(CRefLists& lists, const std::string& travelPath) {
    if (lists.LoadRefLists() == 0) return;
    const QDir folder = QFileInfo(QString::fromStdString(travelPath)).absoluteDir();
    lists.LoadRefListsFrom(folder.filePath(QStringLiteral("data.ini")).toStdString());
}
