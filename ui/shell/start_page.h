#pragma once

#include <functional>

#include <QString>
#include <QStringList>
#include <QWidget>

class QCommandLinkButton;
class QFrame;
class QMdiArea;
class QVBoxLayout;

// What the main window shows while no document window is open: the recent travels, the
// sample travel that came with the program, and the commands that open or create one. It
// lies over the document area, gone while a window is in it and back when the last closes.
class CStartPage : public QWidget {
public:
    struct CSources {
        // The recent files, the latest first; entry i opens by command kCmdFileMruFirst + i.
        std::function<QStringList()> recentFiles;
        // Empty where the program came without it.
        QString sampleTravel;
        std::function<void(int command)> runCommand;
        std::function<void(const QString& path)> openFile;
    };

    CStartPage(QMdiArea& area, CSources sources);

    // The entries again from the recent files; shown exactly while the area holds no window.
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A button of the card: the title, a note below it and what a click does.
    QCommandLinkButton* Entry(const QString& title, const QString& note, std::function<void()> action);

    QMdiArea& m_area;
    CSources m_sources;
    QFrame* m_card = nullptr;
    QVBoxLayout* m_recent = nullptr;
};
