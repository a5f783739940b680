/*
 * Turns raw file bytes into a QString by checking for a byte-order mark first, then trying strict
 * UTF-8, and only then converting from GB18030 through iconv. The UTF-16 paths assemble code units
 * from byte pairs directly. The GB18030 path converts in 4096-byte chunks and replaces each byte
 * iconv rejects with U+FFFD before resuming one byte later.
 */
#include "platform/text_decoding.h"

#include <QStringDecoder>
#include <optional>
#include <cerrno>
#include <iconv.h>

namespace vexa::platform {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool startsWith(const QByteArray& bytes, std::initializer_list<unsigned char> prefix)
{
    if (bytes.size() < static_cast<qsizetype>(prefix.size()))
        return false;
    qsizetype i = 0;
    for (unsigned char b : prefix)
        if (static_cast<unsigned char>(bytes[i++]) != b)
            return false;
    return true;
}

QString decodeUtf16(QByteArrayView bytes, bool littleEndian)
{
    QString text;
    text.reserve(bytes.size() / 2);
    // A trailing odd byte is ignored; surrogate pairs pass through as two code units.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto lo = static_cast<unsigned char>(bytes[littleEndian ? i : i + 1]);
        const auto hi = static_cast<unsigned char>(bytes[littleEndian ? i + 1 : i]);
        text.append(QChar(static_cast<char16_t>(hi << 8 | lo)));
    }
    return text;
}

std::optional<QString> decodeStrictUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8);
    QString text = decoder.decode(bytes);
    // One invalid sequence rejects the whole text, which then goes to GB18030.
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// glibc iconv has GB18030 whether or not Qt was built with ICU.
class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (valid())
            iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // iconv_open returns (iconv_t)-1 on failure.
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return cd_; }

private:
    iconv_t cd_;
};

QString decodeGb18030(const QByteArray& bytes)
{
    Iconv conv("UTF-16LE", "GB18030");
    // Without a converter the bytes are decoded as lenient UTF-8.
    if (!conv.valid())
        return QString::fromUtf8(bytes);

    QString text;
    text.reserve(bytes.size());
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char buffer[4096];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t done = iconv(conv.handle(), &in, &inLeft, &out, &outLeft);
        // Saved at once, before append can change errno.
        const int err = errno;
        // Appended even on failure, since iconv converted everything before the bad byte.
        text.append(decodeUtf16(QByteArrayView(buffer, out - buffer), true));
        // E2BIG only means the output chunk is full: loop to convert the rest.
        if (done != static_cast<size_t>(-1) || err == E2BIG)
            continue;
        // A byte that starts no valid sequence (EILSEQ) or a sequence cut off
        // at the end (EINVAL): mark it and go on with the next byte.
        text.append(QChar(kReplacement));
        ++in;
        --inLeft;
        // Resets the shift state so the next byte starts a fresh sequence.
        iconv(conv.handle(), nullptr, nullptr, nullptr, nullptr);
    }
    return text;
}

} // namespace

QString decodeTextFile(const QByteArray& bytes)
{
    if (startsWith(bytes, {0xFF, 0xFE}))
        return decodeUtf16(QByteArrayView(bytes).sliced(2), true);
    if (startsWith(bytes, {0xFE, 0xFF}))
        return decodeUtf16(QByteArrayView(bytes).sliced(2), false);
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    // Only reached without a byte-order mark.
    if (auto text = decodeStrictUtf8(bytes))
        return *text;
    return decodeGb18030(bytes);
}

} // namespace vexa::platform
