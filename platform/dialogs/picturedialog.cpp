#include "platform/dialogs/picturedialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>

namespace platform {

namespace {

constexpr int previewSize = 160;

void showPreview(QLabel *preview, const QString &fileName)
{
    // Only a regular file is read: a pipe or a device would hold the dialog until fed.
    QImage image;
    if (QFileInfo(fileName).isFile()) {
        QImageReader reader(fileName);
        reader.setAutoTransform(true);
        image = reader.read();
    }
    if (image.isNull()) {
        preview->setPixmap(QPixmap());
        preview->setText(QStringLiteral("(None)"));
        return;
    }
    const QImage shown =
        image.width() > previewSize || image.height() > previewSize
            ? image.scaled(previewSize, previewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : image;
    preview->setPixmap(QPixmap::fromImage(shown));
}

} // namespace

TOpenPictureDialog::TOpenPictureDialog(QObject *owner) : TOpenDialog(owner) {}

QString TOpenPictureDialog::kind() const
{
    return QStringLiteral("picture");
}

void TOpenPictureDialog::prepare(QFileDialog &dialog)
{
    TOpenDialog::prepare(dialog);
    // The file need not exist, so a name typed without extension can take the default one.
    dialog.setDefaultSuffix(DefaultExt());

    auto *preview = new QLabel(QStringLiteral("(None)"), &dialog);
    preview->setObjectName(QStringLiteral("preview"));
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    preview->setFixedSize(previewSize + 4, previewSize + 4);
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1, Qt::AlignTop);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview,
                     [preview](const QString &path) { showPreview(preview, path); });
}

} // namespace platform
