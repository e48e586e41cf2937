#include "news_account/news_account_profile.h"

namespace halcyra {

NewsAccountProfile NewsAccountProfile::fromServer(const QString& username, const QString& email) {
    return {username, maskEmail(email)};
}

QString NewsAccountProfile::maskEmail(const QString& email) {
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    if (at <= 0 || at == email.size() - 1)
        return {};
    // A character outside the Basic Multilingual Plane is two code units: keep both halves.
    const qsizetype first = email.at(0).isHighSurrogate() && at > 1 ? 2 : 1;
    return email.left(first) + QStringLiteral("***") + email.mid(at);
}

} // namespace halcyra
