#pragma once

#include <QFont>

class CItinerixDoc;
class QWidget;

// "Экспорт в HTML…": the save dialog for the journal's folder, then the journal written
// under a cancellable progress dialog; a failure is reported, a cancel leaves nothing, a
// finished journal is offered to the browser.
void ExportJournalAs(const CItinerixDoc& doc, const QFont& font, QWidget* parent);
