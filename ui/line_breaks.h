#pragma once

#include <QString>
#include <QStringView>

namespace algebra {

// `text` with every line break, whether CR, LF, CR LF or LF CR, replaced by
// `lineBreak`. A pair counts as one break only in those two orders, so CR CR
// and LF LF are two breaks each.
QString normalizeLineBreaks(QStringView text, QStringView lineBreak);

}  // namespace algebra
