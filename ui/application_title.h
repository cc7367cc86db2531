#pragma once

#include <QString>
#include <QStringView>

namespace algebra {

// The application title derived from the path of the running executable: the
// path less everything up to and including its last "\", "/" or ":", less the
// extension, which runs from the last "." after that point to the end.
// C:\Programs\solver.exe gives "solver"; a name without a dot is taken whole.
QString applicationTitle(QStringView executablePath);

// The title of this process, derived anew from its executable at each call.
QString applicationTitle();

}  // namespace algebra
