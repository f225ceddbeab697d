#pragma once

#include <QDialog>

class QGroupBox;
class QPushButton;

namespace platform {
class TFlatButton;
class TFlatCheckBox;
class TFlatEdit;
class TOpenPictureDialog;
class TRxLabel;
class TSpeedButton;
} // namespace platform

// The Settings dialog: shows the main window's settings when shown and closes with the
// modal result of its button, 1 for OK, 2 for Cancel, 3 for Remove. It stores nothing.
class TTheSettings1 : public QDialog
{
    Q_OBJECT

public:
    TTheSettings1();

    QPushButton *OKBtn;
    QPushButton *CancelBtn;
    QGroupBox *GroupBox1;
    platform::TFlatCheckBox *Check3;
    platform::TFlatCheckBox *Check4;
    platform::TFlatCheckBox *Check5;
    QGroupBox *GroupBox2;
    platform::TFlatCheckBox *Check1;
    platform::TFlatCheckBox *Check6;
    platform::TFlatCheckBox *Check7;
    QGroupBox *GroupBox3;
    platform::TRxLabel *RxLabel1;
    platform::TFlatEdit *Edit1;
    platform::TSpeedButton *SpeedButton1;
    platform::TRxLabel *RxLabel2;
    platform::TFlatEdit *Edit2;
    platform::TSpeedButton *SpeedButton2;
    platform::TRxLabel *RxLabel3;
    platform::TFlatEdit *Edit3;
    platform::TSpeedButton *SpeedButton3;
    QGroupBox *GroupBox4;
    platform::TFlatCheckBox *CheckBox1;
    platform::TRxLabel *RxLabel4;
    platform::TFlatEdit *Edit4;
    platform::TSpeedButton *SpeedButton4;
    platform::TFlatButton *FlatButton1;
    platform::TOpenPictureDialog *OpenPictureDialog1;

    // Event handlers.
    void FormShow(QObject *Sender);
    void SpeedButton1Click(QObject *Sender);
    void SpeedButton2Click(QObject *Sender);
    void SpeedButton3Click(QObject *Sender);
    void SpeedButton4Click(QObject *Sender);

    // Escape and the close box close with Cancel's result.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createToolBarGroup();
    void createMiscellaneousGroup();
    void createEnvironmentGroup();
    void createSpecialGroup();
    void createPictureChooser();
    void setTabOrders();
};

extern TTheSettings1 *TheSettings1;
