#pragma once

#include <QString>

namespace vexa::encode {

// The aspect text of a width-to-height ratio x: a whole x as a plain number
// ("2"), otherwise the first fraction n:d found within 0.001 of x, with the
// common near misses of 3:2, 16:9 and their portrait forms named as such
// ("16:9", "3:2", "9:16", "1:1", "133:89"). Empty for x that is not a positive
// number up to 1e15.
QString AspectRatioText(double x);

} // namespace vexa::encode
