#pragma once

#include <functional>
#include <set>
#include <string>

#include <QFont>
#include <QString>

class CItinerixDoc;

enum class JournalOutcome { Written, Cancelled, Failed };

struct JournalResult {
    JournalOutcome outcome = JournalOutcome::Written;
    std::string error;  // why it failed
};

// Told before each step and once at the end (done == total); false before the end stops
// the export.
using JournalProgress = std::function<bool(int done, int total)>;

// Writes the travel journal into folder: index.html (see JournalPage), sheet-N.svg for
// the N-th sheet and images/ with a copy of every picture's and place's image that can
// be read, under a safe name of its own. Everything is written into a temporary folder
// beside it, renamed to folder only when complete, so a failure or a stop leaves nothing
// behind. The folder must not exist yet or be empty. Pictures named without a folder are
// looked up beside the travel file, as when it opens.
JournalResult ExportJournal(const CItinerixDoc& doc, const QFont& font, const QString& folder,
                            const JournalProgress& progress = {});

// A name of [a-z0-9_-] with the suffix of fileName, not yet in taken (compared without
// case), which it joins: "Lavra.JPG" gives "lavra.jpg"; a name of Cyrillic letters only
// gives "image.jpg", then "image-2.jpg".
QString SafeImageName(const QString& fileName, std::set<QString>& taken);
