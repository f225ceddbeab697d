#include "platform/dialogs/folderdialog.h"

#include "platform/dialogs/filedialogs.h"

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

    QString chosen;
    if (!runFileDialog(dialog, QStringLiteral("folder"), title, chosen))
        return false;
    folder = QDir::cleanPath(chosen);
    return true;
}

} // namespace platform
