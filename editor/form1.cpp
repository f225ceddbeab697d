#include "editor/form1.h"

#include "editor/design.h"
#include "editor/keyrouting.h"
#include "platform/richedit/richedit.h"
#include "platform/widgets/alignlayout.h"
#include "platform/widgets/controlbar.h"
#include "platform/widgets/statusbar.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QTimer>

TForm1 *Form1 = nullptr;

QString SkinFile;
QString SaveDirectory;
QString OpenDirectory;
QString ProgramPath;
bool SaveWindowEnabled = false;
bool AssociateEnabled = false;
bool Uninstalled = false;
QString RtfFileClass;
platform::TRegistry *SettingsRegistry = nullptr;

QFont designFont()
{
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Sans Serif")});
    return font;
}

TForm1::TForm1()
{
    setWindowTitle(QStringLiteral("Untitled.rtf - Mivra"));
    if (QFile::exists(QStringLiteral(":/icons/mivra.svg")))
        setWindowIcon(QIcon(QStringLiteral(":/icons/mivra.svg")));
    setFont(designFont());
    move(225, 124);
    resize(587, 576);
    // Smaller, the window could neither be found nor closed.
    setMinimumSize(200, 150);

    CreateImageLists();
    CreateNonVisual();
    CreateMenus();
    CreateColourMenu();

    auto *client = new QWidget(this);
    auto *layout = new platform::TAlignLayout(client);
    setCentralWidget(client);
    CreateBand();
    CreateEditor();
    CreateStatusBar();
    layout->addWidget(ControlBar1, platform::alTop);
    layout->addWidget(ALStatusBar1, platform::alBottom);
    layout->addWidget(RichEdit1, platform::alNone);

    BindHandlers();
    WatchSessionEnd();
    m_keyRouter = new KeyRouter(this);

    // The editor has the focus when the window is first activated.
    RichEdit1->setFocus();

    // Both timers run from now on, before the creation handler.
    Timer1->start();
    Timer2->start();
}

TForm1::~TForm1()
{
    // No key may be routed to items that are being destroyed.
    delete m_keyRouter;
}

void TForm1::DoCreate()
{
    FormCreate(this);
}

void TForm1::DoDestroy()
{
    FormDestroy(this);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // Closing the main window ends the message loop, whatever other windows are open.
    QCoreApplication::quit();
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    platform::guarded([&] { FormResize(this); });
}
