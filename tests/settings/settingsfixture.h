#pragma once

#include "editor/form1.h"
#include "platform/registry/regfile.h"
#include "platform/registry/registry.h"
#include "platform/richedit/richedit.h"
#include "platform/system/commandline.h"
#include "platform/widgets/alignlayout.h"
#include "platform/widgets/forms.h"
#include "tests/support/dialogscript.h"
#include "tests/support/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPair>
#include <QTemporaryDir>
#include <QTest>

// A settings store of its own for each test, the main window created and destroyed as the
// program does it, and the store file read back.
class SettingsFixture
{
public:
    using Values = QList<QPair<QString, QString>>;

    SettingsFixture()
    {
        path = dir.filePath(QStringLiteral("config/mivra/registry.reg"));
        qputenv("MIVRA_REGISTRY", QFile::encodeName(path));
        platform::setParams({});
        // Each start is a fresh run of the program.
        SkinFile = SaveDirectory = OpenDirectory = ProgramPath = QString();
        SaveWindowEnabled = AssociateEnabled = Uninstalled = false;
    }
    ~SettingsFixture()
    {
        platform::DestroyForm(Form1);
        platform::setParams({});
    }

    // The 22 values with their defaults, in the fill-in's order.
    static Values defaults()
    {
        return {
            {"Save", ""},        {"Open", ""},      {"Skin", ""},        {"State", "wsMaximized"},
            {"Associate", "0"},  {"Width", "500"},  {"Left", "20"},      {"Top", "20"},
            {"Height", "300"},   {"Standard", "1"}, {"Formatting", "1"}, {"Font", "1"},
            {"T1Top", "2"},      {"T1Left", "11"},  {"T2Top", "28"},     {"T2Left", "236"},
            {"T3Top", "28"},     {"T3Left", "11"},  {"Wordwrap", "1"},   {"Clock", "1"},
            {"Savewindow", "1"}, {"Path", ""}};
    }

    // The settings key as a person would write it: one value line each, raw lines as given.
    void storeLines(const QList<QByteArray> &lines)
    {
        QByteArray text = "Windows Registry Editor Version 5.00\n\n"
                          "[HKEY_CURRENT_USER\\SOFTWARE\\Mivra]\n";
        for (const QByteArray &line : lines)
            text += line + '\n';
        writeFile(text);
    }

    // Every value, the defaults unless given; a value given as a line replaces its default.
    void store(const Values &changes = {}, const QList<QByteArray> &rawLines = {})
    {
        QList<QByteArray> lines;
        for (const auto &[name, text] : defaults()) {
            QString value = text;
            for (const auto &[changed, changedText] : changes)
                if (changed == name)
                    value = changedText;
            bool raw = false;
            for (const QByteArray &line : rawLines)
                raw = raw || line.startsWith(QByteArray('"' + name.toUtf8() + '"'));
            if (!raw)
                lines.append(QStringLiteral("\"%1\"=\"%2\"").arg(name, value).toUtf8());
        }
        storeLines(lines + rawLines);
    }

    void writeFile(const QByteArray &text)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        ::writeFile(path, text);
    }

    QByteArray fileText() const { return readFile(path); }

    // The settings key's values in the file's order; empty when the key is missing.
    QStringList names() const
    {
        const platform::RegDocument document = platform::parseRegFile(fileText());
        const platform::RegKey *key = document.currentUser.subkey(QStringLiteral("SOFTWARE"));
        key = key ? key->subkey(QStringLiteral("Mivra")) : nullptr;
        QStringList names;
        if (key)
            for (const platform::RegValue &value : key->values)
                names.append(value.name);
        return names;
    }

    bool keyExists() const
    {
        platform::TRegistry registry;
        return registry.KeyExists(QStringLiteral("SOFTWARE\\Mivra"));
    }

    QString value(const QString &name) const
    {
        platform::TRegistry registry;
        registry.OpenKey(QStringLiteral("SOFTWARE\\Mivra"), false);
        return registry.ReadString(name);
    }

    // Empties the key, so that the next writer's values are all that it holds.
    void emptyKey() { storeLines({}); }

    void start(const QStringList &params = {})
    {
        platform::setParams(params);
        platform::CreateForm(Form1);
    }

    void exit() { platform::DestroyForm(Form1); }

    // The texts of the messages shown so far.
    QStringList messages() const
    {
        QStringList texts;
        for (const platform::DialogRequest &request : script.shown())
            texts.append(request.text);
        return texts;
    }

    QTemporaryDir dir;
    QString path;
    DialogScript script;
};

// Whether the started window's editor takes all the room its band and status bar leave.
inline bool editorFillsWindow()
{
    auto *layout =
        qobject_cast<platform::TAlignLayout *>(Form1->RichEdit1->parentWidget()->layout());
    return layout && layout->align(Form1->RichEdit1) == platform::alClient;
}
