#include "editor/form1.h"

#include "platform/application.h"

void TForm1::FormCreate(QObject *)
{
    platform::setApplicationTitle(QStringLiteral("Untitled.rtf - Mivra"));
}
