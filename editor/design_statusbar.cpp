#include "editor/form1.h"

#include "platform/system/colors.h"
#include "platform/widgets/label.h"
#include "platform/widgets/lcd99.h"
#include "platform/widgets/statusbar.h"

using platform::pbLowered;
using platform::pbNone;

void TForm1::CreateStatusBar()
{
    ALStatusBar1 = new platform::TALStatusBar(centralWidget());
    const struct
    {
        const char *text;
        int width;
        platform::TStatusPanelBevel bevel;
    } panels[] = {{"Row", 50, pbLowered},  {"Col", 50, pbLowered}, {"", 50, pbLowered},
                  {"", 200, pbNone},       {"NUM", 33, pbLowered}, {"CAPS", 36, pbLowered},
                  {"SCRL", 37, pbLowered}, {"", 50, pbNone},       {"", 48, pbLowered},
                  {"", 50, pbNone}};
    for (const auto &panel : panels)
        ALStatusBar1->addPanel(QString::fromLatin1(panel.text), panel.width, panel.bevel);

    Label1 = new platform::TLabel(QStringLiteral("Clock"), ALStatusBar1);
    Label1->setToolTip(QStringLiteral("Click to enable"));
    Label1->setFont(font());
    QPalette grey = Label1->palette();
    grey.setColor(QPalette::WindowText, platform::toQColor(platform::clBtnShadow));
    Label1->setPalette(grey);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label1->setGeometry(488, 0, 43, 19);

    // The display is a window of its own above the label, so it hides the label while shown.
    LCD = new platform::TLCD99(ALStatusBar1);
    LCD->setToolTip(QStringLiteral("Click to disable"));
    LCD->setColors(platform::toQColor(platform::clBlack), platform::toQColor(platform::clSilver),
                   platform::toQColor(platform::clWindowText));
    LCD->setGeometry(541, 3, 43, 14);
    LCD->setValue(QStringLiteral("00:00"));
    LCD->raise();
}
