#include "platform/dialogs/filedialogs.h"

#include "platform/dialogs/dialogseam.h"

#include <QFileDialog>
#include <QStringList>

namespace platform {

bool runFileDialog(QFileDialog &dialog, const QString &kind, const QString &caption, QString &path)
{
    DialogRequest request;
    request.kind = kind;
    request.caption = caption;
    request.dialog = &dialog;
    if (execDialog(request) != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return false;
    path = chosen.first();
    return true;
}

TFileDialog::TFileDialog(QObject *owner, bool save, TOpenOptions options)
    : QObject(owner), m_save(save), m_options(options)
{
}

QStringList TFileDialog::qtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // "*.*" means every file; on Linux many names have no dot at all.
        for (QString &pattern : patterns)
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        filters << parts[i] + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters;
}

bool TFileDialog::Execute()
{
    QFileDialog dialog(qobject_cast<QWidget *>(parent()));
    prepare(dialog);
    if (!runFileDialog(dialog, kind(), m_title, m_fileName))
        return false;
    const qsizetype index = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
    if (index >= 0)
        m_filterIndex = int(index) + 1;
    return true;
}

QString TFileDialog::kind() const
{
    return m_save ? QStringLiteral("save") : QStringLiteral("open");
}

void TFileDialog::prepare(QFileDialog &dialog)
{
    // Qt's own dialog behaves the same on every desktop, and tests can fill it in.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowTitle(m_title);
    dialog.setAcceptMode(m_save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode((m_options & ofFileMustExist) ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(m_options & ofOverwritePrompt));
    if (!m_filter.isEmpty()) {
        const QStringList filters = qtNameFilters(m_filter);
        dialog.setNameFilters(filters);
        if (m_filterIndex >= 1 && m_filterIndex <= filters.size())
            dialog.selectNameFilter(filters[m_filterIndex - 1]);
    }
    if (!m_initialDir.isEmpty())
        dialog.setDirectory(m_initialDir);
    if (!m_fileName.isEmpty())
        dialog.selectFile(m_fileName);
}

TOpenDialog::TOpenDialog(QObject *owner)
    : TFileDialog(owner, false, ofHideReadOnly | ofEnableSizing)
{
}

void TOpenDialog::prepare(QFileDialog &dialog)
{
    TFileDialog::prepare(dialog);
    dialog.setHistory(m_history);
}

TSaveDialog::TSaveDialog(QObject *owner) : TFileDialog(owner, true, ofHideReadOnly | ofEnableSizing)
{
}

void TSaveDialog::prepare(QFileDialog &dialog)
{
    TFileDialog::prepare(dialog);
    // Only here: on an open dialog Qt would refuse names that exist without the suffix.
    dialog.setDefaultSuffix(DefaultExt());
}

} // namespace platform
