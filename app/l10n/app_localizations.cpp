/*
 * Keeps the application's installed translators in step with one locale code. load() removes the
 * previous set, installs Qt's catalogues and then the app's own, and announces a changed code
 * last. Text lookups go through Qt's global translation by id and so depend on what is installed,
 * while copy() goes to the copy table with the stored code.
 */
#include "l10n/app_localizations.h"

#include "l10n/app_locale.h"
#include "l10n/copy_table.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace halcyra {

namespace {

// Qt ships its own catalogues under these language suffixes.
QString qtCatalogueSuffix(const QString& code) {
    if (code == u"zh-Hans")
        return QStringLiteral("zh_CN");
    if (code == u"zh-Hant")
        return QStringLiteral("zh_TW");
    return code;
}

} // namespace

AppLocalizations::AppLocalizations(QObject* parent) : QObject(parent) {}

AppLocalizations::~AppLocalizations() {
    unload();
}

QStringList AppLocalizations::textSets(const QString& code) {
    if (code == u"zh-Hans")
        return {QStringLiteral("zh")};
    // Base first matters because load() installs in this order and Qt asks the latest translator
    // first: "zh_Hant" answers before "zh".
    if (code == u"zh-Hant")
        return {QStringLiteral("zh"), QStringLiteral("zh_Hant")};
    return {code};
}

QString AppLocalizations::catalogueFile(const QString& textSet) {
    return QStringLiteral(":/i18n/app_localizations_%1.qm").arg(textSet);
}

void AppLocalizations::unload() {
    // The vector owns the translators while the application merely points to them, so they are
    // removed before clear() destroys them.
    for (const auto& translator : translators_)
        QCoreApplication::removeTranslator(translator.get());
    translators_.clear();
}

void AppLocalizations::load(const QString& code) {
    // If nothing could be installed for this code, the list is empty and a repeated call tries
    // again.
    if (code == localeCode_ && !translators_.empty())
        return;
    unload();
    auto install = [this](const QString& file) {
        auto translator = std::make_unique<QTranslator>();
        // A catalogue that is absent or fails to load is skipped, and its translator is freed on
        // return.
        if (translator->load(file) && QCoreApplication::installTranslator(translator.get()))
            translators_.push_back(std::move(translator));
    };
    // Qt's catalogues first: the later a translator is installed, the earlier it is asked.
    const QString qtDirectory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString& module : {QStringLiteral("qtbase"), QStringLiteral("qtdeclarative")})
        install(QStringLiteral("%1/%2_%3.qm").arg(qtDirectory, module, qtCatalogueSuffix(code)));
    for (const QString& textSet : textSets(code))
        install(catalogueFile(textSet));
    // Comes after the installs, so listeners already read the new texts.
    if (localeCode_ != code) {
        localeCode_ = code;
        emit localeCodeChanged();
    }
}

QString AppLocalizations::text(const QString& key) const {
    // Qt returns the id itself when no installed translator knows it, so an unknown key shows as
    // the key.
    return qtTrId(key.toUtf8().constData());
}

QString AppLocalizations::downloadPrompt(const QString& languageName) const {
    return qtTrId("downloadPrompt").arg(languageName);
}

QString AppLocalizations::eventReportsCount(int reportCount, int keyMomentCount) const {
    // Both values are filled in by one call, and QString::number() adds no grouping: 1200 stays
    // "1200".
    return qtTrId("eventReportsCount").arg(QString::number(reportCount), QString::number(keyMomentCount));
}

QString AppLocalizations::languageName(const QString& code) const {
    // The qualification is needed: an unqualified name would find this method and recurse.
    return halcyra::languageName(code);
}

QString AppLocalizations::copy(const QString& key) const {
    // Before the first load() the code is empty, and copyText() then falls back to English.
    return copyText(localeCode_, key);
}

} // namespace halcyra
