#pragma once

// The arguments of the calls on the window and translation channels, checked before anything is done
// with them. The checks depend on the call alone (bytes from App, decoded by the codec); whether a
// window and an engine are there to serve it is each channel's business.

#include "embedding/method_call.h"

#include <QString>
#include <QStringList>

namespace halcyra {

// A call on the translation channel (translation_channel.h).
struct TranslationCall {
    enum class Kind {
        convertChinese,     // `text` into the script of `target`
        invalidConversion,  // "convertChinese" without a text "text" and "target"
        missingPair,        // any other call without a text "source" and "target"
        hasPair,            // `source`, `target`
        prepare,            // `source`, `target`
        translate,          // `source`, `target`, `chunks`
        invalidTranslation, // "translate" without a list of texts "chunks"
        notImplemented,     // any other method (with a pair)
    };

    Kind kind = Kind::notImplemented;
    QString text;
    QString source;
    QString target;
    QStringList chunks;
};

TranslationCall readTranslationCall(const MethodCall& call);

// The new title a "setTitle" call on the window channel carries, or null for any other call.
const QString* windowTitleArgument(const MethodCall& call);

} // namespace halcyra
