#include "framework/dialog_builder.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Multiplies, then divides rounding to the nearest, halves away from zero.
int MulDiv(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

// Refuses typed characters other than digits; pasting and editing keys still work.
class DigitsOnlyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool command = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
            for (const QChar c : key->text()) {
                if (!command && c.isPrint() && !c.isDigit()) return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// The short date format of the locale, with four-digit years so that no century is guessed.
QString ShortDateFormat() {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains("yyyy")) format.replace("yy", "yyyy");
    return format;
}

QWidget* CreateEdit(const ControlTemplate& control, QWidget& parent) {
    if (control.styles & kMultiLine) {
        auto* edit = new QPlainTextEdit(QString::fromUtf8(control.text), &parent);
        edit->setTabChangesFocus(true);
        edit->setReadOnly(control.styles & kReadOnly);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setVerticalScrollBarPolicy((control.styles & kVScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        return edit;
    }
    auto* edit = new QLineEdit(QString::fromUtf8(control.text), &parent);
    edit->setReadOnly(control.styles & kReadOnly);
    if (control.styles & kDigitsOnly) edit->installEventFilter(new DigitsOnlyFilter(edit));
    return edit;
}

QComboBox* CreateCombo(const ControlTemplate& control, QWidget& parent) {
    auto* combo = new QComboBox(&parent);
    if (control.kind == ControlKind::ComboBox) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);  // a typed name must not turn into another entry's name
    }
    return combo;
}

QWidget* CreateControl(const ControlTemplate& control, QWidget& parent) {
    const QString text = QString::fromUtf8(control.text ? control.text : "");
    switch (control.kind) {
    case ControlKind::Static: {
        auto* label = new QLabel(text, &parent);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::GroupBox: return new QGroupBox(text, &parent);
    case ControlKind::PushButton: return new QPushButton(text, &parent);
    case ControlKind::DefPushButton: {
        auto* button = new QPushButton(text, &parent);
        button->setDefault(true);
        return button;
    }
    case ControlKind::Edit: return CreateEdit(control, parent);
    case ControlKind::ComboBox:
    case ControlKind::DropList: return CreateCombo(control, parent);
    case ControlKind::ListBox: return new QListWidget(&parent);
    case ControlKind::DatePicker: {
        auto* picker = new QDateEdit(&parent);
        picker->setDisplayFormat(ShortDateFormat());
        picker->setCalendarPopup(control.styles & kCalendarPopup);
        return picker;
    }
    case ControlKind::Icon: {
        auto* icon = new QLabel(&parent);
        icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
        return icon;
    }
    case ControlKind::BlackFrame: {
        auto* frame = new QFrame(&parent);
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
        QPalette palette = frame->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        frame->setPalette(palette);
        return frame;
    }
    }
    return nullptr;
}

QRect ControlGeometry(const ControlTemplate& control, QWidget& widget, const CDialogUnits& units) {
    QRect rect = units.Map(control.x, control.y, control.cx, control.cy);
    switch (control.kind) {
    case ControlKind::ComboBox:
    case ControlKind::DropList: {
        // The template's height includes the dropped-down list.
        auto* combo = static_cast<QComboBox*>(&widget);
        const int fieldHeight = combo->sizeHint().height();
        combo->setMaxVisibleItems(qMax(1, (rect.height() - fieldHeight) / qMax(1, units.BaseY())));
        rect.setHeight(fieldHeight);
        break;
    }
    case ControlKind::Icon: rect.setSize(QSize(32, 32)); break;
    default: break;
    }
    return rect;
}

}  // namespace

CDialogUnits::CDialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_baseX = (letters / 26 + 1) / 2;
    m_baseY = metrics.height();
}

int CDialogUnits::X(int units) const { return MulDiv(units, m_baseX, 4); }

int CDialogUnits::Y(int units) const { return MulDiv(units, m_baseY, 8); }

QRect CDialogUnits::Map(int x, int y, int cx, int cy) const {
    const int left = X(x);
    const int top = Y(y);
    return QRect(left, top, X(x + cx) - left, Y(y + cy) - top);
}

QFont DialogFont(const DialogTemplate& tmpl) {
    QFont font = QApplication::font();
    font.setPointSize(tmpl.pointSize);
    return font;
}

QWidget* CControls::Get(int id) const {
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

CControls BuildDialogControls(const DialogTemplate& tmpl, QWidget& parent) {
    parent.setFont(DialogFont(tmpl));
    const CDialogUnits units(parent.font());
    parent.resize(units.Map(0, 0, tmpl.cx, tmpl.cy).size());
    CControls controls;
    std::vector<QWidget*> groups;
    for (const ControlTemplate& control : tmpl.controls) {
        QWidget* widget = CreateControl(control, parent);
        widget->setGeometry(ControlGeometry(control, *widget, units));
        if (auto* frame = qobject_cast<QFrame*>(widget); frame && (control.styles & kSunkenEdge)) {
            frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            frame->setLineWidth(1);
        }
        if (control.styles & kDisabled) widget->setEnabled(false);
        if (control.styles & kHidden) widget->hide();
        if (control.kind == ControlKind::GroupBox) groups.push_back(widget);
        if (control.id != kIdStatic) controls.Add(control.id, widget);
    }
    for (QWidget* group : groups) group->lower();
    return controls;
}
