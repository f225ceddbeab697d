#include "settings/settingsdialog.h"

#include "editor/form1.h"
#include "platform/dialogs/filedialogs.h"
#include "platform/dialogs/folderdialog.h"
#include "platform/dialogs/guard.h"
#include "platform/dialogs/picturedialog.h"
#include "platform/richedit/richedit.h"
#include "platform/system/colors.h"
#include "platform/widgets/flatcontrols.h"
#include "platform/widgets/groupbox.h"
#include "platform/widgets/lcd99.h"
#include "platform/widgets/rxlabel.h"
#include "platform/widgets/toolbar.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

TTheSettings1 *TheSettings1 = nullptr;

namespace {

// The design's font first, then faces of about its width: the design's bounds were laid out
// for it.
const QStringList windowFontFamilies = {
    QStringLiteral("MS Sans Serif"),   QStringLiteral("Tahoma"),
    QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
    QStringLiteral("Nimbus Sans"),     QStringLiteral("Helvetica")};
const QString browseIcon = QStringLiteral(":/settings/browse.svg");

QColor flatColor()
{
    return platform::toQColor(platform::clBtnFace);
}

QColor borderColor()
{
    return platform::toQColor(platform::clBtnShadow);
}

QPushButton *button(const QString &caption, int modalResult, const QRect &bounds,
                    TTheSettings1 *dialog)
{
    auto *button = new QPushButton(caption, dialog);
    button->setGeometry(bounds);
    QObject::connect(button, &QPushButton::clicked, dialog,
                     [dialog, modalResult] { dialog->done(modalResult); });
    return button;
}

platform::TGroupBox *groupBox(const QString &caption, const QRect &bounds, QWidget *parent)
{
    auto *box = new platform::TGroupBox(caption, parent);
    box->setGeometry(bounds);
    return box;
}

// A font wider than the design's widens the box to its caption, within its group.
platform::TFlatCheckBox *checkBox(const QString &caption, const QRect &bounds, QWidget *parent)
{
    auto *box = new platform::TFlatCheckBox(caption, parent);
    box->setGeometry(bounds);
    const int room = parent->width() - bounds.left() - 4;
    box->resize(std::clamp(box->sizeHint().width(), bounds.width(), std::max(room, bounds.width())),
                bounds.height());
    box->setColors(platform::toQColor(platform::clWindow), borderColor());
    return box;
}

// Shadow labels size themselves to their caption, keeping their place.
platform::TRxLabel *shadowLabel(const QString &caption, const QRect &bounds, QWidget *parent)
{
    auto *label = new platform::TRxLabel(parent);
    label->setText(caption);
    label->setShadowColor(label->palette().color(QPalette::Light));
    label->setGeometry(bounds);
    label->resize(label->sizeHint().expandedTo(bounds.size()));
    return label;
}

platform::TFlatEdit *edit(const QRect &bounds, QWidget *parent)
{
    auto *edit = new platform::TFlatEdit(parent);
    edit->setGeometry(bounds);
    edit->setColors(flatColor(), borderColor());
    return edit;
}

platform::TSpeedButton *speedButton(const QString &hint, const QRect &bounds, QWidget *parent)
{
    auto *button = new platform::TSpeedButton(parent);
    button->setGeometry(bounds);
    button->setIcon(QIcon(browseIcon));
    button->setIconSize(QSize(19, 18));
    button->setToolTip(hint);
    return button;
}

// The folder part of a file name: up to and including its last "/", empty without one.
QString folderPart(const QString &fileName)
{
    return fileName.left(fileName.lastIndexOf(QLatin1Char('/')) + 1);
}

void browseFolder(QWidget *owner, const QString &title, platform::TFlatEdit *box)
{
    QString folder;
    if (platform::BrowseForFolder(owner, title, folder))
        box->setText(folder);
}

} // namespace

TTheSettings1::TTheSettings1()
{
    setWindowTitle(QStringLiteral("Settings..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(343, 382);
    QFont windowFont;
    windowFont.setFamilies(windowFontFamilies);
    windowFont.setPixelSize(11);
    setFont(windowFont);

    OKBtn = button(QStringLiteral("&OK"), 1, {176, 352, 75, 25}, this);
    OKBtn->setDefault(true);
    CancelBtn = button(QStringLiteral("&Cancel"), 2, {256, 352, 75, 25}, this);
    createToolBarGroup();
    createMiscellaneousGroup();
    createEnvironmentGroup();
    createSpecialGroup();
    createPictureChooser();
    setTabOrders();
    OKBtn->setFocus();
}

void TTheSettings1::createToolBarGroup()
{
    GroupBox1 = groupBox(QStringLiteral("ToolBars"), {8, 8, 137, 89}, this);
    Check3 = checkBox(QStringLiteral("&Standard"), {16, 16, 73, 17}, GroupBox1);
    Check4 = checkBox(QStringLiteral("&Formatting"), {16, 40, 73, 17}, GroupBox1);
    Check5 = checkBox(QStringLiteral("Fo&nt"), {16, 64, 49, 17}, GroupBox1);
}

void TTheSettings1::createMiscellaneousGroup()
{
    GroupBox2 = groupBox(QStringLiteral("Miscellaneous"), {152, 8, 185, 89}, this);
    Check1 = checkBox(QStringLiteral("&Word wrap"), {16, 16, 73, 17}, GroupBox2);
    Check6 = checkBox(QStringLiteral("C&lock"), {16, 40, 65, 17}, GroupBox2);
    Check7 = checkBox(QStringLiteral("&Save window position size"), {16, 64, 153, 17}, GroupBox2);
}

void TTheSettings1::createEnvironmentGroup()
{
    GroupBox3 = groupBox(QStringLiteral("Environment"), {8, 104, 329, 105}, this);
    RxLabel1 = shadowLabel(QStringLiteral("Skin picture"), {16, 22, 58, 13}, GroupBox3);
    Edit1 = edit({88, 17, 177, 19}, GroupBox3);
    SpeedButton1 = speedButton(QStringLiteral("Browse picture"), {272, 16, 33, 22}, GroupBox3);
    RxLabel2 = shadowLabel(QStringLiteral("Save To"), {16, 45, 43, 13}, GroupBox3);
    Edit2 = edit({88, 44, 177, 19}, GroupBox3);
    SpeedButton2 =
        speedButton(QStringLiteral("Browse \"Save to\" directory"), {272, 42, 33, 22}, GroupBox3);
    RxLabel3 = shadowLabel(QStringLiteral("Open From"), {16, 72, 54, 13}, GroupBox3);
    Edit3 = edit({88, 70, 177, 19}, GroupBox3);
    SpeedButton3 =
        speedButton(QStringLiteral("Browse \"Open from\" directory"), {272, 69, 33, 22}, GroupBox3);

    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { platform::guarded([this] { SpeedButton1Click(SpeedButton1); }); });
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { platform::guarded([this] { SpeedButton2Click(SpeedButton2); }); });
    connect(SpeedButton3, &QToolButton::clicked, this,
            [this] { platform::guarded([this] { SpeedButton3Click(SpeedButton3); }); });
}

void TTheSettings1::createSpecialGroup()
{
    GroupBox4 = groupBox(QStringLiteral("Special"), {8, 216, 329, 129}, this);
    CheckBox1 = checkBox(QStringLiteral("Assoc&iate RTF files with Mivra using  \" Edit with Mivra "
                                        "\"  in \r\na file's context ( right click ) menu\r\n"),
                         {8, 16, 305, 33}, GroupBox4);
    RxLabel4 = shadowLabel(QStringLiteral("Mivra directory"), {16, 56, 73, 13}, GroupBox4);
    Edit4 = edit({96, 54, 169, 19}, GroupBox4);
    SpeedButton4 =
        speedButton(QStringLiteral("Browse program directory"), {272, 52, 33, 22}, GroupBox4);
    FlatButton1 = new platform::TFlatButton(QStringLiteral("&Remove Mivra"), GroupBox4);
    FlatButton1->setGeometry(16, 88, 113, 33);
    FlatButton1->setIcon(QIcon(QStringLiteral(":/settings/remove.svg")));
    FlatButton1->setIconSize(QSize(16, 16));
    FlatButton1->setColors(flatColor(), borderColor());

    connect(SpeedButton4, &QToolButton::clicked, this,
            [this] { platform::guarded([this] { SpeedButton4Click(SpeedButton4); }); });
    connect(FlatButton1, &QPushButton::clicked, this, [this] { done(3); });
}

void TTheSettings1::createPictureChooser()
{
    OpenPictureDialog1 = new platform::TOpenPictureDialog(this);
    OpenPictureDialog1->setTitle(QStringLiteral("Choose skin picture"));
    OpenPictureDialog1->setFilter(QStringLiteral("All supported formats|*.bmp;*.jpeg;*.jpg;"));
    OpenPictureDialog1->setDefaultExt(QStringLiteral("bmp"));
    OpenPictureDialog1->setOptions(platform::ofHideReadOnly | platform::ofEnableSizing);
}

void TTheSettings1::setTabOrders()
{
    const QList<QWidget *> order = {OKBtn,  CancelBtn,   Check3,    Check4, Check5,
                                    Check1, Check6,      Check7,    Edit1,  Edit2,
                                    Edit3,  FlatButton1, CheckBox1, Edit4};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TTheSettings1::FormShow(QObject *)
{
    Check1->setChecked(Form1->RichEdit1->WordWrap());
    Check3->setChecked(!Form1->ToolBar1->isHidden());
    Check4->setChecked(!Form1->ToolBar2->isHidden());
    Check5->setChecked(!Form1->ToolBar3->isHidden());
    Check6->setChecked(!Form1->LCD->isHidden());
    Check7->setChecked(SaveWindowEnabled);
    Edit1->setText(SkinFile);
    Edit2->setText(Form1->SaveDialog1->InitialDir());
    Edit3->setText(Form1->OpenDialog1->InitialDir());
    CheckBox1->setChecked(AssociateEnabled);
    Edit4->setText(ProgramPath);
}

void TTheSettings1::SpeedButton1Click(QObject *)
{
    if (!Edit1->text().isEmpty())
        OpenPictureDialog1->setInitialDir(folderPart(Edit1->text()));
    if (OpenPictureDialog1->Execute()) {
        Edit1->setText(OpenPictureDialog1->FileName());
        OpenPictureDialog1->setFileName(QString());
    }
}

void TTheSettings1::SpeedButton2Click(QObject *)
{
    browseFolder(this, QStringLiteral("Select \"Save To\" directory"), Edit2);
}

void TTheSettings1::SpeedButton3Click(QObject *)
{
    browseFolder(this, QStringLiteral("Select \"Open From\" directory"), Edit3);
}

void TTheSettings1::SpeedButton4Click(QObject *)
{
    browseFolder(this, QStringLiteral("Select Mivra directory"), Edit4);
}

void TTheSettings1::reject()
{
    done(2);
}

void TTheSettings1::showEvent(QShowEvent *event)
{
    platform::guarded([this] { FormShow(this); });
    const QRect screen =
        (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    move(screen.center() - rect().center());
    QDialog::showEvent(event);
}
