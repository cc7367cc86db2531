/*
 * Derives a title from the executable's path by scanning back from its end to the nearest
 * separator.
 */
#include "ui/application_title.h"

#include <QCoreApplication>

namespace algebra {

QString applicationTitle(QStringView executablePath)
{
    qsizetype start = executablePath.size();
    while (start > 0) {
        const QChar c = executablePath[start - 1];
        if (c == u'\\' || c == u'/' || c == u':')
            break;
        --start;
    }
    QStringView name = executablePath.sliced(start);
    // Only the last dot counts: "solver.v2.exe" gives "solver.v2", while ".exe" gives an empty
    // title.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return name.toString();
}

QString applicationTitle()
{
    return applicationTitle(QCoreApplication::applicationFilePath());
}

}  // namespace algebra
