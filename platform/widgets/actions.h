#pragma once

#include <QAction>
#include <QObject>

namespace platform {

class TImageList;

// A command object that runs when executed; its shortcut is a label only, since no control
// is linked to it.
class TAction : public QAction
{
    Q_OBJECT

public:
    TAction(const QString &caption, QObject *parent);

    QString Category() const { return m_category; }
    void setCategory(const QString &category) { m_category = category; }
    int ImageIndex() const { return m_imageIndex; }
    void setImageIndex(int index) { m_imageIndex = index; }

    // Runs the action: OnExecute, or the standard action's own work.
    virtual bool Execute();

Q_SIGNALS:
    void OnExecute();

private:
    QString m_category;
    int m_imageIndex = -1;
};

// The standard edit actions: they act on the focused edit control, whichever it is.
class TEditCut : public TAction
{
    Q_OBJECT

public:
    explicit TEditCut(QObject *parent);
    bool Execute() override;
};

class TEditCopy : public TAction
{
    Q_OBJECT

public:
    explicit TEditCopy(QObject *parent);
    bool Execute() override;
};

class TEditPaste : public TAction
{
    Q_OBJECT

public:
    explicit TEditPaste(QObject *parent);
    bool Execute() override;
};

// The owner of a set of actions and the image list they name.
class TActionList : public QObject
{
    Q_OBJECT

public:
    explicit TActionList(QObject *parent) : QObject(parent) {}

    TImageList *Images() const { return m_images; }
    void setImages(TImageList *images) { m_images = images; }

private:
    TImageList *m_images = nullptr;
};

} // namespace platform
