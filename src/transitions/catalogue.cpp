/*
 * Text views of the catalogue: names, "number - name" labels and lookup by name, each resting on
 * effectByNumber, so numbers outside its range give empty text.
 */
#include "transitions/catalogue.h"

#include "platform/text_format.h"

namespace vexa::transitions {

QString effectName(int n)
{
    const TEffect* e = effectByNumber(n);
    return e ? QString::fromUtf8(e->Name) : QString();
}

int effectNumber(const QString& name)
{
    // A linear scan from 1, so a name that appears twice resolves to its lower number.
    for (int n = 1; n <= kEffectCount; ++n)
        if (effectName(n).compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return 0;
}

QString effectLabel(int n)
{
    if (!effectByNumber(n))
        return {};
    return platform::formatText(QStringLiteral("%.3d - %s"), {n, effectName(n)});
}

QStringList effectLabels()
{
    QStringList labels;
    for (int n = 1; n <= kEffectCount; ++n)
        labels << effectLabel(n);
    return labels;
}

} // namespace vexa::transitions
