#include "platform/fontdialog.h"

#include "platform/dialogseam.h"

#include <QFontDialog>

namespace platform {

TFontDialog::TFontDialog(QWidget *owner) : QObject(owner), m_owner(owner) {}

bool TFontDialog::Execute()
{
    QFontDialog dialog(m_font, m_owner);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    DialogRequest request;
    request.kind = QStringLiteral("font");
    request.dialog = &dialog;
    if (execDialog(request) != QDialog::Accepted)
        return false;
    m_font = dialog.currentFont();
    return true;
}

} // namespace platform
