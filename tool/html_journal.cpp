#include "tool/html_journal.h"

#include <cstdio>
#include <iostream>

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include "model/itinerix_doc.h"
#include "model/ref_lists.h"
#include "tool/console_open.h"
#include "ui/journal/journal_export.h"

int HtmlJournalCommand(const std::string& file, const std::string& out) {
    // The names of types, levels and units: those of an installed program, else the
    // data.ini that lies beside the travel file.
    CRefLists lists;
    if (lists.LoadRefLists() != 0) {
        lists.LoadRefListsFrom(QFileInfo(QString::fromStdString(file)).absoluteDir().filePath("data.ini").toStdString());
    }
    CConsolePrompts prompts;
    CItinerixDoc doc(&lists, &prompts);
    if (!OpenTravelWithImages(doc, file)) return 1;

    JournalProgress progress;
    if (isatty(STDERR_FILENO)) {
        progress = [](int done, int total) {
            std::cerr << "\ritinerix-tool: html " << done << "/" << total << (done == total ? "\n" : "") << std::flush;
            return true;
        };
    }
    const JournalResult result = ExportJournal(doc, QGuiApplication::font(), QString::fromStdString(out), progress);
    if (result.outcome == JournalOutcome::Written) return 0;
    std::cerr << (progress ? "\n" : "") << "itinerix-tool: " << result.error << '\n';
    return 1;
}
