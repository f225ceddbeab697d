#pragma once

#include <QDialog>

// The help and about window.
class TTheHelp : public QDialog
{
    Q_OBJECT

public:
    TTheHelp();
};

extern TTheHelp *TheHelp;
