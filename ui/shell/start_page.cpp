#include "ui/shell/start_page.h"

#include <QApplication>
#include <QCommandLinkButton>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QTimer>
#include <QVBoxLayout>

#include "res/resource_ids.h"
#include "res/text/ui_texts.h"

namespace {

// The widest note of an entry, in pixels, and the room the button's arrow and margins take.
constexpr int kNoteWidth = 560;
constexpr int kNoteMargin = 72;

QString Text(const char* text) { return QString::fromUtf8(text); }

QLabel* Heading(const QString& text, double scale, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
    return label;
}

}  // namespace

CStartPage::CStartPage(QMdiArea& area, CSources sources)
    : QWidget(area.viewport()), m_area(area), m_sources(std::move(sources)) {
    setObjectName(QStringLiteral("startPage"));
    // A card in the middle of the area, as wide as its longest entry needs.
    m_card = new QFrame(this);
    m_card->setFrameShape(QFrame::StyledPanel);
    m_card->setAutoFillBackground(true);
    m_card->setBackgroundRole(QPalette::Base);
    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(24, 18, 24, 18);
    auto* title = new QHBoxLayout;
    auto* icon = new QLabel(m_card);
    icon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    title->addWidget(icon);
    title->addWidget(Heading(Text(ui_text::kStartPageTitle), 1.5, m_card), 1);
    column->addLayout(title);
    column->addSpacing(12);
    column->addWidget(Heading(Text(ui_text::kStartPageRecent), 1.15, m_card));
    m_recent = new QVBoxLayout;
    column->addLayout(m_recent);
    column->addSpacing(12);
    column->addWidget(Heading(Text(ui_text::kStartPageBegin), 1.15, m_card));
    if (!m_sources.sampleTravel.isEmpty()) {
        const QString sample = m_sources.sampleTravel;
        column->addWidget(Entry(Text(ui_text::kStartPageSample), QDir::toNativeSeparators(sample),
                                [this, sample] { m_sources.openFile(sample); }));
    }
    column->addWidget(Entry(Text(ui_text::kStartPageOpen), Text(ui_text::kStartPageOpenNote), [this] { m_sources.runCommand(kCmdFileOpen); }));
    column->addWidget(Entry(Text(ui_text::kStartPageNew), Text(ui_text::kStartPageNewNote), [this] { m_sources.runCommand(kCmdFileNew); }));

    auto* outer = new QVBoxLayout(this);
    outer->addStretch(1);
    outer->addWidget(m_card, 0, Qt::AlignHCenter);
    outer->addStretch(2);

    area.viewport()->installEventFilter(this);
    setGeometry(area.viewport()->rect());
    Refresh();
}

void CStartPage::Refresh() {
    while (QLayoutItem* item = m_recent->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QStringList recent = m_sources.recentFiles();
    if (recent.isEmpty()) m_recent->addWidget(new QLabel(Text(ui_text::kStartPageNoRecent), m_card));
    for (int i = 0; i < recent.size(); ++i) {
        const QFileInfo file(recent[i]);
        m_recent->addWidget(Entry(file.fileName(), QDir::toNativeSeparators(file.absolutePath()),
                                  [this, i] { m_sources.runCommand(kCmdFileMruFirst + i); }));
    }
    setVisible(m_area.subWindowList().isEmpty());
}

QCommandLinkButton* CStartPage::Entry(const QString& title, const QString& note, std::function<void()> action) {
    auto* button = new QCommandLinkButton(title, m_card);
    // A long path is cut in its middle, never wrapped at its slashes; the tip has it whole.
    const QString shown = button->fontMetrics().elidedText(note, Qt::ElideMiddle, kNoteWidth);
    button->setDescription(shown);
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(shown) + kNoteMargin);
    button->setToolTip(note);
    connect(button, &QCommandLinkButton::clicked, this, [this, action = std::move(action)] {
        action();
        // What opened hides the page; what could not open may have left the recent files.
        // The button goes with the entries: not from inside its own signal.
        QTimer::singleShot(0, this, [this] { Refresh(); });
    });
    return button;
}

bool CStartPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_area.viewport()) {
        switch (event->type()) {
            case QEvent::Resize:
                setGeometry(m_area.viewport()->rect());
                break;
            // A window put into the area or gone from it; the area's own list follows once
            // the event has reached it, and the recent files have the travels opened meanwhile.
            case QEvent::ChildAdded:
            case QEvent::ChildRemoved:
                QTimer::singleShot(0, this, [this] { Refresh(); });
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
