#include "platform/widgets/imagelist.h"

#include <QFile>

namespace platform {

TImageList::TImageList(QObject *parent) : QObject(parent) {}

TImageList::TImageList(const QStringList &resources, QObject *parent) : QObject(parent)
{
    for (const QString &resource : resources)
        Add(QFile::exists(resource) ? QIcon(resource) : QIcon());
}

int TImageList::Add(const QIcon &image)
{
    m_images.append(image);
    return m_images.size() - 1;
}

QIcon TImageList::Image(int index) const
{
    return index >= 0 && index < m_images.size() ? m_images.at(index) : QIcon();
}

QString iconResource(const QString &name)
{
    return QStringLiteral(":/icons/") + name + QStringLiteral(".svg");
}

QString hotIconResource(const QString &name)
{
    return QStringLiteral(":/icons/") + name + QStringLiteral("-hot.svg");
}

QIcon withHotImage(const QIcon &normal, const QIcon &hot)
{
    QIcon icon;
    const QSize size(16, 16);
    if (!normal.isNull())
        icon.addPixmap(normal.pixmap(size), QIcon::Normal);
    if (!hot.isNull())
        icon.addPixmap(hot.pixmap(size), QIcon::Active);
    return icon;
}

} // namespace platform
