/*
 * Moves values between Qt widgets and plain fields, with one member function per kind of field
 * serving both directions. The constructor fixes the direction, so loading and saving a dialog
 * take two exchange objects; what must survive between them is kept as properties on the widgets.
 * Each exchange function looks up its control, gives up if an earlier field failed, then either
 * fills the control or reads it. Numeric fields share Number, which takes the parser as an
 * argument and reports bad text through Fail.
 */
#include "framework/data_exchange.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "framework/message_box.h"

namespace {

constexpr const char* kShownProperty = "itxShown";
constexpr const char* kOriginalProperty = "itxOriginal";

constexpr const char* kIntMessage = "Please enter an integer.";
constexpr const char* kUnsignedMessage = "Please enter a positive integer.";
constexpr const char* kRealMessage = "Please enter a number.";

// The result points into the caller's text, so that string must outlive it; the parsers keep
// theirs in a local.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsCSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsCSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Whole numbers within the 32-bit range; nothing for any other text.
std::optional<std::int64_t> ParseWhole(const QString& control, bool allowMinus) {
    constexpr std::int64_t max = std::numeric_limits<std::int32_t>::max();
    const std::string utf8 = control.toStdString();
    std::string_view text = Trimmed(utf8);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || (allowMinus && text.front() == '-'))) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Rejects empty text, blanks alone and a sign with no digits after it.
    if (text.empty()) return std::nullopt;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Tested after each digit, so the 64-bit sum cannot overflow however long the text is. One
        // more than the maximum is let through because -2147483648 has that magnitude.
        if (magnitude > max + 1) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Settles the case the loop left open: 2147483648 is refused here, while -2147483648 passes.
    if (value > max || value < std::numeric_limits<std::int32_t>::min()) return std::nullopt;
    return value;
}

std::optional<double> ParseReal(const QString& control) {
    const std::string utf8 = control.toStdString();
    std::string_view text = Trimmed(utf8);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars accepts a minus itself, so without this test "--5" would read as 5.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "1.5x" yields 1.5 with the end
    // pointer short of the text's end. It also reads "inf" and "nan", which the finite test turns
    // away.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

QString FormatReal15(double value) {
    char buffer[32];
    // Ignores the locale, so the decimal separator is a point, as ParseReal expects. No terminator
    // is written, hence the explicit length below.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString ControlText(QWidget* control) {
    if (auto* line = qobject_cast<QLineEdit*>(control)) return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) return plain->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
    return {};
}

void SetControlText(QWidget* control, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(control)) line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) plain->setPlainText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control)) combo->setEditText(text);
}

bool LocalTime(DateValue value, std::tm& local) {
    const auto seconds = static_cast<std::time_t>(value);
    // The cast back catches a value that time_t cannot hold; localtime_r returns null when the
    // year does not fit.
    return static_cast<DateValue>(seconds) == value && localtime_r(&seconds, &local) != nullptr;
}

QDate LocalDate(DateValue value) {
    std::tm local{};
    // A value with no local time is shown as the local date of second 0.
    if (!LocalTime(value, local)) LocalTime(0, local);
    return QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

DateValue WithDate(DateValue value, QDate date) {
    std::tm local{};
    // Without a usable time of day, the new date starts at midnight.
    if (!LocalTime(value, local)) local = std::tm{};
    local.tm_year = date.year() - 1900;
    local.tm_mon = date.month() - 1;
    local.tm_mday = date.day();
    // Lets mktime work out daylight saving for the new date. Keeping the old flag could shift the
    // hour when a winter date becomes a summer one.
    local.tm_isdst = -1;
    return static_cast<DateValue>(std::mktime(&local));
}

}  // namespace

CDataExchange::CDataExchange(const CControls& controls, bool saveAndValidate)
    : m_controls(controls), m_saving(saveAndValidate) {}

QWidget* CDataExchange::Control(int id) const {
    QWidget* control = m_controls.Get(id);
    Q_ASSERT_X(control, "CDataExchange", "the template has no control of this identifier");
    return control;
}

void CDataExchange::Fail(QWidget* control, const char* message) {
    // From here on every exchange function returns early, leaving the remaining fields as they
    // were.
    m_failed = true;
    ItxMessageBox(QString::fromUtf8(message), MsgButtons::Ok);
    control->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(control)) line->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit()) combo->lineEdit()->selectAll();
}

void CDataExchange::Text(int id, std::string& value) {
    QWidget* control = Control(id);
    if (m_failed || !control) return;
    const bool multiLine = qobject_cast<QPlainTextEdit*>(control) != nullptr;
    if (!m_saving) {
        QString shown = QString::fromStdString(value);
        if (multiLine) shown.replace("\r\n", "\n");
        SetControlText(control, shown);
        // Reads the text back instead of storing what was sent, because a control may alter it: a
        // QLineEdit cuts text at its maximum length. Comparing with the sent text would then look
        // like an edit by the user.
        control->setProperty(kShownProperty, ControlText(control));
        // Kept as bytes, so line endings and invalid UTF-8 lost in the QString conversion can
        // still be restored.
        control->setProperty(kOriginalProperty, QByteArray::fromStdString(value));
        return;
    }
    const QString text = ControlText(control);
    const QVariant shown = control->property(kShownProperty);
    // The property is invalid if the control was never loaded; its text is then taken as typed.
    if (shown.isValid() && shown.toString() == text) {
        value = control->property(kOriginalProperty).toByteArray().toStdString();
        return;
    }
    // Once the text is edited, all its line breaks are converted: "a\nb" is stored as "a\r\nb",
    // even if the original held bare "\n".
    value = multiLine ? QString(text).replace("\n", "\r\n").toStdString() : text.toStdString();
}

template <class T, class Parse>
void CDataExchange::Number(int id, T& value, const QString& shown, Parse parse, const char* message) {
    QWidget* control = Control(id);
    if (m_failed || !control) return;
    if (!m_saving) {
        SetControlText(control, shown);
        return;
    }
    const auto parsed = parse(ControlText(control));
    // Leaves before the assignment, so the field keeps its old value when the text is refused.
    if (!parsed) return Fail(control, message);
    value = static_cast<T>(*parsed);
}

void CDataExchange::Int(int id, std::int32_t& value) {
    const auto parse = [](const QString& text) { return ParseWhole(text, true); };
    Number(id, value, QString::number(value), parse, kIntMessage);
}

void CDataExchange::UnsignedInt(int id, std::int32_t& value) {
    // With the minus disallowed, "-1" fails at its first character as a non-digit, while "+1" is
    // still accepted.
    const auto parse = [](const QString& text) { return ParseWhole(text, false); };
    Number(id, value, QString::number(value), parse, kUnsignedMessage);
}

void CDataExchange::Real(int id, double& value) { Number(id, value, FormatReal15(value), ParseReal, kRealMessage); }

void CDataExchange::Index(int id, std::int32_t& value) {
    QWidget* control = Control(id);
    if (m_failed || !control) return;
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (!m_saving) {
            combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
            return;
        }
        int index = combo->currentIndex();
        // Typing in an editable combo need not move the current index, so the index counts only
        // while its entry matches the text. Checking it before searching also keeps the chosen
        // entry when two share the same text; findText would return the first.
        if (combo->isEditable() && (index < 0 || combo->itemText(index) != combo->currentText())) {
            index = combo->findText(combo->currentText(), Qt::MatchExactly);
        }
        value = index;
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        if (!m_saving) {
            if (value >= 0 && value < list->count()) {
                list->setCurrentRow(value);
            } else {
                list->setCurrentRow(-1);
                // Current row and selection are separate states in a list widget, so both are
                // cleared.
                list->clearSelection();
            }
            return;
        }
        QListWidgetItem* current = list->currentItem();
        // An item can be current without being selected, which reads as no choice.
        value = current && current->isSelected() ? list->currentRow() : -1;
    }
}

void CDataExchange::Date(int id, DateValue& value) {
    auto* picker = qobject_cast<QDateEdit*>(Control(id));
    if (m_failed || !picker) return;
    if (!m_saving) {
        picker->setDate(LocalDate(value));
        // Read back from the picker, since its date range may have changed the date it was given.
        picker->setProperty(kShownProperty, picker->date());
        picker->setProperty(kOriginalProperty, static_cast<qlonglong>(value));
        return;
    }
    const QDate date = picker->date();
    const QVariant shown = picker->property(kShownProperty);
    if (shown.isValid() && shown.toDate() == date) {
        // Also preserves a value that had no local time and was shown as a substitute date.
        value = picker->property(kOriginalProperty).toLongLong();
        return;
    }
    // The time of day comes from the field as passed to this save, not from the property stored at
    // loading.
    value = WithDate(value, date);
}
