// Opens an RTF file in the rich-edit control and saves it again, as the program does:
//   rtf_resave <in.rtf> <out.rtf>
// For the check of what other word processors make of Mivra's files (rtf_peers.py).
#include "platform/richedit/richedit.h"

#include <QApplication>
#include <QFont>
#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: rtf_resave <in.rtf> <out.rtf>\n");
        return 2;
    }
    try {
        platform::TRxRichEdit edit;
        // The program's own font, which the file names as its base.
        edit.setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
        edit.Lines()->LoadFromFile(QString::fromLocal8Bit(argv[1]));
        edit.Lines()->SaveToFile(QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
