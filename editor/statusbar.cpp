#include "editor/form1.h"

#include "platform/richedit/richedit.h"
#include "platform/system/keyboardstate.h"
#include "platform/system/timeformat.h"
#include "platform/widgets/label.h"
#include "platform/widgets/lcd99.h"
#include "platform/widgets/statusbar.h"

#include <QTime>
#include <algorithm>

namespace {

// Panel 3 takes the window's width beyond 400 pixels. The other panels before the clock's take
// 306 together, so the clock's panel begins at the width less 94, or at 306 once panel 3 has
// shrunk to nothing; the clock and its label stand 3 pixels inside that panel's frame.
constexpr int kFixedPanelsWidth = 400;
constexpr int kClockFromRight = 91;
constexpr int kClockLeftmost = 309;

constexpr int kClockPanel = 8;

} // namespace

// Fits the spacer panel and the clock to the window's width.
void TForm1::FormResize(QObject *Sender)
{
    const int width = frameGeometry().width();
    ALStatusBar1->Panels(3)->setWidth(std::max(width - kFixedPanelsWidth, 0));
    const int clockLeft = std::max(width - kClockFromRight, kClockLeftmost);
    LCD->move(clockLeft, LCD->y());
    Label1->move(clockLeft, Label1->y());
    ControlBar1Click(Sender);
}

// Shows the clock again.
void TForm1::Label1Click(QObject *)
{
    LCD->setVisible(true);
    ALStatusBar1->Panels(kClockPanel)->setBevel(platform::pbLowered);
}

// Hides the clock; the grey "Clock" label shows in its place.
void TForm1::LCDClick(QObject *)
{
    LCD->setVisible(false);
    ALStatusBar1->Panels(kClockPanel)->setBevel(platform::pbNone);
}

// Shows the time on the clock, in the long time format in force now; the display shows the
// first five characters.
void TForm1::Timer2Timer(QObject *)
{
    LCD->setValue(platform::longTimeText(QTime::currentTime()));
}

// Shows the modified mark and the lock states.
void TForm1::UpdateStatusPanels()
{
    ALStatusBar1->Panels(2)->setText(RichEdit1->Modified() ? QStringLiteral("Modified")
                                                           : QString());
    const platform::KeyboardState keys = platform::GetKeyboardState();
    ALStatusBar1->Panels(5)->setText(keys.capsLock ? QStringLiteral("CAPS") : QString());
    ALStatusBar1->Panels(4)->setText(keys.numLock ? QStringLiteral("NUM") : QString());
    ALStatusBar1->Panels(6)->setText(keys.scrollLock ? QStringLiteral("SCRL") : QString());
}
