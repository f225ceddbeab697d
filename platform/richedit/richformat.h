#pragma once

#include <QTextFormat>
#include <QUrl>

class QTextBlock;
class QTextList;

// How the control keeps the rich-edit paragraph and picture attributes in Qt's formats.
// Indents are held in twips, as the documents give them; the drawn margins follow from them.
namespace platform::richformat {

enum Property : int
{
    StartIndentTwips = QTextFormat::UserProperty + 1, // the first line's indent
    OffsetTwips, // the other lines' indent relative to the first; a bullet's hanging indent
    RightIndentTwips,
    Numbering,     // on a list format: the numbering code the list was made with
    PictureFormat, // on an image format: "png", "jpeg", "wmf" or "emf"
};

// A picture's own file bytes are kept as a resource beside its image (resources are named
// by address alone, whatever their type).
constexpr int PictureBytesResource = 100; // QTextDocument::UserResource
QUrl pictureBytesName(const QString &imageName);

constexpr qreal pixelsPerTwip = 96.0 / 1440.0;

int startIndent(const QTextBlockFormat &format);
int offset(const QTextBlockFormat &format);
int rightIndent(const QTextBlockFormat &format);

// Sets the indents and the drawn margins that follow from them. A bulleted paragraph draws
// its marker in the offset, with every line of text at the start indent plus the offset.
void setIndents(QTextBlockFormat &format, int startTwips, int offsetTwips, int rightTwips,
                bool numbered);

// A face name as the control shows it: one named with a charset suffix ("Arial CE", "Calibri
// Cyr"), as Windows offers them for other code pages, is the face without it unless the
// suffixed face is installed.
QString installedFace(const QString &name);

// 0 left, 1 right, 2 centre, 3 justified.
int alignmentCode(Qt::Alignment alignment);
Qt::Alignment alignmentFor(int code);

// 0 none, 1 bullet, 2 and above the numbered styles.
int numbering(const QTextBlock &block);
QTextListFormat listFormat(int numbering);

} // namespace platform::richformat
