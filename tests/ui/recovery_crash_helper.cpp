// Plays an editor that is killed with unsaved work: it opens the travel named on its
// command line, switches edit mode on when the second argument is "edit", changes the
// author, writes its recovery files and ends at once, closing nothing. The caller gives it
// its own XDG_CONFIG_HOME and XDG_DATA_HOME.
#include <cstdlib>
#include <string_view>

#include <QApplication>

#include "model/itinerix_doc.h"
#include "ui/shell/itinerix_app.h"

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    if (argc < 2) return 1;
    CItinerixApp app;
    if (!app.InitInstance({QStringLiteral("itinerix")})) return 1;
    CItinerixDoc* doc = app.OpenDocumentFile(QString::fromLocal8Bit(argv[1]));
    if (doc == nullptr) return 1;
    doc->SetEditMode(argc > 2 && std::string_view(argv[2]) == "edit");
    CAuthor author;
    author.SetFirstName("Восстановленный");
    doc->SetAuthor(author);
    app.GetRecovery().WriteModified();
    app.GetRecovery().WaitForWrites();
    std::_Exit(3);
}
