/*
 * Asks the user a question or shows a message and turns the way the box closed into a MsgResult.
 * The ItxMessageBox overloads meet in the one that packs a request and passes it to HookOr
 * together with ShowBox, which runs the real box. SetMessageBoxHook swaps the function that
 * answers instead.
 */
#include "framework/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "framework/dialog.h"
#include "framework/hook.h"
#include "res/text/ui_texts.h"

namespace {

QMessageBox::Icon ToQt(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

MsgResult ShowBox(const MessageBoxRequest& request) {
    QMessageBox box(ToQt(request.icon), request.caption, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Otherwise Qt would guess the format, and a text that holds tags could show as rich text.
    box.setTextFormat(Qt::PlainText);
    UseModalFrame(box);
    // These buttons have labels of their own and no standard codes, so the answer is found by
    // comparing the clicked button's pointer.
    if (request.buttons == MsgButtons::OverwriteSaveAsCancel) {
        // Replacing another program's changes is never the default answer.
        QPushButton* overwrite = box.addButton(QString::fromUtf8(ui_text::kOverwrite), QMessageBox::DestructiveRole);
        QPushButton* saveAs = box.addButton(QString::fromUtf8(ui_text::kSaveAs), QMessageBox::AcceptRole);
        box.addButton(QString::fromUtf8(ui_text::kCancel), QMessageBox::RejectRole);
        box.setDefaultButton(saveAs);
        box.exec();
        if (box.clickedButton() == overwrite) return MsgResult::Overwrite;
        // Whatever is neither of the two buttons, Escape included, counts as Cancel.
        return box.clickedButton() == saveAs ? MsgResult::SaveAs : MsgResult::Cancel;
    }
    switch (request.buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
    case MsgButtons::OverwriteSaveAsCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // The first button is the default one, so Enter answers OK or Yes.
    box.setDefaultButton(request.buttons == MsgButtons::Ok ? QMessageBox::Ok : QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    // The result must be one the caller's button set can give: Ok for a single button, No where
    // there is no Cancel, otherwise Cancel.
    default:  // closed without a button
        switch (request.buttons) {
        case MsgButtons::Ok: return MsgResult::Ok;
        case MsgButtons::YesNo: return MsgResult::No;
        case MsgButtons::YesNoCancel:
        case MsgButtons::OverwriteSaveAsCancel: return MsgResult::Cancel;
        }
    }
    return MsgResult::Cancel;
}

}  // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) { return ReplaceHook(std::move(hook)); }

MsgIcon DefaultIcon(MsgButtons buttons) { return buttons == MsgButtons::Ok ? MsgIcon::Warning : MsgIcon::Question; }

MsgResult ItxMessageBox(const QString& text, MsgButtons buttons) {
    return ItxMessageBox(text, buttons, DefaultIcon(buttons));
}

MsgResult ItxMessageBox(const QString& text, MsgButtons buttons, MsgIcon icon) {
    // The caption is read anew for each box, and a hook gets the same request as the real box.
    const MessageBoxRequest request{QGuiApplication::applicationDisplayName(), text, buttons, icon};
    return HookOr<MessageBoxHook>(ShowBox, request);
}
