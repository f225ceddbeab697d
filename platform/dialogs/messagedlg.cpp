#include "platform/dialogs/messagedlg.h"

#include "platform/dialogs/dialogseam.h"
#include "platform/system/application.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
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

MsgDlgBtn defaultButton(MsgDlgButtons buttons)
{
    return (buttons & mbOK) ? mbOK : mbYes;
}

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

// A CR LF pair, an LF CR pair and a lone CR or LF are each one line break.
QString withLineBreaks(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') {
            shown.append(c);
            continue;
        }
        shown.append(u'\n');
        const QChar partner = c == u'\r' ? u'\n' : u'\r';
        if (i + 1 < text.size() && text.at(i + 1) == partner)
            ++i;
    }
    return shown;
}

// The window manager cuts a caption that does not fit between the title bar's icon and
// buttons, so the box is made wide enough for it in a bold face, as title bars use.
void widenForCaption(QMessageBox &box, const QString &caption)
{
    constexpr int kTitleBarControls = 4 * 24; // the window icon and three buttons
    QFont title = box.font();
    title.setBold(true);
    const int width = QFontMetrics(title).horizontalAdvance(caption) + kTitleBarControls;
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

int runMessageBox(const QString &type, const QString &text, const QString &caption,
                  MsgDlgButtons buttons, MessageIcon icon)
{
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
        if (info.flag == defaultButton(buttons))
            request.defaultButton = request.buttons.back();
        if (info.flag == escapeButton(buttons))
            request.escapeButton = request.buttons.back();
    }

    return execDialog(request, [&] {
        QMessageBox box(qtIcon(icon), caption, QString(), QMessageBox::NoButton,
                        QApplication::activeWindow());
        // The text may hold a file name or a search text: markup in it is shown as typed.
        box.setTextFormat(Qt::PlainText);
        box.setText(withLineBreaks(text));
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
        widenForCaption(box, caption);
        box.exec();
        for (std::size_t i = 0; i < buttonTable.size(); ++i) {
            if (made[i] && box.clickedButton() == made[i])
                return int(buttonTable[i].result);
        }
        return int(mrCancel);
    });
}

struct TypeInfo
{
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
    const QString typeName = info.caption ? caption : QStringLiteral("Custom");
    return runMessageBox(typeName, text, caption, buttons, info.icon);
}

int MessageBox(const QString &text, const QString &caption, MsgDlgButtons buttons, MessageIcon icon)
{
    return runMessageBox(QStringLiteral("System"), text, caption, buttons, icon);
}

void ShowMessage(const QString &text)
{
    MessageDlg(text, MsgDlgType::mtCustom, mbOK);
}

} // namespace platform
