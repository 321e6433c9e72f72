#include "app/TextConversion.h"

#include "lexicon/EightBitText.h"

#include <cstring>

namespace tessaro::app {

std::string toEightBit(const QString& text)
{
    std::string bytes;
    bytes.reserve(std::size_t(text.size()));
    for (QChar c : text)
        bytes += c.unicode() <= 0xff ? char(c.unicode()) : NoLatin1Byte;
    return bytes;
}

QString fromEightBit(const char* text, std::size_t maxCharacters)
{
    return QString::fromLatin1(text, qsizetype(strnlen(text, maxCharacters)));
}

} // namespace tessaro::app
