#include "help/helpwindow.h"

#include "help/flowedtext.h"
#include "help/helptext.h"
#include "help/maker.h"
#include "platform/dialogs/guard.h"
#include "platform/system/formbounds.h"
#include "platform/widgets/imagelist.h"
#include "platform/widgets/maillabel.h"
#include "platform/widgets/pagecontrol.h"
#include "platform/widgets/prolabel.h"
#include "platform/widgets/rxlabel.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

bool ShowAboutPage = false;
TTheHelp *TheHelp = nullptr;

namespace {

const QString windowFontName = QStringLiteral("MS Sans Serif");

QFont fontOfHeight(const QString &family, int pixels, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A font whose cell (ascent and descent) is at most the given height, as a positive font
// height asks for.
QFont fontOfCellHeight(const QString &family, int cellHeight, bool bold)
{
    QFont font = fontOfHeight(family, cellHeight, bold);
    while (font.pixelSize() > 1 && QFontMetrics(font).height() > cellHeight)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

QLabel *label(const QString &text, const QRect &bounds, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(bounds);
    return label;
}

constexpr int pageWidth = 305;

// Labels size themselves to their text, keeping their left edge. The fonts here are wider
// than the ones the about page was laid out for, so its labels, set about the page's middle,
// grow about their own centres instead and stay on the page.
enum class Anchor
{
    Left,
    Centre
};
void fitToText(QLabel *label, Anchor anchor)
{
    const QRect design = label->geometry();
    const int lineHeight = label->heightForWidth(pageWidth);
    int width = std::min(label->fontMetrics().horizontalAdvance(label->text()) + 2, pageWidth);
    // A word-wrapped label lays its text out a little wider than the font measures it.
    while (width < pageWidth && label->heightForWidth(width) > lineHeight)
        ++width;
    const int height = std::max(label->heightForWidth(width), design.height());
    const int left = anchor == Anchor::Left
                         ? design.left()
                         : std::clamp(design.center().x() - width / 2, 0, pageWidth - width);
    label->setGeometry(left, design.top(), width, height);
}

// The window's own surface: what no windowed control covers. Labels are drawn on it.
QRegion ownSurface(const QRegion &region, std::initializer_list<const QWidget *> controls)
{
    QRegion surface = region;
    for (const QWidget *control : controls)
        surface -= control->geometry();
    return surface;
}

} // namespace

TTheHelp::TTheHelp()
{
    setWindowTitle(QStringLiteral("Learn more about Mivra"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(305, 302);
    setFont(fontOfHeight(windowFontName, 11));

    Button1 = new QPushButton(QStringLiteral("&Ok"), this);
    Button1->setGeometry(216, 272, 75, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });

    ImageList1 = new platform::TImageList(
        {QStringLiteral(":/help/help.svg"), QStringLiteral(":/help/about.svg")}, this);
    vgPageControl1 = new platform::TvgPageControl(this);
    vgPageControl1->setGeometry(0, 0, 305, 265);
    createHelpPage();
    createAboutPage();

    Label2 = label(QStringLiteral("Version 1.0.0 (build 1)"), {16, 280, 102, 13}, this);
    fitToText(Label2, Anchor::Left);

    setTabOrder(Button1, vgPageControl1);
    Button1->setFocus();
}

void TTheHelp::createHelpPage()
{
    TabSheet1 = new QWidget;
    vgPageControl1->addTab(TabSheet1, ImageList1->Image(0), QStringLiteral("&Help"));
    Memo1 = new QPlainTextEdit(TabSheet1);
    Memo1->setReadOnly(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setTabChangesFocus(true);
    Memo1->installEventFilter(this);
    Memo1->viewport()->installEventFilter(this);
    auto *layout = new QVBoxLayout(TabSheet1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
}

void TTheHelp::createAboutPage()
{
    TabSheet2 = new QWidget;
    vgPageControl1->addTab(TabSheet2, ImageList1->Image(1), QStringLiteral("&About me"));

    Bevel1 = new QFrame(TabSheet2);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(12, 20, 60, 52);

    RxGIFAnimator1 = new QLabel(TabSheet2);
    RxGIFAnimator1->setGeometry(16, 24, 51, 45);
    RxGIFAnimator1->setAlignment(Qt::AlignCenter);
    m_animation = new QMovie(QStringLiteral(":/animation/mivra.gif"), QByteArray(), this);
    RxGIFAnimator1->setMovie(m_animation);
    m_animation->start();

    ProLabel2 = new platform::TProLabel(TabSheet2);
    ProLabel2->setGeometry(104, 8, 153, 65);
    ProLabel2->setCaption(QStringLiteral("Mivra"));
    ProLabel2->setFont(fontOfHeight(QStringLiteral("Arial Black"), 40, true));
    ProLabel2->setColor(Qt::red);
    ProLabel2->setAngle(5);
    ProLabel2->setHighlight({platform::TDirection::drDownRight, 1, 1, Qt::black});
    ProLabel2->setShadow({platform::TDirection::drDownRight, 2, 3, QColor(0x80, 0, 0)});

    Label1 = label(QStringLiteral("For rich format text documents"), {48, 93, 207, 16}, TabSheet2);
    Label1->setFont(fontOfHeight(windowFontName, 13, true));
    Label3 = label(QStringLiteral("Programmed and distributed by "), {72, 119, 148, 13}, TabSheet2);

    RxLabel2 = new platform::TRxLabel(TabSheet2);
    RxLabel2->setText(Maker());
    RxLabel2->setGeometry(64, 135, 173, 29);
    RxLabel2->setFont(fontOfCellHeight(windowFontName, 30, true));
    RxLabel2->setShadowColor(palette().color(QPalette::Dark));
    RxLabel2->setShadowSize(2);

    Label4 = label(QStringLiteral("Please send me an e-mail (by doubleclicking the link)"),
                   {24, 183, 248, 13}, TabSheet2);
    Label4->setWordWrap(true);

    EmailLabel1 = new platform::TBFC_EmailLabel(TabSheet2);
    EmailLabel1->setText(MakerMail());
    EmailLabel1->setGeometry(80, 207, 130, 13);
    EmailLabel1->setFont(fontOfHeight(windowFontName, 11));
    QPalette blue = EmailLabel1->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    EmailLabel1->setPalette(blue);
    EmailLabel1->setToolTip(QStringLiteral("Send me an e-mail"));

    for (QLabel *text : {Label1, Label3, static_cast<QLabel *>(RxLabel2), Label4,
                         static_cast<QLabel *>(EmailLabel1)})
        fitToText(text, Anchor::Centre);
}

void TTheHelp::FormPaint(QObject *)
{
    vgPageControl1->setCurrentWidget(ShowAboutPage ? TabSheet2 : TabSheet1);
}

// The close box closes with a result of its own, as a window without a cancel button does.
void TTheHelp::reject()
{
    done(2);
}

// The help text's lines were broken for a narrower face: they are shown as paragraphs that wrap
// at the page's width, with separators as wide as the page.
void TTheHelp::flowHelpText()
{
    const qreal width =
        Memo1->viewport()->width() - 2 * Memo1->document()->documentMargin() - Memo1->cursorWidth();
    const int hyphens = int(width / Memo1->fontMetrics().horizontalAdvance(u'-'));
    if (hyphens == m_separatorLength)
        return;
    m_separatorLength = hyphens;
    Memo1->setPlainText(FlowedText(HelpText(), hyphens));
}

bool TTheHelp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Memo1->viewport() && event->type() == QEvent::Resize)
        flowHelpText();
    // The help text takes Enter itself, so that it does not press the default button.
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TTheHelp::keyPressEvent(QKeyEvent *event)
{
    // The window has no cancel button, so Esc does nothing.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

// Before the window manager has framed the window once, Qt takes the frame's corner for the
// window's own and places it higher than at every later showing; the first time, the window is
// centred with the frame of an already framed window instead.
void TTheHelp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QScreen *shown = screen();
    if (!shown || frameGeometry().size() != size())
        return;
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        const QMargins frame = platform::measuredFrameMargins(window);
        if (window == this || !window->isVisible() || frame.isNull())
            continue;
        QRect framed(QPoint(), size().grownBy(frame));
        framed.moveCenter(shown->availableGeometry().center());
        setGeometry(QRect(framed.topLeft() + QPoint(frame.left(), frame.top()), size()));
        return;
    }
}

void TTheHelp::paintEvent(QPaintEvent *event)
{
    if (!ownSurface(event->region(), {vgPageControl1, Button1}).isEmpty())
        platform::guarded([this] { FormPaint(this); });
    QDialog::paintEvent(event);
}
