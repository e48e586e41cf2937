#include "reader_extraction/decode_publisher_html.h"

#include "reader_extraction/text_whitespace.h"
#include "reader_extraction/well_formed_utf8.h"

#include <QRegularExpression>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace halcyra {
namespace {

constexpr qsizetype metaWindowBytes = 4096;
constexpr char defaultCharset[] = "utf-8";
// A decoded page may hold at most one U+FFFD per hundred UTF-16 code units.
constexpr qsizetype unitsPerReplacementCharacter = 100;

// Second chance for a page that fails to decode in its declared set.
struct LanguageFallback {
    const char* language;
    const char* charset;
};
constexpr LanguageFallback languageFallbacks[] = {{"zh-Hans", "gbk"}, {"ja", "shift-jis"}, {"ko", "euc-kr"}};

// Labels that mean a larger set on the web: pages labelled with the first name are written in the second
// in practice (a page "in iso-8859-1" uses the curly quotes and dashes of windows-1252, a Korean page "in
// euc-kr" uses the extra syllables of windows-949, a "gb2312" page uses GBK). Each label is compared by
// the ICU converter it opens, so every alias ICU knows for it ("latin1", "l1", "ascii", ...) counts.
struct WebSuperset {
    const char* label;
    const char* superset;
};
constexpr WebSuperset webSupersets[] = {{"iso-8859-1", "windows-1252"},
                                        {"us-ascii", "windows-1252"},
                                        {"euc-kr", "windows-949"},
                                        {"gb2312", "gbk"}};

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter openIcuConverter(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    return U_FAILURE(status) ? nullptr : std::move(converter);
}

const char* icuName(UConverter* converter) {
    UErrorCode status = U_ZERO_ERROR;
    const char* name = ucnv_getName(converter, &status);
    return U_FAILURE(status) ? "" : name;
}

// ICU's own names for the labels of webSupersets, in the same order (looked up once).
const std::vector<std::string>& webSupersetNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        for (const WebSuperset& entry : webSupersets) {
            const Converter reference = openIcuConverter(entry.label);
            result.emplace_back(reference ? icuName(reference.get()) : "");
        }
        return result;
    }();
    return names;
}

// The decoder registry: ICU converters by name and alias, with the web supersets above. Nothing for a
// name ICU does not know.
Converter openConverter(const QString& name) {
    const QByteArray label = name.toLatin1();
    if (label.isEmpty())
        return nullptr;
    Converter converter = openIcuConverter(label.constData());
    if (!converter)
        return nullptr;
    const std::vector<std::string>& names = webSupersetNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && names[i] == icuName(converter.get()))
            return openIcuConverter(webSupersets[i].superset);
    return converter;
}

void substituteReplacementCharacter(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                                    UConverterCallbackReason reason, UErrorCode* status) {
    if (reason > UCNV_IRREGULAR)
        return; // reset, close, clone: nothing to substitute
    static const UChar replacement = 0xFFFD;
    *status = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, status);
}

enum class Mode { strict, substitute };

// The whole body in `converter`'s set. Strict: the first invalid or unmapped sequence fails the decoding.
// Substitute: each one becomes U+FFFD.
std::optional<QString> decode(UConverter* converter, const QByteArray& bytes, Mode mode) {
    UErrorCode status = U_ZERO_ERROR;
    if (mode == Mode::strict)
        ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    else
        ucnv_setToUCallBack(converter, substituteReplacementCharacter, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status))
        return std::nullopt;

    QString text(bytes.size() + 16, Qt::Uninitialized);
    qsizetype used = 0;
    const char* source = bytes.constData();
    const char* sourceEnd = source + bytes.size();
    for (;;) {
        auto* begin = reinterpret_cast<UChar*>(text.data());
        UChar* target = begin + used;
        status = U_ZERO_ERROR;
        ucnv_toUnicode(converter, &target, begin + text.size(), &source, sourceEnd, nullptr, true, &status);
        used = target - begin;
        if (status != U_BUFFER_OVERFLOW_ERROR)
            break;
        text.resize(text.size() * 2);
    }
    if (U_FAILURE(status))
        return std::nullopt;
    text.truncate(used);
    return text;
}

// A case-insensitive pattern in which %1 stands for the items of the white-space class. Compiled once;
// matching a shared expression is safe from several threads.
QRegularExpression compile(const QString& pattern) {
    QRegularExpression expression(pattern.arg(QLatin1String(whitespaceClassItems)),
                                  QRegularExpression::CaseInsensitiveOption);
    expression.optimize();
    return expression;
}

std::optional<QString> firstGroup(const QRegularExpression& expression, const QString& subject) {
    const QRegularExpressionMatch match = expression.match(subject);
    return match.hasMatch() ? std::optional(match.captured(1)) : std::nullopt;
}

const char* languageFallback(const QString& language) {
    for (const LanguageFallback& entry : languageFallbacks)
        if (language == QLatin1String(entry.language))
            return entry.charset;
    return nullptr;
}

// A meta tag that could be read byte by byte as ASCII was not written in UTF-16 or UTF-32, whatever it
// says; browsers read such a page as UTF-8. (A header may still name these sets.)
bool namesUtf16OrUtf32(const QString& name) {
    const Converter converter = openIcuConverter(name.toLatin1().constData());
    if (!converter)
        return false;
    const std::string_view canonical = icuName(converter.get());
    return canonical.starts_with("UTF-16") || canonical.starts_with("UTF-32");
}

bool tooManyReplacementCharacters(qsizetype replacementCharacters, qsizetype units) {
    return replacementCharacters > units / unitsPerReplacementCharacter;
}

bool tooManyReplacementCharacters(const QString& text) {
    return tooManyReplacementCharacters(text.count(QChar(QChar::ReplacementCharacter)), text.size());
}

// Most pages are UTF-8, and most of those are well-formed: their text is the same from Qt's UTF-8
// decoder as from ICU's strict one, at a fraction of the cost (and the same pass counts the U+FFFD).
// Nothing when the page needs the general path (ill-formed bytes, or a byte-order mark, which ICU keeps);
// else the text, or an empty answer for an empty or garbled page as decodePublisherHtml gives it.
std::optional<std::optional<QString>> decodeWellFormedUtf8(UConverter* declared, const QByteArray& bytes) {
    if (std::string_view(icuName(declared)) != "UTF-8" || bytes.startsWith("\xEF\xBB\xBF"))
        return std::nullopt;
    const Utf8Check check =
        checkUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!check.wellFormed)
        return std::nullopt;
    QString text = QString::fromUtf8(bytes);
    if (text.isEmpty() ||
        tooManyReplacementCharacters(static_cast<qsizetype>(check.replacementCharacters), text.size()))
        return std::optional<QString>();
    return std::optional<QString>(std::move(text));
}

} // namespace

std::optional<QString> decodeCharset(const QByteArray& bytes, const QString& charset, InvalidBytes invalid) {
    const Converter converter = openConverter(charset);
    if (!converter)
        return std::nullopt;
    return decode(converter.get(), bytes, invalid == InvalidBytes::fail ? Mode::strict : Mode::substitute);
}

QString declaredCharset(const QByteArray& bytes, const std::optional<QString>& contentType) {
    static const QRegularExpression headerCharset =
        compile(QStringLiteral("charset[%1]*=[%1]*[\"']?([^;\"'%1]+)"));
    static const QRegularExpression metaCharset =
        compile(QStringLiteral("<meta[^>]+charset[%1]*=[%1]*[\"']?([^%1\"'/>]+)"));
    if (const auto header = firstGroup(headerCharset, contentType.value_or(QString())))
        return header->toLower();
    const auto meta = firstGroup(metaCharset, QString::fromLatin1(bytes.left(metaWindowBytes)));
    if (!meta || namesUtf16OrUtf32(*meta))
        return QLatin1String(defaultCharset);
    return meta->toLower();
}

std::optional<QString> decodePublisherHtml(const QByteArray& bytes, const std::optional<QString>& contentType,
                                           const QString& language) {
    Converter declared = openConverter(declaredCharset(bytes, contentType));
    if (!declared)
        declared = openConverter(QLatin1String(defaultCharset));
    if (declared)
        if (auto utf8 = decodeWellFormedUtf8(declared.get(), bytes))
            return std::move(*utf8);
    const std::optional<QString> text = declared ? decode(declared.get(), bytes, Mode::strict) : std::nullopt;
    if (!text) {
        const char* fallback = languageFallback(language);
        const Converter converter = fallback ? openConverter(QLatin1String(fallback)) : nullptr;
        return converter ? decode(converter.get(), bytes, Mode::substitute) : std::nullopt;
    }
    if (text->isEmpty() || tooManyReplacementCharacters(*text))
        return std::nullopt;
    return text;
}

} // namespace halcyra
