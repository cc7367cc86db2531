/*
 * Builds the failure dialog's body and the shorter form it displays. composeFailureText decodes
 * the message, ends it with a full stop, adds the fixed choices and unifies the breaks.
 * shortenForDisplay relies on that form: it finds the choices at the end and takes each CR as the
 * start of a CR LF pair.
 */
#include "ui/failure_text.h"

#include <QStringDecoder>

#include "ui/line_breaks.h"

namespace algebra {

namespace {

// What follows the message, with its line breaks.
constexpr QStringView kChoices =
    u"\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill the program.";

QString decodeMessage(std::string_view message)
{
    const QByteArrayView bytes(message.data(), static_cast<qsizetype>(message.size()));
    // Stateless makes a sequence cut off at the end an error too, and one error sends the whole
    // message to the fallback encoding below.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
#ifdef _WIN32
    QStringDecoder ansi(QStringDecoder::System);
#else
    // Linux has no 8-bit "ANSI" code page; Latin-1 keeps every byte.
    QStringDecoder ansi(QStringDecoder::Latin1);
#endif
    return ansi(bytes);
}

}  // namespace

QString composeFailureText(std::string_view message)
{
    QString text = decodeMessage(message);
    if (!text.isEmpty() && !text.endsWith(u'.'))
        text += u'.';
    text += kChoices;
    return normalizeLineBreaks(text, u"\r\n");
}

QString shortenForDisplay(const QString& composed)
{
    const qsizetype messageLength =
        composed.endsWith(kChoices) ? composed.size() - kChoices.size() : composed.size();

    qsizetype end = 0;
    int characters = 0;
    int lines = 1;
    while (end < messageLength) {
        // Breaks don't count as characters. 400 letters without a full stop compose to 401
        // characters, so the added stop gives way to the ellipsis.
        if (characters == kShownCharacters)
            break;
        if (composed[end] == u'\r' && lines == kShownLines)
            break;
        if (composed[end] == u'\r') {
            ++lines;
            end += 2;  // CR LF, as composed
            continue;
        }
        end += composed[end].isHighSurrogate() && end + 1 < messageLength ? 2 : 1;
        ++characters;
    }
    if (end >= messageLength)
        return composed;
    return composed.left(end) + u'…' + composed.sliced(messageLength);
}

}  // namespace algebra
