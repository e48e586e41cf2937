#pragma once

#include <QDateTime>
#include <QString>

namespace halcyra {

class LocalNewsStore;

// Daily counters of five actions, kept only in the local database; nothing is uploaded.
// Failures are the store's exceptions (an unknown counter name is std::invalid_argument).
class AnonymousNewsAnalytics {
  public:
    explicit AnonymousNewsAnalytics(LocalNewsStore& store) : store_(store) {}

    // "mainland_cn" until the first region has been applied, "global" from then on.
    QString regionGroup() const { return regionGroup_; }
    void setRegionGroup(const QString& group) { regionGroup_ = group; }

    // Records one occurrence of `name` for the local day of `when` (now by default).
    void count(const QString& name, const QDateTime& when = QDateTime::currentDateTime());

    // The local calendar date of `time` as YYYY-MM-DD, the year padded to four digits.
    static QString day(const QDateTime& time);

    // Nothing is uploaded in this build: completes with false at once.
    bool flush(const QString& language) const;

  private:
    LocalNewsStore& store_;
    QString regionGroup_ = QStringLiteral("mainland_cn");
};

} // namespace halcyra
