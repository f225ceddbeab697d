#include "platform/system/picture.h"

#include "platform/system/exception.h"

#include <QFileInfo>
#include <QImageReader>

namespace platform {

namespace {

// The reader for each extension; metafiles have none on this platform.
QByteArray readerFormat(const QString &extension)
{
    const QString ext = extension.toLower();
    if (ext == QLatin1String("bmp"))
        return "bmp";
    if (ext == QLatin1String("ico"))
        return "ico";
    if (ext == QLatin1String("gif"))
        return "gif";
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return "jpeg";
    return {};
}

bool isKnownExtension(const QString &extension)
{
    const QString ext = extension.toLower();
    return !readerFormat(ext).isEmpty() || ext == QLatin1String("emf") ||
           ext == QLatin1String("wmf");
}

} // namespace

QPixmap LoadPictureFromFile(const QString &fileName)
{
    const QString extension = QFileInfo(fileName).suffix();
    if (!isKnownExtension(extension))
        throw Exception(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
    const QFileInfo info(fileName);
    if (!info.isFile() || !info.isReadable())
        throw Exception(QStringLiteral("Cannot open file \"%1\"").arg(fileName));
    QImageReader reader(fileName, readerFormat(extension));
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.format().isEmpty() ? QImage() : reader.read();
    if (image.isNull())
        throw Exception(QStringLiteral("The picture in \"%1\" cannot be read").arg(fileName));
    return QPixmap::fromImage(image);
}

} // namespace platform
