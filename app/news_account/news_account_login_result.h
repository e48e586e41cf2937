#pragma once

#include "news_account/news_account_profile.h"

#include <QString>

#include <optional>

namespace halcyra {

// The outcome of the first sign-in step: either signed in (a profile) or a second factor is needed
// (a challenge id). Exactly one of the two is set.
class NewsAccountLoginResult {
  public:
    static NewsAccountLoginResult signedIn(NewsAccountProfile profile) {
        return NewsAccountLoginResult(std::move(profile), {});
    }
    static NewsAccountLoginResult challenge(QString challengeId) {
        return NewsAccountLoginResult({}, std::move(challengeId));
    }

    const std::optional<NewsAccountProfile>& profile() const { return profile_; }
    // Empty unless a second factor is required.
    QString challengeId() const { return challengeId_; }
    bool needsSecondFactor() const { return !profile_.has_value(); }

  private:
    NewsAccountLoginResult(std::optional<NewsAccountProfile> profile, QString challengeId)
        : profile_(std::move(profile)), challengeId_(std::move(challengeId)) {}

    std::optional<NewsAccountProfile> profile_;
    QString challengeId_;
};

} // namespace halcyra
