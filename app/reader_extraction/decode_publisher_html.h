#pragma once

// Turns the bytes of a publisher page into text: the character set comes from the content-type header,
// else from a meta tag near the top of the page, else UTF-8. A page that does not decode strictly in that
// set gets one second chance in the set usual for the article's language (Chinese, Japanese, Korean).
// Returns nothing for an undecodable, empty or visibly garbled page. Never throws.

#include <QByteArray>
#include <QString>

#include <optional>

namespace halcyra {

// `contentType`: the raw content-type header value (nothing when absent); `language`: the article's
// language code.
std::optional<QString> decodePublisherHtml(const QByteArray& bytes, const std::optional<QString>& contentType,
                                           const QString& language);

// How a byte sequence that is invalid or unmapped in a character set is read.
enum class InvalidBytes { fail, replace };

// `bytes` in the character set named `charset`: any name or alias ICU knows, labels that mean a larger set
// on the web opening that set, as for pages ("iso-8859-1" reads windows-1252). Nothing when ICU knows no
// such set; with InvalidBytes::fail, nothing as well at the first invalid or unmapped sequence, while with
// InvalidBytes::replace each such sequence becomes U+FFFD.
std::optional<QString> decodeCharset(const QByteArray& bytes, const QString& charset, InvalidBytes invalid);

// The character set name the page declares (header first, then meta tag), lower-cased; "utf-8" when it
// declares none.
QString declaredCharset(const QByteArray& bytes, const std::optional<QString>& contentType);

} // namespace halcyra
