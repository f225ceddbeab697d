/*
 * Always answers a close query with yes, modified document or not.
 */
#include "editor/form1.h"

void TForm1::FormCloseQuery(QObject *, bool &CanClose)
{
    CanClose = true;
}
