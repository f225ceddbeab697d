#include "editor/form1.h"

void TForm1::FormDestroy(QObject *) {}
