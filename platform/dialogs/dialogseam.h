// platform/dialogs/: the dialog seam, message boxes, common dialogs, the handlers' error box.
// It may use Qt, platform/richedit/, platform/printing/ and platform/system/, with what they use;
// nothing above it.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QDialog;

namespace platform {

// What a modal dialog is about to show. Messages fill the texts; other dialogs pass
// themselves so that an answerer can fill them in as a person would.
struct DialogRequest
{
    // "message", "open", "save", "font", "print", "pagesetup", "folder", "picture", ...
    QString kind;
    QString type; // messages: "Warning", "Error", "Information", "Confirm", "Custom"
    QString caption;
    QString text;
    QString icon; // messages: "warning", "error", "information", "question" or empty
    QStringList buttons;
    QString defaultButton;
    QString escapeButton;
    QDialog *dialog = nullptr;
};

// Returns what the dialog's own exec would: a modal result for messages,
// QDialog::Accepted or Rejected for the others.
using DialogAnswerer = std::function<int(DialogRequest &)>;

// Every modal dialog of the program is shown through here. With no answerer installed
// the real dialog runs; tests install one to answer without a person.
int execDialog(DialogRequest &request, const std::function<int()> &realExec);
int execDialog(DialogRequest &request); // runs request.dialog->exec()

void setDialogAnswerer(DialogAnswerer answerer);

} // namespace platform
