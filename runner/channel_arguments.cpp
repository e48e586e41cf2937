/*
 * Turns a decoded channel call into something its handler can act on without checking types again.
 * Arguments are looked up by key in the call's map and must hold the expected type, while the
 * content of a text is not checked, so an empty one passes. A missing or mistyped argument becomes
 * a kind of its own instead of an exception.
 */
#include "runner/channel_arguments.h"

#include <optional>

namespace halcyra {

namespace {

// The result points into `call`, so it is valid only as long as the call is.
const EncodableValue* argument(const MethodCall& call, const char* key) {
    const auto* map = std::get_if<EncodableMap>(&call.argument);
    if (!map)
        return nullptr;
    const auto found = map->find(QString::fromLatin1(key));
    return found == map->end() ? nullptr : &found->second;
}

const QString* textArgument(const MethodCall& call, const char* key) {
    const EncodableValue* value = argument(call, key);
    return value ? std::get_if<QString>(value) : nullptr;
}

// One entry that is not text rejects the whole list, so no chunk is silently dropped. An empty
// list is valid and distinct from nothing: "translate" with it still reads as Kind::translate.
std::optional<QStringList> textListArgument(const MethodCall& call, const char* key) {
    const EncodableValue* value = argument(call, key);
    const auto* list = value ? std::get_if<EncodableList>(value) : nullptr;
    if (!list)
        return std::nullopt;
    QStringList texts;
    for (const EncodableValue& entry : *list) {
        const auto* text = std::get_if<QString>(&entry);
        if (!text)
            return std::nullopt;
        texts.append(*text);
    }
    return texts;
}

} // namespace

TranslationCall readTranslationCall(const MethodCall& call) {
    using Kind = TranslationCall::Kind;
    TranslationCall read;
    const QString* target = textArgument(call, "target");
    // Handled before the pair check because a conversion carries no "source".
    if (call.method == QLatin1String("convertChinese")) {
        const QString* text = textArgument(call, "text");
        if (!text || !target) {
            read.kind = Kind::invalidConversion;
            return read;
        }
        read.kind = Kind::convertChinese;
        read.text = *text;
        read.target = *target;
        return read;
    }
    const QString* source = textArgument(call, "source");
    // Checked before the method name, so an unknown method without a pair reads as missingPair,
    // not notImplemented.
    if (!source || !target) {
        read.kind = Kind::missingPair;
        return read;
    }
    read.source = *source;
    read.target = *target;
    if (call.method == QLatin1String("hasPair")) {
        read.kind = Kind::hasPair;
    } else if (call.method == QLatin1String("prepare")) {
        read.kind = Kind::prepare;
    } else if (call.method == QLatin1String("translate")) {
        std::optional<QStringList> chunks = textListArgument(call, "chunks");
        read.kind = chunks ? Kind::translate : Kind::invalidTranslation;
        if (chunks)
            read.chunks = std::move(*chunks);
    } else {
        read.kind = Kind::notImplemented;
    }
    return read;
}

// The title is the call's whole argument, not an entry of a map; an argument of another type gives
// null too.
const QString* windowTitleArgument(const MethodCall& call) {
    return call.method == QLatin1String("setTitle") ? std::get_if<QString>(&call.argument) : nullptr;
}

} // namespace halcyra
