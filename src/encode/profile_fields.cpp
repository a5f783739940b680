/*
 * Checks the shape of single profile fields, each function answering yes or no for one field's
 * text. Every pattern is anchored with \A and \z, so the whole text must match, and each is
 * compiled once as a function-local static. The size and frame-rate checks test the shape first
 * and only then the numeric bounds of isFrameSize and isFrameRate. The caption and automatic-size
 * checks share holdsSeparatorOrControl.
 */
#include "encode/profile_fields.h"

#include "model/item_templates.h"

#include <QRegularExpression>

namespace vexa::encode {

namespace {

bool matches(const QRegularExpression& re, const QString& text)
{
    return re.match(text).hasMatch();
}

bool holdsSeparatorOrControl(const QString& text)
{
    for (const QChar c : text) {
        // These are the characters that split a profile text, so a field holding one would change
        // where the text splits.
        if (c == u'|' || c == u'&' || c == u'@' || c == u'+')
            return true;
        // Other_Format also catches invisible characters such as zero-width and direction marks.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return true;
    }
    return false;
}

} // namespace

bool isCaption(const QString& text)
{
    return !text.isEmpty() && text.size() <= 80 && !holdsSeparatorOrControl(text);
}

bool isName(const QString& lowerText)
{
    // The caller must lower the text first, because upper case fails. The first character cannot
    // be '-' or '.'.
    static const QRegularExpression re(QStringLiteral("\\A[a-z0-9][a-z0-9_.-]{0,31}\\z"));
    return matches(re, lowerText);
}

bool isExtension(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("\\A[A-Za-z0-9]{1,10}\\z"));
    return matches(re, text);
}

bool isSizeText(const QString& text)
{
    // The shape test runs before parseSizeText, so only digits reach it. For example, "1920*1080"
    // passes the shape and then meets isFrameSize.
    static const QRegularExpression re(QStringLiteral("\\A[0-9]{1,5}\\*[0-9]{1,5}\\z"));
    if (!matches(re, text))
        return false;
    const auto size = model::parseSizeText(text);
    return size && isFrameSize(QSize(size->width, size->height));
}

bool isAutomaticSizeText(const QString& text)
{
    // A leading '-' is refused so that the text cannot read as an option.
    if (text.isEmpty() || text.size() > 16 || text.startsWith(u'-') || text.contains(u'*')
        || holdsSeparatorOrControl(text))
        return false;
    for (const QChar c : text)
        if (c.isSpace())
            return false;
    return true;
}

bool isFrameRateText(const QString& text)
{
    // Frames are counted in whole frames a second; the two NTSC rates stand
    // for their exact fractions.
    if (text == u"29.97" || text == u"23.976")
        return true;
    static const QRegularExpression re(QStringLiteral("\\A[0-9]{1,3}\\z"));
    return matches(re, text) && isFrameRate(text.toInt());
}

bool isQualityClass(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("\\A[0-9]{1,2}\\z"));
    // For example, "07" passes as 7, "31" passes, and "32" fails.
    return matches(re, text) && text.toInt() <= 31;
}

} // namespace vexa::encode
