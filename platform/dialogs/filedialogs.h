#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QFileDialog;

namespace platform {

enum TOpenOption : unsigned
{
    ofHideReadOnly = 1,    // no read-only check box (Qt's dialog has none)
    ofFileMustExist = 2,   // only an existing file can be chosen
    ofShareAware = 4,      // a file held open elsewhere is still returned (always so here)
    ofEnableSizing = 8,    // a sizeable dialog (always so here)
    ofOverwritePrompt = 16 // the dialog itself asks before an existing file is chosen
};
using TOpenOptions = unsigned;

// Shows a Qt file dialog through the dialog seam. True when it was confirmed with a path
// chosen; path is then the first one.
bool runFileDialog(QFileDialog &dialog, const QString &kind, const QString &caption, QString &path);

// The common file dialog: its properties hold between runs, and Execute shows a fresh dialog
// built from them through the dialog seam, so a test answers it by selecting a file on it.
class TFileDialog : public QObject
{
    Q_OBJECT

public:
    QString Title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    QString InitialDir() const { return m_initialDir; }
    void setInitialDir(const QString &dir) { m_initialDir = dir; }
    // The name shown in the name box; after OK the chosen full path.
    QString FileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }
    // "Name|pattern;pattern|Name|pattern..."
    QString Filter() const { return m_filter; }
    void setFilter(const QString &filter) { m_filter = filter; }
    // 1-based; after OK the filter the user had chosen.
    int FilterIndex() const { return m_filterIndex; }
    void setFilterIndex(int index) { m_filterIndex = index; }
    // Without a dot.
    QString DefaultExt() const { return m_defaultExt; }
    void setDefaultExt(const QString &ext) { m_defaultExt = ext; }
    TOpenOptions Options() const { return m_options; }
    void setOptions(TOpenOptions options) { m_options = options; }

    // True when the user chose a file with OK.
    bool Execute();

    // "Name|a;b|..." as Qt's name filters "Name (a b)", one per entry.
    static QStringList qtNameFilters(const QString &filter);

protected:
    TFileDialog(QObject *owner, bool save, TOpenOptions options);
    // The dialog's kind at the dialog seam.
    virtual QString kind() const;
    virtual void prepare(QFileDialog &dialog);

private:
    bool m_save;
    QString m_title;
    QString m_initialDir;
    QString m_fileName;
    QString m_filter;
    int m_filterIndex = 1;
    QString m_defaultExt;
    TOpenOptions m_options;
};

class TOpenDialog : public TFileDialog
{
    Q_OBJECT

public:
    explicit TOpenDialog(QObject *owner = nullptr);

    // Folders and files offered in the dialog's history box.
    QStringList &HistoryList() { return m_history; }

protected:
    void prepare(QFileDialog &dialog) override;

private:
    QStringList m_history;
};

class TSaveDialog : public TFileDialog
{
    Q_OBJECT

public:
    explicit TSaveDialog(QObject *owner = nullptr);

protected:
    void prepare(QFileDialog &dialog) override;
};

} // namespace platform
