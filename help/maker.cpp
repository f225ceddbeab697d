/*
 * Returns the maker's details from build macros, which must expand to string literals.
 */
#include "help/maker.h"

QString Maker()
{
    return QStringLiteral(MIVRA_MAKER);
}

QString MakerNickname()
{
    return QStringLiteral(MIVRA_NICKNAME);
}

QString MakerMail()
{
    return QStringLiteral(MIVRA_MAIL);
}

QString Homepage()
{
    return QStringLiteral(MIVRA_HOMEPAGE);
}
