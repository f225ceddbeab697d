#pragma once

#include <QLayout>
#include <QList>

namespace platform {

enum TAlign
{
    alNone,
    alTop,
    alBottom,
    alClient
};

// Lays out a form's client area the way aligned controls work: top controls stack from the
// top, bottom controls from the bottom, a client control fills what is left, and controls
// without alignment keep the place they were given.
class TAlignLayout : public QLayout
{
    Q_OBJECT

public:
    explicit TAlignLayout(QWidget *parent);
    ~TAlignLayout() override;

    void addWidget(QWidget *widget, TAlign align);
    void setAlign(QWidget *widget, TAlign align);
    TAlign align(QWidget *widget) const;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Entry
    {
        QLayoutItem *item;
        TAlign align;
    };
    QList<Entry> m_entries;
};

// Sets the alignment of a control whose parent is laid out by a TAlignLayout.
void setAlign(QWidget *widget, TAlign align);

} // namespace platform
