/*
 * Reads command-line-style output options into an EncoderConfig. words() splits the text at
 * spaces, parseEncoderOptions() takes the words in option/value pairs, and Parser::apply() finds
 * each option's handler in a table of member-function pointers. Each handler checks its value,
 * often against what this build of the libraries offers, and writes one or more config fields, so
 * later options override earlier ones. The first bad word stops parsing with a message naming the
 * option and its value.
 */
#include "encode/encoder_config.h"

#include "encode/encoder_disc_target.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/eval.h>
#include <libavutil/parseutils.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace vexa::encode {

namespace {

// Replaces the value of an existing key in place, so each key occurs once and keeps the position
// where it was first set.
void setOption(OptionList& list, const std::string& key, const std::string& value)
{
    for (auto& [k, v] : list) {
        if (k == key) {
            v = value;
            return;
        }
    }
    list.emplace_back(key, value);
}

// Accepts only the whole text as a decimal integer: "12a", "" and "+5" fail, while "-5" passes and
// is left for callers' range checks.
std::optional<long long> wholeNumber(const std::string& text)
{
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

// A decimal number with an optional SI suffix ("128k", "12.2k", "1.5M").
std::optional<double> siNumber(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    char* tail = nullptr;
    // av_strtod reads the SI suffix, so "128k" gives 128000.
    const double value = av_strtod(text.c_str(), &tail);
    if (tail != text.c_str() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> plainNumber(const std::string& text)
{
    // Only digits and dots are allowed, so signs, exponents and spaces are refused before strtod
    // runs; a second dot, as in "1.2.3", makes strtod stop early and the tail check refuses it.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos)
        return std::nullopt;
    char* tail = nullptr;
    const double value = std::strtod(text.c_str(), &tail);
    if (tail != text.c_str() + text.size())
        return std::nullopt;
    return value;
}

// Names handed to an encoder's own options: letters, digits and a few marks,
// never a space or anything the libraries would read as a separator of theirs.
bool isPlainName(const std::string& text, std::string_view extra = "_-.")
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [&](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')
            || extra.find(ch) != std::string_view::npos;
    });
}

// An encoder by its own name ("libx264") or by its format's name ("h264"),
// as the command-line tool resolves -c.
const AVCodec* findEncoder(const std::string& name)
{
    // An encoder's own name is tried first; otherwise a codec name such as "h264" is turned into
    // its id and the library's encoder for that id is returned.
    if (const AVCodec* codec = avcodec_find_encoder_by_name(name.c_str()))
        return codec;
    if (const AVCodecDescriptor* desc = avcodec_descriptor_get_by_name(name.c_str()))
        return avcodec_find_encoder(desc->id);
    return nullptr;
}

std::string resolveEncoder(const std::string& name, AVMediaType type, std::string& out)
{
    const char* kind = type == AVMEDIA_TYPE_VIDEO ? "video" : "audio";
    const AVCodec* codec = findEncoder(name);
    if (!codec)
        return "no " + std::string(kind) + " encoder \"" + name + "\" in this build";
    if (codec->type != type)
        return "\"" + name + "\" is not a " + kind + " encoder";
    // Stores the encoder's own name, so an option given by codec name is kept as a concrete
    // encoder; `out` is left alone on failure.
    out = codec->name;
    return {};
}

// Holds the config being filled and the message from the last failing handler; every handler
// returns false only through fail().
struct Parser {
    EncoderConfig& c;
    std::string error;

    bool fail(const std::string& option, const std::string& value, const std::string& why)
    {
        error = "option " + option + " " + value + ": " + why;
        return false;
    }

    bool apply(const std::string& option, const std::string& value)
    {
        using Handler = bool (Parser::*)(const std::string&, const std::string&);
        // std::less<> allows lookup without building a new key; the option must match exactly,
        // including any ":v" or ":a" stream suffix.
        static const std::map<std::string, Handler, std::less<>> handlers = {
            {"-q:v", &Parser::quality},       {"-crf", &Parser::crf},
            {"-c:v", &Parser::videoCodec},    {"-c:a", &Parser::audioCodec},
            {"-f", &Parser::format},          {"-r", &Parser::rate},
            {"-s", &Parser::size},            {"-aspect", &Parser::aspect},
            {"-b:a", &Parser::audioBitRate},  {"-ar", &Parser::sampleRate},
            {"-ac", &Parser::channels},       {"-threads", &Parser::threads},
            {"-astrict", &Parser::strict},    {"-profile:v", &Parser::profile},
            {"-pix_fmt", &Parser::pixelFormat}, {"-preset", &Parser::preset},
            {"-x265-params", &Parser::x265Params}, {"-target", &Parser::target},
        };
        const auto it = handlers.find(option);
        if (it == handlers.end()) {
            error = "unknown option " + option;
            return false;
        }
        return (this->*(it->second))(option, value);
    }

    bool quality(const std::string& o, const std::string& v)
    {
        const auto q = plainNumber(v);
        // plainNumber takes no minus sign, so only the upper bound needs checking.
        if (!q || *q > 31)
            return fail(o, v, "expected a quality scale from 0 to 31");
        c.videoQuality = *q;
        return true;
    }
    bool crf(const std::string& o, const std::string& v)
    {
        const auto q = plainNumber(v);
        if (!q || *q > 63)
            return fail(o, v, "expected a rate factor from 0 to 63");
        // The value is stored as given, not as the parsed number.
        c.setVideoCodecOption("crf", v);
        return true;
    }
    bool videoCodec(const std::string& o, const std::string& v)
    {
        const std::string why = resolveEncoder(v, AVMEDIA_TYPE_VIDEO, c.videoCodec);
        return why.empty() || fail(o, v, why);
    }
    bool audioCodec(const std::string& o, const std::string& v)
    {
        const std::string why = resolveEncoder(v, AVMEDIA_TYPE_AUDIO, c.audioCodec);
        return why.empty() || fail(o, v, why);
    }
    bool format(const std::string& o, const std::string& v)
    {
        if (!isPlainName(v, "_") || !av_guess_format(v.c_str(), nullptr, nullptr))
            return fail(o, v, "no such container format in this build");
        c.format = v;
        return true;
    }
    bool rate(const std::string& o, const std::string& v)
    {
        AVRational r{0, 1};
        // av_parse_video_rate takes a fraction such as 30000/1001 or a decimal; the plain-name
        // check lets only digits, letters, '.' and '/' reach it.
        if (!isPlainName(v, "./") || av_parse_video_rate(&r, v.c_str()) < 0 || r.num <= 0 || r.den <= 0
            || !isFrameRate(av_q2d(r)))
            return fail(o, v, "expected a frame rate from 1 to 120");
        c.frameRate = {r.num, r.den};
        return true;
    }
    bool size(const std::string& o, const std::string& v)
    {
        // Splits at the first 'x', so "1280x720" gives 1280 and 720, while "1280x" or "1280"
        // fails.
        const auto x = v.find('x');
        const auto w = x == std::string::npos ? std::nullopt : wholeNumber(v.substr(0, x));
        const auto h = x == std::string::npos ? std::nullopt : wholeNumber(v.substr(x + 1));
        if (!w || !h)
            return fail(o, v, "expected width x height");
        // The side limits are checked first so that isFrameSize only sees sizes in range.
        if (*w < kMinFrameSide || *h < kMinFrameSide || *w > kMaxFrameSide || *h > kMaxFrameSide)
            return fail(o, v, "each side must be from 16 to 7680");
        if (!isFrameSize(QSize(int(*w), int(*h))))
            return fail(o, v, "width and height must be even");
        c.width = int(*w);
        c.height = int(*h);
        return true;
    }
    bool aspect(const std::string& o, const std::string& v)
    {
        const auto r = displayAspectOf(v);
        if (!r)
            return fail(o, v, "expected a display aspect such as 16:9");
        c.aspect = *r;
        return true;
    }
    bool audioBitRate(const std::string& o, const std::string& v)
    {
        const auto b = siNumber(v);
        if (!b || *b < 1000 || *b > 10e6)
            return fail(o, v, "expected a bit rate from 1k to 10M");
        c.audioBitRate = std::llround(*b);
        return true;
    }
    bool sampleRate(const std::string& o, const std::string& v)
    {
        const auto r = wholeNumber(v);
        if (!r || *r < 8000 || *r > 192000)
            return fail(o, v, "expected a sample rate from 8000 to 192000");
        c.sampleRate = int(*r);
        return true;
    }
    bool channels(const std::string& o, const std::string& v)
    {
        const auto n = wholeNumber(v);
        if (!n || *n < 1 || *n > 8)
            return fail(o, v, "expected 1 to 8 channels");
        c.channels = int(*n);
        return true;
    }
    bool threads(const std::string& o, const std::string& v)
    {
        // "auto" is stored as 0 threads, the same as giving 0.
        if (v == "auto") {
            c.threads = 0;
            return true;
        }
        const auto n = wholeNumber(v);
        if (!n || *n < 0 || *n > 64)
            return fail(o, v, "expected 0 to 64 threads");
        c.threads = int(*n);
        return true;
    }
    bool strict(const std::string& o, const std::string& v)
    {
        static const std::map<std::string, int, std::less<>> levels = {
            {"very", 2}, {"strict", 1}, {"normal", 0}, {"unofficial", -1}, {"experimental", -2}};
        // Names are tried first; otherwise a number from -2 to 2 is taken as the level itself.
        if (const auto it = levels.find(v); it != levels.end()) {
            c.audioStrictness = it->second;
            return true;
        }
        const auto n = wholeNumber(v);
        if (!n || *n < -2 || *n > 2)
            return fail(o, v, "expected very, strict, normal, unofficial or experimental");
        c.audioStrictness = int(*n);
        return true;
    }
    bool profile(const std::string& o, const std::string& v)
    {
        if (!isPlainName(v))
            return fail(o, v, "expected a profile name");
        c.setVideoCodecOption("profile", v);
        return true;
    }
    bool preset(const std::string& o, const std::string& v)
    {
        if (!isPlainName(v))
            return fail(o, v, "expected a preset name");
        c.setVideoCodecOption("preset", v);
        return true;
    }
    bool pixelFormat(const std::string& o, const std::string& v)
    {
        if (!isPlainName(v, "_") || av_get_pix_fmt(v.c_str()) == AV_PIX_FMT_NONE)
            return fail(o, v, "no such pixel format");
        c.pixelFormat = v;
        return true;
    }
    bool x265Params(const std::string& o, const std::string& v)
    {
        // '=' and ':' are allowed so that "crf=20:keyint=50" passes as one option string.
        if (!isPlainName(v, "_-.=:"))
            return fail(o, v, "expected key=value pairs separated by ':'");
        c.setVideoCodecOption("x265-params", v);
        return true;
    }
    bool target(const std::string& o, const std::string& v)
    {
        // A disc target sets many fields at once; options after it in the text can still override
        // them.
        const std::string why = applyDiscTarget(v, c);
        return why.empty() || fail(o, v, why);
    }
};

// Splits only at ' ' characters and skips runs of them, so "  -r   25 " gives "-r" and "25"; any
// other whitespace stays inside a word.
std::vector<std::string> words(std::string_view text)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        const std::size_t end = std::min(text.find(' ', i), text.size());
        out.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return out;
}

} // namespace

void EncoderConfig::setVideoCodecOption(const std::string& key, const std::string& value)
{
    setOption(videoCodecOptions, key, value);
}

bool EncoderConfig::hasVideoCodecOption(const std::string& key) const
{
    return std::any_of(videoCodecOptions.begin(), videoCodecOptions.end(),
                       [&](const auto& option) { return option.first == key; });
}

void EncoderConfig::setMuxerOption(const std::string& key, const std::string& value)
{
    setOption(muxerOptions, key, value);
}

std::optional<Fraction> displayAspectOf(const std::string& text)
{
    AVRational r{0, 1};
    // Accepts "16:9" or a single number such as "2"; av_parse_ratio reduces the result with terms
    // up to 10000, and values outside 0.01 to 100 are refused.
    if (!isPlainName(text, ".:") || av_parse_ratio(&r, text.c_str(), 10000, AV_LOG_MAX_OFFSET, nullptr) < 0
        || r.num <= 0 || r.den <= 0 || av_q2d(r) < 0.01 || av_q2d(r) > 100)
        return std::nullopt;
    return Fraction{r.num, r.den};
}

ParsedConfig parseEncoderOptions(std::string_view text)
{
    ParsedConfig result;
    Parser parser{result.config, {}};
    const std::vector<std::string> list = words(text);
    // The words are read in pairs. With an odd count, the last option gets the "has no value"
    // error; on any error, the returned config holds the options applied before it.
    for (std::size_t i = 0; i < list.size(); i += 2) {
        const std::string& option = list[i];
        if (option.size() < 2 || option[0] != '-') {
            result.error = "expected an option instead of \"" + option + "\"";
            return result;
        }
        if (i + 1 >= list.size()) {
            result.error = "option " + option + " has no value";
            return result;
        }
        if (!parser.apply(option, list[i + 1])) {
            result.error = parser.error;
            return result;
        }
    }
    return result;
}

} // namespace vexa::encode
