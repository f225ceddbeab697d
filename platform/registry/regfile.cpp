#include "platform/registry/regfile.h"

#include <QStringDecoder>
#include <QtEndian>

namespace platform {

namespace {

// The registry's own limit on nesting; a deeper path in a damaged file would otherwise nest the
// key tree, and its recursive copy and destruction, past what the stack holds.
constexpr qsizetype kMaxKeyDepth = 512;

const QString header = QStringLiteral("Windows Registry Editor Version 5.00");

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

template <class List> auto findByName(List &items, const QString &name)
{
    return std::find_if(items.begin(), items.end(),
                        [&](const auto &item) { return sameName(item.name, name); });
}

QStringList splitLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

// The file's lines, decoded. A UTF-16 file (as a registry editor exports it) is read
// too; bytes that are not valid UTF-8 are refused at their line.
QStringList decodeLines(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return splitLines(QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2)));
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    const QList<QByteArray> raw = body.split('\n');
    QStringList lines;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        lines.append(utf8.decode(raw[i]));
        if (utf8.hasError())
            throw RegParseError{int(i) + 1, QStringLiteral("the text is not valid UTF-8")};
    }
    return splitLines(lines.join(QLatin1Char('\n')));
}

class Parser
{
public:
    explicit Parser(const QByteArray &bytes) : m_lines(decodeLines(bytes)) {}

    RegDocument parse()
    {
        bool headerSeen = false;
        for (m_index = 0; m_index < m_lines.size(); ++m_index) {
            const QString line = m_lines[m_index].trimmed();
            if (line.isEmpty())
                continue;
            if (line.startsWith(QLatin1Char(';'))) {
                m_comments.append(line);
                continue;
            }
            if (!headerSeen) {
                if (line != header)
                    fail(QStringLiteral("the first line must be \"%1\"").arg(header));
                headerSeen = true;
                continue;
            }
            if (line.startsWith(QLatin1Char('[')))
                parseKeyLine(line);
            else
                parseValueLine(line);
        }
        m_document.trailingComments = m_comments;
        return std::move(m_document);
    }

private:
    [[noreturn]] void fail(const QString &reason) const
    {
        throw RegParseError{int(m_index) + 1, reason};
    }

    void parseKeyLine(const QString &line)
    {
        if (!line.endsWith(QLatin1Char(']')))
            fail(QStringLiteral("a key line must end with \"]\""));
        const QString path = line.mid(1, line.size() - 2);
        if (path.startsWith(QLatin1Char('-')))
            fail(QStringLiteral("deleting a key is not supported in this file"));
        const QStringList names = path.split(QLatin1Char('\\'));
        if (names.size() > kMaxKeyDepth + 1)
            fail(QStringLiteral("a key path deeper than %1 levels").arg(kMaxKeyDepth));
        RegKey *key = nullptr;
        if (sameName(names.front(), m_document.currentUser.name))
            key = &m_document.currentUser;
        else if (sameName(names.front(), m_document.classesRoot.name))
            key = &m_document.classesRoot;
        else
            fail(QStringLiteral("unknown root key \"%1\"").arg(names.front()));
        for (qsizetype i = 1; i < names.size(); ++i) {
            if (names[i].isEmpty())
                fail(QStringLiteral("empty key name in \"%1\"").arg(path));
            RegKey *sub = key->subkey(names[i]);
            key = sub ? sub : &key->addSubkey(names[i]);
        }
        key->comments.append(m_comments);
        m_comments.clear();
        m_key = key;
    }

    void parseValueLine(const QString &line)
    {
        if (!m_key)
            fail(QStringLiteral("a value must follow a key line"));
        qsizetype pos = 0;
        RegValue value;
        if (line.startsWith(QLatin1Char('@')))
            pos = 1;
        else if (line.startsWith(QLatin1Char('"')))
            value.name = quoted(line, pos);
        else
            fail(QStringLiteral("a value name must be \"@\" or in double quotes"));
        skipBlanks(line, pos);
        if (pos >= line.size() || line[pos] != QLatin1Char('='))
            fail(QStringLiteral("\"=\" expected after the value name"));
        ++pos;
        skipBlanks(line, pos);
        const qsizetype first = m_index;
        try {
            parseData(line.mid(pos), value);
        } catch (RegParseError &error) {
            error.line = int(first) + 1; // a continued value is reported where it starts
            throw;
        }
        value.comments = m_comments;
        m_comments.clear();
        if (RegValue *existing = m_key->value(value.name))
            *existing = std::move(value);
        else
            m_key->values.push_back(std::move(value));
    }

    void parseData(const QString &data, RegValue &value)
    {
        if (data.startsWith(QLatin1Char('"'))) {
            qsizetype pos = 0;
            const QString text = quoted(data, pos);
            if (!data.mid(pos).trimmed().isEmpty())
                fail(QStringLiteral("unexpected text after the closing quote"));
            value.type = REG_SZ;
            value.data = regStringData(text);
        } else if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
            const QString digits = data.mid(6).trimmed();
            bool ok = false;
            const quint32 number = digits.toUInt(&ok, 16);
            if (!ok || digits.size() > 8 || digits.startsWith(QLatin1Char('+')))
                fail(QStringLiteral("dword: needs one to eight hexadecimal digits"));
            value.type = REG_DWORD;
            value.data.resize(4);
            qToLittleEndian(number, value.data.data());
        } else if (data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive)) {
            parseHex(data.mid(3), value);
        } else {
            fail(QStringLiteral("unknown kind of value data"));
        }
    }

    // hex:bytes or hex(type):bytes, continued on the next line after a trailing "\".
    void parseHex(const QString &rest, RegValue &value)
    {
        QString text = rest;
        value.type = REG_BINARY;
        if (text.startsWith(QLatin1Char('('))) {
            const qsizetype close = text.indexOf(QLatin1Char(')'));
            bool ok = false;
            value.type = close > 1 ? text.mid(1, close - 1).toUInt(&ok, 16) : 0;
            if (!ok)
                fail(QStringLiteral("hex( needs a hexadecimal type and \")\""));
            text = text.mid(close + 1);
        }
        if (!text.startsWith(QLatin1Char(':')))
            fail(QStringLiteral("\":\" expected after hex"));
        text = text.mid(1).trimmed();
        while (text.endsWith(QLatin1Char('\\'))) {
            text.chop(1);
            if (++m_index >= m_lines.size())
                fail(QStringLiteral("the file ends inside a continued value"));
            text += m_lines[m_index].trimmed();
        }
        if (text.isEmpty())
            return;
        for (const QString &byte : text.split(QLatin1Char(','))) {
            bool ok = false;
            const uint b = byte.trimmed().toUInt(&ok, 16);
            if (!ok || byte.trimmed().size() > 2)
                fail(QStringLiteral("\"%1\" is not a hexadecimal byte").arg(byte.trimmed()));
            value.data.append(char(b));
        }
    }

    // A text in double quotes with \\ and \" escapes; pos moves past the closing quote.
    QString quoted(const QString &line, qsizetype &pos) const
    {
        QString text;
        for (qsizetype i = pos + 1; i < line.size(); ++i) {
            const QChar c = line[i];
            if (c == QLatin1Char('"')) {
                pos = i + 1;
                return text;
            }
            if (c == QLatin1Char('\\') && i + 1 < line.size() &&
                (line[i + 1] == QLatin1Char('\\') || line[i + 1] == QLatin1Char('"')))
                ++i;
            text += line[i];
        }
        fail(QStringLiteral("missing closing quote"));
    }

    static void skipBlanks(const QString &line, qsizetype &pos)
    {
        while (pos < line.size() && line[pos].isSpace())
            ++pos;
    }

    QStringList m_lines;
    qsizetype m_index = 0;
    RegDocument m_document;
    RegKey *m_key = nullptr;
    QStringList m_comments;
};

QString escaped(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// A string value that the quoted form can carry: one terminating NUL and no line breaks.
bool isPlainString(const RegValue &value, QString &text)
{
    if (value.type != REG_SZ || value.data.size() < 2 || value.data.size() % 2 != 0)
        return false;
    if (!value.data.endsWith(QByteArray(2, '\0')))
        return false;
    text = QStringDecoder(QStringDecoder::Utf16LE).decode(value.data.chopped(2));
    return std::none_of(text.cbegin(), text.cend(),
                        [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

QString formatData(const RegValue &value)
{
    QString text;
    if (isPlainString(value, text))
        return escaped(text);
    if (value.type == REG_DWORD && value.data.size() == 4)
        return QStringLiteral("dword:%1")
            .arg(qFromLittleEndian<quint32>(value.data.constData()), 8, 16, QLatin1Char('0'));
    QString out = value.type == REG_BINARY ? QStringLiteral("hex:")
                                           : QStringLiteral("hex(%1):").arg(value.type, 0, 16);
    QStringList bytes;
    for (char b : value.data)
        bytes.append(QStringLiteral("%1").arg(uchar(b), 2, 16, QLatin1Char('0')));
    return out + bytes.join(QLatin1Char(','));
}

void formatKey(const RegKey &key, const QString &path, bool isRoot, QString &out)
{
    if (!isRoot || !key.values.empty() || !key.comments.isEmpty()) {
        for (const QString &comment : key.comments)
            out += comment + QLatin1Char('\n');
        out += QLatin1Char('[') + path + QLatin1String("]\n");
        for (const RegValue &value : key.values) {
            for (const QString &comment : value.comments)
                out += comment + QLatin1Char('\n');
            out += (value.name.isEmpty() ? QStringLiteral("@") : escaped(value.name)) +
                   QLatin1Char('=') + formatData(value) + QLatin1Char('\n');
        }
        out += QLatin1Char('\n');
    }
    for (const RegKey &sub : key.subkeys)
        formatKey(sub, path + QLatin1Char('\\') + sub.name, false, out);
}

} // namespace

RegKey *RegKey::subkey(const QString &name)
{
    auto it = findByName(subkeys, name);
    return it == subkeys.end() ? nullptr : &*it;
}

const RegKey *RegKey::subkey(const QString &name) const
{
    auto it = findByName(subkeys, name);
    return it == subkeys.end() ? nullptr : &*it;
}

RegKey &RegKey::addSubkey(const QString &name)
{
    subkeys.push_back(RegKey{name, {}, {}, {}});
    return subkeys.back();
}

RegValue *RegKey::value(const QString &name)
{
    auto it = findByName(values, name);
    return it == values.end() ? nullptr : &*it;
}

const RegValue *RegKey::value(const QString &name) const
{
    auto it = findByName(values, name);
    return it == values.end() ? nullptr : &*it;
}

bool RegKey::removeSubkey(const QString &name)
{
    auto it = findByName(subkeys, name);
    if (it == subkeys.end())
        return false;
    subkeys.erase(it);
    return true;
}

RegDocument parseRegFile(const QByteArray &bytes)
{
    if (bytes.trimmed().isEmpty())
        return {};
    return Parser(bytes).parse();
}

QByteArray formatRegFile(const RegDocument &document)
{
    QString out = header + QLatin1String("\n\n");
    formatKey(document.currentUser, document.currentUser.name, true, out);
    formatKey(document.classesRoot, document.classesRoot.name, true, out);
    for (const QString &comment : document.trailingComments)
        out += comment + QLatin1Char('\n');
    return out.toUtf8();
}

QByteArray regStringData(const QString &text)
{
    QByteArray data(text.size() * 2 + 2, '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text[i].unicode(), data.data() + 2 * i);
    return data;
}

} // namespace platform
