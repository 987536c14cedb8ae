#pragma once

#include <gtest/gtest.h>

#include <vector>

#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "framework/dialog.h"
#include "tests/model/model_test_support.h"
#include "tests/support/message_box_script.h"
#include "tests/support/qt_app.h"
#include "xml/field_codec.h"

namespace ui_test {

// The dialog as the user sees it once it has opened.
inline void Open(CDialog& dialog) {
    dialog.OnInitDialog();
    dialog.show();
}
inline QString Text(const CDialog& dialog, int id) {
    if (auto* line = dialog.Item<QLineEdit>(id)) return line->text();
    return dialog.Item<QPlainTextEdit>(id)->toPlainText();
}
inline void Type(CDialog& dialog, int id, const QString& text) {
    if (auto* line = dialog.Item<QLineEdit>(id)) line->setText(text);
    else dialog.Item<QPlainTextEdit>(id)->setPlainText(text);
}
inline void Click(CDialog& dialog, int id) { QTest::mouseClick(dialog.Item<QPushButton>(id), Qt::LeftButton); }

// Collects every message box instead of showing it; dates in a fixed zone.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        QCoreApplication::setApplicationName("Itinerix");
    }

    // After OK stopped at `control`: one message, the dialog open, the focus on the control
    // (unless it is disabled and cannot take it).
    void ExpectRefusedAt(CDialog& dialog, int control, const char* message) {
        ASSERT_EQ(messageBoxes.asked.size(), 1u);
        EXPECT_EQ(messageBoxes.asked[0].text, QString(message));
        EXPECT_EQ(messageBoxes.asked[0].caption, QString("Itinerix"));
        EXPECT_TRUE(dialog.isVisible());
        if (dialog.GetDlgItem(control)->isEnabled()) {
            EXPECT_EQ(dialog.focusWidget(), dialog.GetDlgItem(control));
        }
    }

    model_test::ZoneGuard zone{"MSK-3"};
    test_support::CMessageBoxScript messageBoxes;
};

}  // namespace ui_test
