#include "platform/dialogs/finddialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace platform {

namespace {
constexpr int maxFindTextLength = 255;
}

TFindDialog::TFindDialog(QWidget *parent)
    : QDialog(parent), m_findWhat(new QLineEdit(this)),
      m_wholeWord(new QCheckBox(tr("Match &whole word only"), this)),
      m_matchCase(new QCheckBox(tr("Match &case"), this)), m_up(new QRadioButton(tr("&Up"))),
      m_down(new QRadioButton(tr("&Down"))), m_findNext(new QPushButton(tr("&Find Next"), this))
{
    setWindowTitle(tr("Find"));
    setModal(false);
    m_findWhat->setMaxLength(maxFindTextLength);

    auto *findWhatLabel = new QLabel(tr("Fi&nd what:"), this);
    findWhatLabel->setBuddy(m_findWhat);

    auto *direction = new QGroupBox(tr("Direction"), this);
    auto *directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(m_up);
    directionLayout->addWidget(m_down);

    auto *cancel = new QPushButton(tr("Cancel"), this);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_findNext);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto *layout = new QGridLayout(this);
    layout->addWidget(findWhatLabel, 0, 0);
    layout->addWidget(m_findWhat, 0, 1, 1, 2);
    layout->addWidget(m_wholeWord, 1, 0, 1, 2);
    layout->addWidget(m_matchCase, 2, 0, 1, 2);
    layout->addWidget(direction, 1, 2, 2, 1);
    layout->addLayout(buttons, 0, 3, 3, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_findNext->setDefault(true);
    setOptions(frDown);
    updateFindNext();

    connect(m_findWhat, &QLineEdit::textChanged, this, &TFindDialog::updateFindNext);
    connect(m_findNext, &QPushButton::clicked, this, &TFindDialog::OnFind);
    connect(cancel, &QPushButton::clicked, this, &TFindDialog::CloseDialog);
}

QString TFindDialog::FindText() const
{
    return m_findWhat->text();
}

void TFindDialog::setFindText(const QString &text)
{
    m_findWhat->setText(text);
}

TFindOptions TFindDialog::Options() const
{
    TFindOptions options = 0;
    if (m_down->isChecked())
        options |= frDown;
    if (m_wholeWord->isChecked())
        options |= frWholeWord;
    if (m_matchCase->isChecked())
        options |= frMatchCase;
    return options;
}

void TFindDialog::setOptions(TFindOptions options)
{
    m_down->setChecked(options & frDown);
    m_up->setChecked(!(options & frDown));
    m_wholeWord->setChecked(options & frWholeWord);
    m_matchCase->setChecked(options & frMatchCase);
}

void TFindDialog::Execute()
{
    show();
    raise();
    activateWindow();
    m_findWhat->setFocus();
}

void TFindDialog::CloseDialog()
{
    hide();
}

// As in the common find dialog, there is nothing to find next while the text is empty.
void TFindDialog::updateFindNext()
{
    m_findNext->setEnabled(!m_findWhat->text().isEmpty());
}

} // namespace platform
