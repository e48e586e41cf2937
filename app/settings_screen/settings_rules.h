#pragma once

// What the settings page offers and how it learns which translation models are there, apart from
// the screen so that each rule is tested on its own.

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace halcyra {

// One choice of a single-choice list: the value handed to the root's setter and the text key of its
// label; an empty key labels the choice with the language name of its value.
struct SettingsChoice {
    QString value;
    QString textKey;

    bool operator==(const SettingsChoice&) const = default;
};

// One single-choice list: its name (also the text key of its heading) and its choices in order.
struct SettingsSection {
    QString name;
    QList<SettingsChoice> choices;
};

// The four lists in the page's order: "contentRegion", "contentLanguage", "language", "appearance".
const QList<SettingsSection>& settingsSections();

// The eight app locale codes' translation models from English: "en" is available without asking;
// every other code is asked in order, and a question that fails counts as not available without
// stopping the others.
QCoro::Task<QHash<QString, bool>>
modelAvailability(std::function<QCoro::Task<bool>(QString)> hasPairFromEnglish);

} // namespace halcyra
