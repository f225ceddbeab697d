#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QStringList>

namespace platform {

// A list of 16 x 16 images addressed by index, as toolbars and menus use them.
class TImageList : public QObject
{
    Q_OBJECT

public:
    explicit TImageList(QObject *parent = nullptr);
    // Loads each resource path in order; a missing picture leaves an empty image in its place.
    TImageList(const QStringList &resources, QObject *parent);

    int Count() const { return m_images.size(); }
    int Add(const QIcon &image);
    QIcon Image(int index) const; // an empty icon outside the list

private:
    QList<QIcon> m_images;
};

// The resource path of an icon of the program's picture set: ":/icons/NAME.svg".
QString iconResource(const QString &name);
QString hotIconResource(const QString &name); // ":/icons/NAME-hot.svg"

// The normal image with the hot one as its picture under the mouse.
QIcon withHotImage(const QIcon &normal, const QIcon &hot);

} // namespace platform
