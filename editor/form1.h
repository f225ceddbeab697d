#pragma once

#include "platform/widgets/forms.h"

#include <QMainWindow>
#include <QString>

class QAction;
class QCloseEvent;
class QMenu;
class QMenuBar;
class QResizeEvent;
class QTimer;

namespace platform {
class TRegistry;
class TControlBar;
class TToolBar;
class TToolButton;
class TFlatComboBox;
class TMenuItem;
class TImageList;
class TActionList;
class TAction;
class TEditCut;
class TEditCopy;
class TEditPaste;
class TALStatusBar;
class TLCD99;
class TLabel;
class TRxRichEdit;
class TOpenDialog;
class TSaveDialog;
class TFontDialog;
class TPrintDialog;
class TPrinterSetupDialog;
class TFindDialog;
} // namespace platform

class KeyRouter;

// The main window: one document in a rich-edit area with its menus, toolbars and status bar.
// Every component is a public member under its design name; the window owns them all.
class TForm1 : public QMainWindow, public platform::FormEvents
{
    Q_OBJECT

public:
    TForm1();
    ~TForm1() override;

    void DoCreate() override;
    void DoDestroy() override;

    // The toolbar band and its three toolbars.
    platform::TControlBar *ControlBar1 = nullptr;
    platform::TToolBar *ToolBar1 = nullptr;
    platform::TToolButton *ToolButton1 = nullptr;
    platform::TToolButton *ToolButton2 = nullptr;
    platform::TToolButton *ToolButton3 = nullptr;
    platform::TToolButton *ToolButton22 = nullptr;
    platform::TToolButton *ToolButton4 = nullptr;
    platform::TToolButton *ToolButton5 = nullptr;
    platform::TToolButton *ToolButton20 = nullptr;
    platform::TToolButton *ToolButton6 = nullptr;
    platform::TToolButton *ToolButton21 = nullptr;
    platform::TToolButton *ToolButton7 = nullptr;
    platform::TToolButton *ToolButton8 = nullptr;
    platform::TToolButton *ToolButton9 = nullptr;
    platform::TToolButton *ToolButton28 = nullptr;
    platform::TToolButton *ToolButton10 = nullptr;
    platform::TToolBar *ToolBar2 = nullptr;
    platform::TToolButton *ToolButton12 = nullptr;
    platform::TToolButton *ToolButton13 = nullptr;
    platform::TToolButton *ToolButton14 = nullptr;
    platform::TToolButton *ToolButton19 = nullptr;
    platform::TToolButton *ToolButton24 = nullptr;
    platform::TToolButton *ToolButton15 = nullptr;
    platform::TToolButton *ToolButton16 = nullptr;
    platform::TToolButton *ToolButton17 = nullptr;
    platform::TToolButton *ToolButton23 = nullptr;
    platform::TToolButton *ToolButton11 = nullptr;
    platform::TToolButton *ToolButton26 = nullptr;
    platform::TToolButton *ToolButton25 = nullptr;
    platform::TToolBar *ToolBar3 = nullptr;
    platform::TFlatComboBox *FlatComboBox1 = nullptr;
    platform::TToolButton *ToolButton18 = nullptr;
    platform::TFlatComboBox *FlatComboBox2 = nullptr;

    // The main menu: headings are menus, commands are items.
    QMenuBar *MainMenu1 = nullptr;
    QMenu *File1 = nullptr;
    platform::TMenuItem *New2 = nullptr;
    platform::TMenuItem *Open1 = nullptr;
    platform::TMenuItem *Save1 = nullptr;
    platform::TMenuItem *SaveAs1 = nullptr;
    QAction *N1 = nullptr;
    platform::TMenuItem *Print1 = nullptr;
    platform::TMenuItem *PrintSetup1 = nullptr;
    QAction *N5 = nullptr;
    platform::TMenuItem *Exit1 = nullptr;
    QMenu *Edit1 = nullptr;
    platform::TMenuItem *Undo1 = nullptr;
    QAction *N8 = nullptr;
    platform::TMenuItem *Cut1 = nullptr;
    platform::TMenuItem *Copy1 = nullptr;
    platform::TMenuItem *Paste1 = nullptr;
    platform::TMenuItem *SelectAll1 = nullptr;
    platform::TMenuItem *New1 = nullptr;
    QAction *N3 = nullptr;
    platform::TMenuItem *Settings1 = nullptr;
    QMenu *Text1 = nullptr;
    platform::TMenuItem *Find1 = nullptr;
    platform::TMenuItem *Findnext1 = nullptr;
    QAction *N6 = nullptr;
    platform::TMenuItem *Font1 = nullptr;
    QMenu *Align1 = nullptr;
    platform::TMenuItem *Left1 = nullptr;
    platform::TMenuItem *Center1 = nullptr;
    platform::TMenuItem *Right1 = nullptr;
    QMenu *Help1 = nullptr;
    platform::TMenuItem *Help2 = nullptr;
    QAction *N4 = nullptr;
    platform::TMenuItem *About1 = nullptr;

    // The editor's context menu.
    QMenu *PopupMenu1 = nullptr;
    platform::TMenuItem *Cut2 = nullptr;
    platform::TMenuItem *Copy2 = nullptr;
    platform::TMenuItem *Paste2 = nullptr;
    QAction *N2 = nullptr;
    platform::TMenuItem *Font2 = nullptr;
    QAction *N7 = nullptr;
    platform::TMenuItem *Find2 = nullptr;

    // The colour menu of ToolButton11: sixteen radio items, one per text colour.
    QMenu *PopupMenu2 = nullptr;
    platform::TMenuItem *Black1 = nullptr;
    platform::TMenuItem *Yellow1 = nullptr;
    platform::TMenuItem *Lime1 = nullptr;
    platform::TMenuItem *Aqua1 = nullptr;
    platform::TMenuItem *Blue1 = nullptr;
    platform::TMenuItem *Fuchsia1 = nullptr;
    platform::TMenuItem *Red1 = nullptr;
    platform::TMenuItem *Silver1 = nullptr;
    platform::TMenuItem *White1 = nullptr;
    platform::TMenuItem *Olive1 = nullptr;
    platform::TMenuItem *Green1 = nullptr;
    platform::TMenuItem *Teal1 = nullptr;
    platform::TMenuItem *Navy1 = nullptr;
    platform::TMenuItem *Purple1 = nullptr;
    platform::TMenuItem *Darkred1 = nullptr;
    platform::TMenuItem *Gray1 = nullptr;

    // The band's context menu: one switch per toolbar.
    QMenu *PopupMenu3 = nullptr;
    platform::TMenuItem *Standard1 = nullptr;
    platform::TMenuItem *Formatting1 = nullptr;
    platform::TMenuItem *Font3 = nullptr;

    platform::TActionList *ActionList1 = nullptr;
    platform::TEditCut *ACut1 = nullptr;
    platform::TEditCopy *ACopy1 = nullptr;
    platform::TEditPaste *APaste1 = nullptr;
    platform::TAction *ASelectAll1 = nullptr;

    QTimer *Timer1 = nullptr; // the 10 ms refresher
    QTimer *Timer2 = nullptr; // the 1 s clock tick

    platform::TOpenDialog *OpenDialog1 = nullptr;
    platform::TSaveDialog *SaveDialog1 = nullptr;
    platform::TFontDialog *FontDialog1 = nullptr;
    platform::TPrintDialog *PrintDialog1 = nullptr;
    platform::TPrinterSetupDialog *PrinterSetupDialog1 = nullptr;
    platform::TFindDialog *FindDialog1 = nullptr;

    platform::TImageList *ImageList1 = nullptr;
    platform::TImageList *ImageList2 = nullptr;
    platform::TImageList *ImageList3 = nullptr;
    platform::TImageList *ImageList4 = nullptr;
    platform::TImageList *ImageListMenu = nullptr;
    platform::TImageList *ImageList5 = nullptr;

    platform::TALStatusBar *ALStatusBar1 = nullptr;
    platform::TLabel *Label1 = nullptr;
    platform::TLCD99 *LCD = nullptr;

    platform::TRxRichEdit *RichEdit1 = nullptr;

    // Event handlers.
    void FormCreate(QObject *Sender);
    void FormCloseQuery(QObject *Sender, bool &CanClose);
    void FormDestroy(QObject *Sender);
    void FormResize(QObject *Sender);

    void ControlBar1Click(QObject *Sender);
    void Standard1Click(QObject *Sender);
    void Formatting1Click(QObject *Sender);
    void Font3Click(QObject *Sender);

    void New2Click(QObject *Sender);
    void Open1Click(QObject *Sender);
    void Save1Click(QObject *Sender);
    void SaveAs1Click(QObject *Sender);
    void Exit1Click(QObject *Sender);
    void New1Click(QObject *Sender);

    void PrintbClick(QObject *Sender);
    void PrintSetup1Click(QObject *Sender);

    void BoldbClick(QObject *Sender);
    void ItalicbClick(QObject *Sender);
    void UnderbClick(QObject *Sender);
    void ToolButton19Click(QObject *Sender);
    void FlatComboBox1Click(QObject *Sender);
    void FlatComboBox1KeyUp(QObject *Sender, quint16 &Key, Qt::KeyboardModifiers Shift);
    void FlatComboBox2Click(QObject *Sender);
    void FlatComboBox2KeyUp(QObject *Sender, quint16 &Key, Qt::KeyboardModifiers Shift);
    void Font1Click(QObject *Sender);

    void Alignleft1Click(QObject *Sender);
    void Center1Click(QObject *Sender);
    void Alignright1Click(QObject *Sender);
    void ToolButton25Click(QObject *Sender);
    void Alignleft2Click(QObject *Sender);
    void Center2Click(QObject *Sender);
    void Alignright2Click(QObject *Sender);

    void Black1Click(QObject *Sender);
    void Yellow1Click(QObject *Sender);
    void Lime1Click(QObject *Sender);
    void Aqua1Click(QObject *Sender);
    void Blue1Click(QObject *Sender);
    void Fuchsia1Click(QObject *Sender);
    void Red1Click(QObject *Sender);
    void Silver1Click(QObject *Sender);
    void White1Click(QObject *Sender);
    void Olive1Click(QObject *Sender);
    void Green1Click(QObject *Sender);
    void Teal1Click(QObject *Sender);
    void Navy1Click(QObject *Sender);
    void Purple1Click(QObject *Sender);
    void Darkred1Click(QObject *Sender);
    void Gray1Click(QObject *Sender);

    void Cut1Click(QObject *Sender);
    void Copy1Click(QObject *Sender);
    void Paste1Click(QObject *Sender);
    void Undo1Click(QObject *Sender);
    void SelectAll1Click(QObject *Sender);
    void ASelectAll1Execute(QObject *Sender);
    void RichEdit1Change(QObject *Sender);
    void RichEdit1URLClick(QObject *Sender, const QString &URLText, Qt::MouseButton Button);

    void RichEdit1SelectionChange(QObject *Sender);
    void Timer1Timer(QObject *Sender);

    void Label1Click(QObject *Sender);
    void LCDClick(QObject *Sender);
    void Timer2Timer(QObject *Sender);

    void Find1Click(QObject *Sender);
    void Findnext1Click(QObject *Sender);
    void FindDialog1Find(QObject *Sender);

    void Settings1Click(QObject *Sender);

    void Help2Click(QObject *Sender);
    void About1Click(QObject *Sender);

    // Internal methods.
    void UpdateCommandStates();
    void UpdateStatusPanels();
    void CheckRegistryDefaults();
    void ReadSettings();
    void WriteWindowPlacement();
    void ApplySettings();
    void WriteSettings();
    void Uninstall();

    // The document's identity: untitled exactly when the caption says so; the caption and
    // the application title always show the same name.
    bool IsUntitled() const;
    void ShowDocumentName(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void CreateImageLists();
    void CreateMenus();
    void CreateColourMenu();
    void CreateBand();
    void CreateStatusBar();
    void CreateEditor();
    void CreateNonVisual();
    void BindHandlers();
    void DesignFileDialogs();
    void WatchSessionEnd();

    bool CloseQuery();
    int AskToSaveChanges(const QString &ending);
    bool OfferToSave(const QString &ending);
    bool ChooseSaveFile();
    // The Save command; false when no file was written because the user declined.
    bool SaveDocument();

    KeyRouter *m_keyRouter = nullptr;
};

extern TForm1 *Form1;

// The settings and the run-time state of the main window's unit.
extern QString SkinFile;
extern QString SaveDirectory;
extern QString OpenDirectory;
extern QString ProgramPath;
extern bool SaveWindowEnabled;
extern bool AssociateEnabled;
extern bool Uninstalled;
extern QString RtfFileClass;
extern platform::TRegistry *SettingsRegistry;
