#include "help/unit3.h"

TTheHelp *TheHelp = nullptr;

TTheHelp::TTheHelp()
{
    setWindowTitle(QStringLiteral("Help"));
}
