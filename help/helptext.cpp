#include "help/helptext.h"

#include "help/maker.h"

#include <QFile>

QString HelpText()
{
    Q_INIT_RESOURCE(helptext);
    QFile file(QStringLiteral(":/help/helptext.txt"));
    file.open(QIODevice::ReadOnly);
    QString text = QString::fromUtf8(file.readAll());
    text.chop(1); // the file's last line break ends the last line; it starts no line of its own
    return text.replace(QLatin1String("%MAKER%"), Maker().toUpper())
        .replace(QLatin1String("%maker%"), Maker())
        .replace(QLatin1String("%nickname%"), MakerNickname())
        .replace(QLatin1String("%mail%"), MakerMail())
        .replace(QLatin1String("%homepage%"), Homepage());
}
