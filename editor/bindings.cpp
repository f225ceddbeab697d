#include "editor/form1.h"

#include "platform/dialogs/finddialog.h"
#include "platform/dialogs/guard.h"
#include "platform/richedit/richedit.h"
#include "platform/widgets/actions.h"
#include "platform/widgets/controlbar.h"
#include "platform/widgets/flatcombobox.h"
#include "platform/widgets/label.h"
#include "platform/widgets/lcd99.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/toolbar.h"

#include <QTimer>

namespace {

// Binds a handler taking only the sender to a signal, through the error guard.
template <class Sender, class Signal>
void bind(TForm1 *form, Sender *sender, Signal signal, void (TForm1::*handler)(QObject *))
{
    // The pointers are captured by value because the lambda outlives this call. The form is the
    // context object, so Qt drops the connection when either the form or the sender is destroyed.
    // The lambda takes no parameters, which lets it fit signals that carry arguments the handler
    // does not want.
    QObject::connect(sender, signal, form, [form, sender, handler] {
        platform::guarded([&] { (form->*handler)(sender); });
    });
}

} // namespace

// To be called once per form: connections to lambdas are not recognised as duplicates, so a second
// call would run each handler twice per signal.
void TForm1::BindHandlers()
{
    using platform::TMenuItem;
    using platform::TToolButton;

    bind(this, ControlBar1, &platform::TControlBar::OnClick, &TForm1::ControlBar1Click);

    // The item names do not follow the captions: New2 is New in the File menu, while New1 is Clear
    // All in the Edit menu. The alignment items go to Alignleft2Click, Center2Click and
    // Alignright2Click, whereas the tool buttons below use the handlers ending in 1Click, so a
    // change to alignment concerns both sets.
    const struct
    {
        TMenuItem *item;
        void (TForm1::*handler)(QObject *);
    } items[] = {
        {Standard1, &TForm1::Standard1Click},
        {Formatting1, &TForm1::Formatting1Click},
        {Font3, &TForm1::Font3Click},
        {New2, &TForm1::New2Click},
        {Open1, &TForm1::Open1Click},
        {Save1, &TForm1::Save1Click},
        {SaveAs1, &TForm1::SaveAs1Click},
        {Exit1, &TForm1::Exit1Click},
        {New1, &TForm1::New1Click},
        {Print1, &TForm1::PrintbClick},
        {PrintSetup1, &TForm1::PrintSetup1Click},
        {Font1, &TForm1::Font1Click},
        {Font2, &TForm1::Font1Click},
        {Left1, &TForm1::Alignleft2Click},
        {Center1, &TForm1::Center2Click},
        {Right1, &TForm1::Alignright2Click},
        {Black1, &TForm1::Black1Click},
        {Yellow1, &TForm1::Yellow1Click},
        {Lime1, &TForm1::Lime1Click},
        {Aqua1, &TForm1::Aqua1Click},
        {Blue1, &TForm1::Blue1Click},
        {Fuchsia1, &TForm1::Fuchsia1Click},
        {Red1, &TForm1::Red1Click},
        {Silver1, &TForm1::Silver1Click},
        {White1, &TForm1::White1Click},
        {Olive1, &TForm1::Olive1Click},
        {Green1, &TForm1::Green1Click},
        {Teal1, &TForm1::Teal1Click},
        {Navy1, &TForm1::Navy1Click},
        {Purple1, &TForm1::Purple1Click},
        {Darkred1, &TForm1::Darkred1Click},
        {Gray1, &TForm1::Gray1Click},
        {Cut1, &TForm1::Cut1Click},
        {Cut2, &TForm1::Cut1Click},
        {Copy1, &TForm1::Copy1Click},
        {Copy2, &TForm1::Copy1Click},
        {Paste1, &TForm1::Paste1Click},
        {Paste2, &TForm1::Paste1Click},
        {Undo1, &TForm1::Undo1Click},
        {SelectAll1, &TForm1::SelectAll1Click},
        {Find1, &TForm1::Find1Click},
        {Find2, &TForm1::Find1Click},
        {Findnext1, &TForm1::Findnext1Click},
        {Settings1, &TForm1::Settings1Click},
        {Help2, &TForm1::Help2Click},
        {About1, &TForm1::About1Click},
    };
    // bind copies the two pointers out of the entry, so the table may disappear when this function
    // returns.
    for (const auto &entry : items)
        bind(this, entry.item, &TMenuItem::OnClick, entry.handler);

    const struct
    {
        TToolButton *button;
        void (TForm1::*handler)(QObject *);
    } buttons[] = {
        {ToolButton1, &TForm1::New2Click},         {ToolButton2, &TForm1::Open1Click},
        {ToolButton3, &TForm1::Save1Click},        {ToolButton4, &TForm1::PrintbClick},
        {ToolButton5, &TForm1::PrintSetup1Click},  {ToolButton6, &TForm1::Find1Click},
        {ToolButton7, &TForm1::Cut1Click},         {ToolButton8, &TForm1::Copy1Click},
        {ToolButton9, &TForm1::Paste1Click},       {ToolButton10, &TForm1::Undo1Click},
        {ToolButton12, &TForm1::BoldbClick},       {ToolButton13, &TForm1::ItalicbClick},
        {ToolButton14, &TForm1::UnderbClick},      {ToolButton19, &TForm1::ToolButton19Click},
        {ToolButton15, &TForm1::Alignleft1Click},  {ToolButton16, &TForm1::Center1Click},
        {ToolButton17, &TForm1::Alignright1Click}, {ToolButton25, &TForm1::ToolButton25Click},
    };
    // clicked carries a checked flag, which bind's lambda leaves out; a handler that needs the
    // button's state has to read it from the sender.
    for (const auto &entry : buttons)
        bind(this, entry.button, &QToolButton::clicked, entry.handler);

    bind(this, FlatComboBox1, &platform::TFlatComboBox::OnClick, &TForm1::FlatComboBox1Click);
    bind(this, FlatComboBox2, &platform::TFlatComboBox::OnClick, &TForm1::FlatComboBox2Click);
    // The key is taken by reference and passed on as such, so a handler that changes it changes
    // the emitter's variable too. By-value capture of the key would lose that.
    connect(FlatComboBox1, &platform::TFlatComboBox::OnKeyUp, this,
            [this](quint16 &key, Qt::KeyboardModifiers shift) {
                platform::guarded([&] { FlatComboBox1KeyUp(FlatComboBox1, key, shift); });
            });
    connect(FlatComboBox2, &platform::TFlatComboBox::OnKeyUp, this,
            [this](quint16 &key, Qt::KeyboardModifiers shift) {
                platform::guarded([&] { FlatComboBox2KeyUp(FlatComboBox2, key, shift); });
            });

    bind(this, ASelectAll1, &platform::TAction::OnExecute, &TForm1::ASelectAll1Execute);
    bind(this, RichEdit1, &platform::TRxRichEdit::OnChange, &TForm1::RichEdit1Change);
    bind(this, RichEdit1, &platform::TRxRichEdit::OnSelectionChange,
         &TForm1::RichEdit1SelectionChange);
    // The link and the mouse button come from the signal, which bind would drop, so this
    // connection is written out.
    connect(RichEdit1, &platform::TRxRichEdit::OnURLClick, this,
            [this](const QString &url, Qt::MouseButton button) {
                platform::guarded([&] { RichEdit1URLClick(RichEdit1, url, button); });
            });

    // Connecting does not start the timers; their intervals are set in CreateNonVisual.
    bind(this, Timer1, &QTimer::timeout, &TForm1::Timer1Timer);
    bind(this, Timer2, &QTimer::timeout, &TForm1::Timer2Timer);
    bind(this, Label1, &platform::TLabel::OnClick, &TForm1::Label1Click);
    bind(this, LCD, &platform::TLCD99::OnClick, &TForm1::LCDClick);
    bind(this, FindDialog1, &platform::TFindDialog::OnFind, &TForm1::FindDialog1Find);
}
