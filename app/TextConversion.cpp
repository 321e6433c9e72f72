/*
 * Converts between Qt text and 8-bit Latin-1 strings: outgoing text passes through UTF-8 into the
 * core's converter, and reading stops at a NUL or at the limit.
 */
#include "app/TextConversion.h"

#include "lexicon/EightBitText.h"

#include <cstring>

namespace tessaro::app {

std::string toEightBit(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    return latin1FromUtf8(std::string_view(utf8.constData(), std::size_t(utf8.size()))).text;
}

QString fromEightBit(const char* text, std::size_t maxCharacters)
{
    return QString::fromLatin1(text, qsizetype(strnlen(text, maxCharacters)));
}

} // namespace tessaro::app
