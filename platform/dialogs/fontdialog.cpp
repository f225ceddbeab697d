#include "platform/dialogs/fontdialog.h"

#include "platform/system/fontlist.h"

#include "platform/dialogs/dialogseam.h"
#include "platform/system/wholenumber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>
#include <limits>

namespace platform {

namespace {

const QStringList styleNames = {QStringLiteral("Regular"), QStringLiteral("Italic"),
                                QStringLiteral("Bold"), QStringLiteral("Bold Italic")};

const QStringList sizeNames = {
    QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
    QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
    QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
    QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")};

struct StandardColour
{
    const char *name;
    TColor colour;
};

const StandardColour standardColours[] = {
    {"Black", clBlack},   {"Maroon", clMaroon},   {"Green", clGreen}, {"Olive", clOlive},
    {"Navy", clNavy},     {"Purple", clPurple},   {"Teal", clTeal},   {"Gray", clGray},
    {"Silver", clSilver}, {"Red", clRed},         {"Lime", clLime},   {"Yellow", clYellow},
    {"Blue", clBlue},     {"Fuchsia", clFuchsia}, {"Aqua", clAqua},   {"White", clWhite}};

QIcon swatch(TColor colour)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(Qt::black);
    QPainter painter(&pixmap);
    painter.fillRect(1, 1, 14, 10, toQColor(colour));
    return QIcon(pixmap);
}

int styleRow(TFontStyles style)
{
    return ((style & fsBold) ? 2 : 0) + ((style & fsItalic) ? 1 : 0);
}

TFontStyles styleOfRow(int row)
{
    TFontStyles style = 0;
    if (row >= 2)
        style |= fsBold;
    if (row % 2 == 1)
        style |= fsItalic;
    return style;
}

// A caption whose marked letter takes the focus to the control.
QLabel *labelFor(const QString &caption, QWidget *control)
{
    auto *label = new QLabel(caption);
    label->setBuddy(control);
    return label;
}

// An edit box over a list: choosing in the list fills the box, typing selects the item of
// that text when there is one.
QListWidget *listUnder(QLineEdit *edit, const QStringList &items)
{
    auto *list = new QListWidget;
    list->addItems(items);
    QObject::connect(list, &QListWidget::currentTextChanged, edit, [edit](const QString &text) {
        if (!text.isEmpty())
            edit->setText(text);
    });
    QObject::connect(edit, &QLineEdit::textChanged, list, [list](const QString &text) {
        const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchFixedString);
        if (!found.isEmpty())
            list->setCurrentItem(found.first());
    });
    return list;
}

// The dialog's controls, filled from the font to preset and read back after OK.
class FontForm : public QDialog
{
public:
    FontForm(const TFont &font, TFontDialogOptions options, QWidget *owner);
    TFont chosen() const;

private:
    void showSample();

    TFont m_preset;
    QLineEdit *m_face = new QLineEdit;
    QListWidget *m_faces;
    QListWidget *m_styles = new QListWidget;
    QLineEdit *m_size = new QLineEdit;
    QListWidget *m_sizes;
    QCheckBox *m_strikeOut = new QCheckBox(QStringLiteral("Stri&keout"));
    QCheckBox *m_underline = new QCheckBox(QStringLiteral("&Underline"));
    QComboBox *m_colour = new QComboBox;
    bool m_colourPicked = false;
    QLabel *m_sample = new QLabel(QStringLiteral("AaBbYyZz"));
};

FontForm::FontForm(const TFont &font, TFontDialogOptions options, QWidget *owner)
    : QDialog(owner), m_preset(font), m_faces(listUnder(m_face, installedFontFamilies())),
      m_sizes(listUnder(m_size, sizeNames))
{
    setWindowTitle(QStringLiteral("Font"));
    m_face->setObjectName(QStringLiteral("face"));
    m_faces->setObjectName(QStringLiteral("faces"));
    m_styles->setObjectName(QStringLiteral("styles"));
    m_size->setObjectName(QStringLiteral("size"));
    m_sizes->setObjectName(QStringLiteral("sizes"));
    m_strikeOut->setObjectName(QStringLiteral("strikeOut"));
    m_underline->setObjectName(QStringLiteral("underline"));
    m_colour->setObjectName(QStringLiteral("colour"));
    // No size limit but that the control's twentieths of a point stay in range.
    m_size->setValidator(new QIntValidator(1, std::numeric_limits<int>::max() / 20, m_size));

    m_styles->addItems(styleNames);
    m_styles->setCurrentRow(styleRow(font.Style));
    if (!(options & fdNoFaceSel))
        m_face->setText(font.Name);
    if (!(options & fdNoSizeSel))
        m_size->setText(QString::number(font.Size));
    m_strikeOut->setChecked(font.Style & fsStrikeOut);
    m_underline->setChecked(font.Style & fsUnderline);
    for (const StandardColour &entry : standardColours)
        m_colour->addItem(swatch(entry.colour), QString::fromLatin1(entry.name), entry.colour);
    m_colour->setCurrentIndex(m_colour->findData(font.Color));
    connect(m_colour, &QComboBox::activated, this, [this] { m_colourPicked = true; });

    auto *effects = new QGroupBox(QStringLiteral("Effects"));
    auto *effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(m_strikeOut);
    effectsLayout->addWidget(m_underline);
    effectsLayout->addWidget(labelFor(QStringLiteral("&Color:"), m_colour));
    effectsLayout->addWidget(m_colour);
    effects->setVisible(options & fdEffects);

    auto *sampleBox = new QGroupBox(QStringLiteral("Sample"));
    auto *sampleLayout = new QVBoxLayout(sampleBox);
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumHeight(40);
    sampleLayout->addWidget(m_sample);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QGridLayout(this);
    layout->addWidget(labelFor(QStringLiteral("&Font:"), m_face), 0, 0);
    layout->addWidget(labelFor(QStringLiteral("Font st&yle:"), m_styles), 0, 1);
    layout->addWidget(labelFor(QStringLiteral("&Size:"), m_size), 0, 2);
    layout->addWidget(m_face, 1, 0);
    layout->addWidget(m_faces, 2, 0);
    layout->addWidget(m_styles, 1, 1, 2, 1);
    layout->addWidget(m_size, 1, 2);
    layout->addWidget(m_sizes, 2, 2);
    layout->addWidget(effects, 3, 0);
    layout->addWidget(sampleBox, 3, 1, 1, 2);
    layout->addWidget(buttons, 4, 0, 1, 3);

    for (QCheckBox *box : {m_strikeOut, m_underline})
        connect(box, &QCheckBox::toggled, this, &FontForm::showSample);
    connect(m_face, &QLineEdit::textChanged, this, &FontForm::showSample);
    connect(m_size, &QLineEdit::textChanged, this, &FontForm::showSample);
    connect(m_styles, &QListWidget::currentRowChanged, this, &FontForm::showSample);
    connect(m_colour, &QComboBox::currentIndexChanged, this, &FontForm::showSample);
    showSample();
}

// What the user left empty or did not pick is the preset's.
TFont FontForm::chosen() const
{
    TFont font = m_preset;
    if (!m_face->text().isEmpty())
        font.Name = m_face->text();
    if (const std::optional<int> size = wholeNumber(m_size->text()))
        font.Size = *size;
    font.Style = styleOfRow(m_styles->currentRow());
    if (m_strikeOut->isChecked())
        font.Style |= fsStrikeOut;
    if (m_underline->isChecked())
        font.Style |= fsUnderline;
    if (m_colourPicked)
        font.Color = m_colour->currentData().toUInt();
    return font;
}

void FontForm::showSample()
{
    const TFont font = chosen();
    QFont sample(font.Name);
    sample.setPointSize(std::max(1, font.Size));
    sample.setBold(font.Style & fsBold);
    sample.setItalic(font.Style & fsItalic);
    sample.setUnderline(font.Style & fsUnderline);
    sample.setStrikeOut(font.Style & fsStrikeOut);
    m_sample->setFont(sample);
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::WindowText, toQColor(font.Color));
    m_sample->setPalette(palette);
}

} // namespace

TFontDialog::TFontDialog(QWidget *owner) : QObject(owner), m_owner(owner) {}

bool TFontDialog::Execute()
{
    FontForm dialog(m_font, m_options, m_owner);
    DialogRequest request;
    request.kind = QStringLiteral("font");
    request.dialog = &dialog;
    if (execDialog(request) != QDialog::Accepted)
        return false;
    m_font = dialog.chosen();
    return true;
}

} // namespace platform
