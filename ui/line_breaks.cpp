/*
 * Replaces line breaks in one pass from left to right, copying all other characters unchanged.
 */
#include "ui/line_breaks.h"

namespace algebra {

QString normalizeLineBreaks(QStringView text, QStringView lineBreak)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') {
            result += c;
            continue;
        }
        // LF CR LF is the pair LF CR and then a lone LF: two breaks.
        const QChar partner = c == u'\r' ? u'\n' : u'\r';
        if (i + 1 < text.size() && text[i + 1] == partner)
            ++i;
        result += lineBreak;
    }
    return result;
}

}  // namespace algebra
