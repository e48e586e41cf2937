/*
 * Runs the text through one of two ICU transliterators that live as long as the process. A failed
 * build is kept as null and not tried again, so that direction returns its input from then on.
 */
#include "runner/chinese_script_conversion.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

namespace halcyra {

namespace {

std::unique_ptr<icu::Transliterator> build(const char* id) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> built(
        icu::Transliterator::createInstance(icu::UnicodeString(id, -1, US_INV), UTRANS_FORWARD, status));
    return U_SUCCESS(status) ? std::move(built) : nullptr;
}

// Building a transliterator loads its rules, so each direction is built once, when first needed.
// Used on the main thread only.
const icu::Transliterator* transliterator(bool toTraditional) {
    if (toTraditional) {
        static const std::unique_ptr<icu::Transliterator> hansToHant = build("Hans-Hant");
        return hansToHant.get();
    }
    static const std::unique_ptr<icu::Transliterator> hantToHans = build("Hant-Hans");
    return hantToHans.get();
}

} // namespace

QString convertChineseScript(const QString& text, const QString& target) {
    const icu::Transliterator* transform = transliterator(target == QLatin1String("zh-Hant"));
    if (!transform)
        return text;
    // ICU gets its own copy to change in place, with the length in UTF-16 units, so `text` stays
    // intact for the fallback below.
    icu::UnicodeString converted(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    transform->transliterate(converted);
    if (converted.isBogus() || converted.isEmpty())
        return text;
    // The length is passed because ICU's buffer need not end in a null character.
    return QString(reinterpret_cast<const QChar*>(converted.getBuffer()), converted.length());
}

} // namespace halcyra
