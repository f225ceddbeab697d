#pragma once

#include <QObject>

namespace platform {

enum TPrintDialogOption : unsigned
{
    poPrintToFile = 1,
    poPageNums = 2,
    poSelection = 4
};
using TPrintDialogOptions = unsigned;

enum class TPrintRange
{
    prAllPages,
    prSelection,
    prPageNums
};

// The print dialog on the current printer. On OK the chosen printer, its copies and its
// output file become the current printer's; range and selection are left for the caller.
class TPrintDialog : public QObject
{
    Q_OBJECT

public:
    explicit TPrintDialog(QWidget *owner);

    bool Collate() const { return m_collate; }
    void setCollate(bool collate) { m_collate = collate; }
    TPrintDialogOptions Options() const { return m_options; }
    void setOptions(TPrintDialogOptions options) { m_options = options; }
    TPrintRange PrintRange() const { return m_printRange; }
    void setPrintRange(TPrintRange range) { m_printRange = range; }

    // Throws "Printing in progress" at OK while a job is being written.
    bool Execute();

private:
    QWidget *m_owner;
    bool m_collate = false;
    TPrintDialogOptions m_options = 0;
    TPrintRange m_printRange = TPrintRange::prAllPages;
};

// The page setup dialog on the current printer: on OK its printer settings are kept.
class TPrinterSetupDialog : public QObject
{
    Q_OBJECT

public:
    explicit TPrinterSetupDialog(QWidget *owner);

    // Throws "Printing in progress" at OK while a job is being written.
    bool Execute();

private:
    QWidget *m_owner;
};

} // namespace platform
