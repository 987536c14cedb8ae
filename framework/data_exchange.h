#pragma once

#include <cstdint>
#include <string>

#include "framework/dialog_builder.h"
#include "xml/field_codec.h"

// The ordered exchange between a dialog's controls and the fields of the object it
// edits, one call per field in the dialog's order. Loading puts the fields into the
// controls. Saving reads the controls into the fields and stops at the first text that
// does not parse: the framework's message, the focus on that control with its text
// selected, and every later call does nothing, so the fields before it keep their new
// values and the ones after it their old ones.
class CDataExchange {
public:
    CDataExchange(const CControls& controls, bool saveAndValidate);

    bool IsSaving() const { return m_saving; }
    bool Failed() const { return m_failed; }

    // A QLineEdit, a QPlainTextEdit or the edit field of a QComboBox. A text left as it was
    // shown is given back byte for byte; line breaks typed into a multi-line edit are
    // stored as "\r\n", the line break travel files hold.
    void Text(int id, std::string& value);
    // Optional blanks, an optional sign, digits, optional blanks, within the 32-bit range:
    // otherwise "Please enter an integer.".
    void Int(int id, std::int32_t& value);
    // As Int without a minus sign and from 0 up: otherwise "Please enter a positive integer.".
    void UnsignedInt(int id, std::int32_t& value);
    // Shown with 15 significant digits; any finite number is read: otherwise
    // "Please enter a number.".
    void Real(int id, double& value);
    // The selected entry of a QComboBox or QListWidget, -1 for none. A position outside
    // the list selects nothing; text typed into a combo's edit field that names no entry
    // reads as -1.
    void Index(int id, std::int32_t& value);
    // A QDateEdit showing the value's local date. A date left as it was shown gives the
    // value back unchanged; another date keeps the value's local time of day.
    void Date(int id, DateValue& value);

private:
    QWidget* Control(int id) const;
    // A field shown as `shown`; saving parses the control's text into it or fails with
    // `message`.
    template <class T, class Parse>
    void Number(int id, T& value, const QString& shown, Parse parse, const char* message);
    void Fail(QWidget* control, const char* message);

    const CControls& m_controls;
    bool m_saving;
    bool m_failed = false;
};
