#pragma once

#include "tests/support/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// A registry store file and a desktop data folder of their own, for one test.
class StoreFixture
{
public:
    StoreFixture()
    {
        path = dir.filePath(QStringLiteral("registry.reg"));
        qputenv("MIVRA_REGISTRY", QFile::encodeName(path));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
    }

    // The store as a registry export, given without its header line.
    void write(const QByteArray &keys)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("Windows Registry Editor Version 5.00\n\n" + keys);
    }

    // The store's keys and values, one per line without blank lines or the header line, so
    // that tests compare them with the text they expect.
    QByteArray keys() const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QByteArray lines;
        for (const QByteArray &line : file.readAll().split('\n'))
            if (!line.isEmpty() && !line.startsWith("Windows Registry Editor"))
                lines += line + '\n';
        return lines;
    }

    QString entryPath() const
    {
        return dir.filePath(QStringLiteral("data/applications/mivra-openwithmivra.desktop"));
    }

    QByteArray entry() const { return readFile(entryPath()); }

    QTemporaryDir dir;
    QString path;
};
