#include "settings/unit2.h"

// Null until the dialog has been created; Settings1Click, ApplySettings and WriteSettings use it
// without a check.
TTheSettings1 *TheSettings1 = nullptr;

TTheSettings1::TTheSettings1()
{
    setWindowTitle(QStringLiteral("Settings"));
}
