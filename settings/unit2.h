#pragma once

#include <QDialog>

// The Settings dialog.
class TTheSettings1 : public QDialog
{
    Q_OBJECT

public:
    TTheSettings1();
};

extern TTheSettings1 *TheSettings1;
