#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace test_support {

// Collects the warnings Qt writes while it lives, instead of letting them go to the error
// stream. One at a time, on the thread of the test.
class CQtWarnings {
public:
    CQtWarnings() : m_previous(qInstallMessageHandler(&CQtWarnings::Collect)) { Current() = this; }
    ~CQtWarnings() {
        qInstallMessageHandler(m_previous);
        Current() = nullptr;
    }
    CQtWarnings(const CQtWarnings&) = delete;
    CQtWarnings& operator=(const CQtWarnings&) = delete;

    const QStringList& Texts() const { return m_texts; }

private:
    static CQtWarnings*& Current() {
        static CQtWarnings* current = nullptr;
        return current;
    }
    static void Collect(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg && Current() != nullptr) Current()->m_texts << text;
    }

    QtMessageHandler m_previous;
    QStringList m_texts;
};

}  // namespace test_support
