#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {

enum TFindOption : unsigned
{
    frDown = 1,
    frWholeWord = 2,
    frMatchCase = 4
};
using TFindOptions = unsigned;

// The modeless find dialog: a find text of at most 255 characters, whole word, match case
// and a direction. Text and switches live in its controls, so they survive closing.
class TFindDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TFindDialog(QWidget *parent = nullptr);

    QString FindText() const;
    void setFindText(const QString &text);
    TFindOptions Options() const;
    void setOptions(TFindOptions options);

    void Execute(); // shows it without waiting, or brings it to the front
    void CloseDialog();

Q_SIGNALS:
    void OnFind(); // the Find Next button was pressed

private:
    void updateFindNext();

    QLineEdit *m_findWhat;
    QCheckBox *m_wholeWord;
    QCheckBox *m_matchCase;
    QRadioButton *m_up;
    QRadioButton *m_down;
    QPushButton *m_findNext;
};

} // namespace platform
