#include "platform/folderdialog.h"

#include "platform/dialogseam.h"

#include <QDir>
#include <QFileDialog>

namespace platform {

bool BrowseForFolder(QWidget *owner, const QString &title, QString &folder)
{
    QFileDialog dialog(owner, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // The browser starts at the top of the user's own files, whatever the box holds.
    dialog.setDirectory(QDir::homePath());

    DialogRequest request;
    request.kind = QStringLiteral("folder");
    request.caption = title;
    request.dialog = &dialog;
    if (execDialog(request) != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return false;
    folder = QDir::cleanPath(chosen.first());
    return true;
}

} // namespace platform
