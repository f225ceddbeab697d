/*
 * Shows message boxes built from a fixed table of buttons. MessageDlg, MessageBox and ShowMessage
 * all lead to runMessageBox, which describes the box in a DialogRequest and hands it to execDialog
 * together with a function that builds and runs the real QMessageBox. Description and box both
 * walk buttonTable and use defaultButton and escapeButton, so they agree on the order of the
 * buttons and on which one Enter and Escape choose.
 */
#include "platform/messagedlg.h"

#include "platform/application.h"
#include "platform/dialogseam.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <array>

namespace platform {

namespace {

struct ButtonInfo
{
    MsgDlgBtn flag;
    ModalResult result;
    const char *caption;
};

// Captions and order are fixed whatever the desktop's button layout.
constexpr std::array<ButtonInfo, 4> buttonTable{{
    {mbYes, mrYes, "&Yes"},
    {mbNo, mrNo, "&No"},
    {mbOK, mrOk, "OK"},
    {mbCancel, mrCancel, "Cancel"},
}};

// The flag returned need not be in the set: No and Cancel alone give mbYes. Callers compare it
// only with buttons that are present, so in that case none is marked as the default.
MsgDlgBtn defaultButton(MsgDlgButtons buttons)
{
    return (buttons & mbOK) ? mbOK : mbYes;
}

// The least committing button wins: Yes, No and Cancel give Cancel, Yes and No give No.
MsgDlgBtn escapeButton(MsgDlgButtons buttons)
{
    if (buttons & mbCancel)
        return mbCancel;
    if (buttons & mbNo)
        return mbNo;
    return mbOK;
}

QString iconName(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error:
        return QStringLiteral("error");
    case MessageIcon::Question:
        return QStringLiteral("question");
    case MessageIcon::Warning:
        return QStringLiteral("warning");
    case MessageIcon::Information:
        return QStringLiteral("information");
    case MessageIcon::None:
        break;
    }
    return {};
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

int runMessageBox(const QString &type, const QString &text, const QString &caption,
                  MsgDlgButtons buttons, MessageIcon icon)
{
    // A set without a known button, such as 0, becomes a lone OK, so the box has a button to close
    // it.
    if ((buttons & (mbYes | mbNo | mbOK | mbCancel)) == 0)
        buttons = mbOK;

    DialogRequest request;
    request.kind = QStringLiteral("message");
    request.type = type;
    request.caption = caption;
    request.text = text;
    request.icon = iconName(icon);
    for (const ButtonInfo &info : buttonTable) {
        if (!(buttons & info.flag))
            continue;
        request.buttons << QString::fromLatin1(info.caption);
        // The caption was appended just above, so back() is this button's.
        if (info.flag == defaultButton(buttons))
            request.defaultButton = request.buttons.back();
        if (info.flag == escapeButton(buttons))
            request.escapeButton = request.buttons.back();
    }

    // The function captures the parameters and locals by reference, so it may run only while this
    // call lasts.
    return execDialog(request, [&] {
        QMessageBox box(qtIcon(icon), caption, text, QMessageBox::NoButton,
                        QApplication::activeWindow());
        // The slots match buttonTable by index and stay null for buttons not asked for; after exec
        // the same index leads from the clicked button to its result.
        std::array<QPushButton *, buttonTable.size()> made{};
        for (std::size_t i = 0; i < buttonTable.size(); ++i) {
            const ButtonInfo &info = buttonTable[i];
            if (!(buttons & info.flag))
                continue;
            // One role for all keeps the order in which they are added.
            made[i] = box.addButton(QString::fromLatin1(info.caption), QMessageBox::ActionRole);
            if (info.flag == defaultButton(buttons))
                box.setDefaultButton(made[i]);
            if (info.flag == escapeButton(buttons))
                box.setEscapeButton(made[i]);
        }
        box.exec();
        for (std::size_t i = 0; i < buttonTable.size(); ++i) {
            if (made[i] && box.clickedButton() == made[i])
                return int(buttonTable[i].result);
        }
        // Reached when none of these buttons was clicked; the answer is mrCancel even if the box
        // had no Cancel button.
        return int(mrCancel);
    });
}

struct TypeInfo
{
    // Null for the custom type, which makes MessageDlg use the application title.
    const char *caption;
    MessageIcon icon;
};

TypeInfo typeInfo(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::mtWarning:
        return {"Warning", MessageIcon::Warning};
    case MsgDlgType::mtError:
        return {"Error", MessageIcon::Error};
    case MsgDlgType::mtInformation:
        return {"Information", MessageIcon::Information};
    case MsgDlgType::mtConfirmation:
        return {"Confirm", MessageIcon::Question};
    case MsgDlgType::mtCustom:
        break;
    }
    return {nullptr, MessageIcon::None};
}

} // namespace

int MessageDlg(const QString &text, MsgDlgType type, MsgDlgButtons buttons)
{
    const TypeInfo info = typeInfo(type);
    const QString caption = info.caption ? QString::fromLatin1(info.caption) : applicationTitle();
    // mtConfirmation gives "Confirm" as both type name and caption; mtCustom gives "Custom" as
    // type name, while the caption is the application title.
    const QString typeName = info.caption ? caption : QStringLiteral("Custom");
    return runMessageBox(typeName, text, caption, buttons, info.icon);
}

int MessageBox(const QString &text, const QString &caption, MsgDlgButtons buttons, MessageIcon icon)
{
    // This type name tells the request apart from those of MessageDlg.
    return runMessageBox(QStringLiteral("System"), text, caption, buttons, icon);
}

void ShowMessage(const QString &text)
{
    MessageDlg(text, MsgDlgType::mtCustom, mbOK);
}

} // namespace platform
