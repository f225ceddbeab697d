#pragma once

#include <QString>

namespace platform {

enum class MsgDlgType
{
    mtWarning,
    mtError,
    mtInformation,
    mtConfirmation,
    mtCustom
};

enum MsgDlgBtn : unsigned
{
    mbYes = 1,
    mbNo = 2,
    mbOK = 4,
    mbCancel = 8
};
using MsgDlgButtons = unsigned;

enum ModalResult : int
{
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrYes = 6,
    mrNo = 7
};

enum class MessageIcon
{
    None,
    Error,
    Question,
    Warning,
    Information
};

// A message dialog of the given type: the type gives caption and icon, the custom type
// has no icon and the application title as its caption. Returns the modal result.
int MessageDlg(const QString &text, MsgDlgType type, MsgDlgButtons buttons);

// The system message box, with a caption and icon of the caller's choosing.
int MessageBox(const QString &text, const QString &caption, MsgDlgButtons buttons,
               MessageIcon icon);

// A custom-type box with one OK button.
void ShowMessage(const QString &text);

} // namespace platform
