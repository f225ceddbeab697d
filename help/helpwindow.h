#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QMovie;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class TBFC_EmailLabel;
class TImageList;
class TProLabel;
class TRxLabel;
class TvgPageControl;
} // namespace platform

// Which page the help window shows: false the help page, true the about page.
extern bool ShowAboutPage;

// The help and about window: the help text on one page, the product and its maker on the other.
class TTheHelp : public QDialog
{
    Q_OBJECT

public:
    TTheHelp();

    // Event handlers.
    void FormPaint(QObject *Sender);

    platform::TvgPageControl *vgPageControl1;
    QWidget *TabSheet1;
    QPlainTextEdit *Memo1;
    QWidget *TabSheet2;
    QFrame *Bevel1;
    QLabel *RxGIFAnimator1;
    platform::TProLabel *ProLabel2;
    QLabel *Label1;
    QLabel *Label3;
    platform::TRxLabel *RxLabel2;
    QLabel *Label4;
    platform::TBFC_EmailLabel *EmailLabel1;
    QLabel *Label2;
    QPushButton *Button1;
    platform::TImageList *ImageList1;

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createHelpPage();
    void createAboutPage();
    void flowHelpText();
    QMovie *m_animation;
    int m_separatorLength = -1;
};

extern TTheHelp *TheHelp;
