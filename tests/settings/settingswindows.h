#pragma once

#include "editor/form1.h"
#include "settings/settingsdialog.h"

#include <QTimer>

// The main window and the Settings dialog in the globals the commands use, the refresher and
// the clock stopped so that they change nothing under the test's feet; both go with it.
class SettingsWindows
{
public:
    SettingsWindows()
    {
        Form1 = new TForm1;
        Form1->Timer1->stop();
        Form1->Timer2->stop();
        TheSettings1 = new TTheSettings1;
    }
    ~SettingsWindows()
    {
        delete TheSettings1;
        delete Form1;
        TheSettings1 = nullptr;
        Form1 = nullptr;
    }
    SettingsWindows(const SettingsWindows &) = delete;
    SettingsWindows &operator=(const SettingsWindows &) = delete;
};
