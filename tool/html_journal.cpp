/*
 * Runs the journal export for one travel file from the command line and turns its outcome into an
 * exit code.
 */
#include "tool/html_journal.h"

#include <cstdio>
#include <iostream>

#include <unistd.h>

#include <QGuiApplication>

#include "model/itinerix_doc.h"
#include "model/ref_lists.h"
#include "tool/console_open.h"
#include "ui/journal/journal_export.h"

int HtmlJournalCommand(const std::string& file, const std::string& out) {
    CRefLists lists;
    LoadRefListsFor(lists, file);
    CConsolePrompts prompts;
    CItinerixDoc doc(&lists, &prompts);
    if (!OpenTravelWithImages(doc, file)) return 1;

    JournalProgress progress;
    // Without a terminal, progress stays empty and no counter is written. With one, "\r" redraws
    // the same line, and the line break comes when done reaches total; the error message below
    // therefore starts with a line break of its own.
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
