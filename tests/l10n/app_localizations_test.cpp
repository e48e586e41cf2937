/*
 * Checks the words the app shows in each of its languages, which come from two sources: a
 * translation catalogue read through AppLocalizations, and a copy table that can also be read
 * directly by code and key. A call of load() picks the language, and lookups on that object answer
 * in it until the next load. Loading also reaches beyond the object, since QML's qsTrId and Qt's
 * own translated texts follow it. The two sources treat gaps differently: Traditional Chinese
 * falls back to Simplified in the catalogue, but to English in the copy table.
 */
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "l10n/copy_table.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace halcyra;

namespace {

// Every key of the main catalogue.
const QStringList mainKeys =
    QStringLiteral(
        "appName settings search searchHint filter categories today saved readLater emptySaved emptyNews "
        "dataError "
        "checkNetwork offlineNotice retry published about headline latest world local business technology "
        "science "
        "society culture entertainment sports health appearance systemTheme light dark language followDevice "
        "contentLanguage followAppLanguage allLanguages contentRegion regionGlobal regionChina regionUs "
        "regionJapan "
        "regionKorea regionEurope regionSoutheastAsia personalizedNews personalizedNewsDescription "
        "clearRecommendationData clearRecommendationDescription privacyNote translationModels downloaded "
        "notDownloaded "
        "downloadModel downloadRequired downloadPrompt translateStory showTranslation showOriginal "
        "translationCredit "
        "translationDisclaimer originalStory saveStory removeSaved focusReading readerUnavailable "
        "whyRecommended "
        "reasonCategory reasonSource reasonRecent reasonPublic notInterested blockSource eventTimeline "
        "eventOngoing "
        "eventReportsCount eventWhatHappened eventFullTimeline eventFromStart eventSourceHeadline "
        "eventOfficial "
        "eventConfirmed eventAnalysis eventUnconfirmed eventFirstReport eventFirstLatest eventResponse "
        "eventLatestStatus eventMediaReport eventDevelopment settingsUnreadable storyRead loadingNews "
        "eventNoMoments")
        .split(u' ');

// The keys expected in the copy table. Each piece of the literal ends with a space, because the
// pieces are joined before the split: without it, the last key of one line and the first of the
// next would become one unknown key.
const QStringList copyKeys =
    QStringLiteral(
        "title login register user password code mfaRequired mfaConfirm mfaBack mfaRecovery forgotPassword "
        "forgotAccount codeError loginError manage logout sync syncPending events followEvent unfollowEvent "
        "noFollowedEvents eventUnavailable preferences privacy webUnavailable localFirst accountUnavailable "
        "sessionNotRemoved")
        .split(u' ');

// Compared character for character in every language, so the catalogues must all carry this
// English wording untranslated.
const QString disclaimer = QStringLiteral(
    "THIS SERVICE MAY CONTAIN TRANSLATIONS POWERED BY GOOGLE. GOOGLE DISCLAIMS ALL WARRANTIES RELATED TO THE "
    "TRANSLATIONS, EXPRESS OR IMPLIED, INCLUDING ANY WARRANTIES OF ACCURACY, RELIABILITY, AND ANY IMPLIED "
    "WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.");

} // namespace

// Each text set answers every key with a text of its own (a missing id would come back as the id), keeps
// both arguments of the formatted keys, and the texts the catalogue fixes.
TEST(AppLocalizations, EveryKeyInEveryTextSet) {
    AppLocalizations texts;
    for (const QString& code : appLocaleCodes()) {
        texts.load(code);
        // Stops the test if another language was loaded instead, since all later checks would then
        // be about the wrong texts.
        ASSERT_EQ(texts.localeCode(), code);
        for (const QString& key : mainKeys) {
            const QString text = texts.text(key);
            EXPECT_FALSE(text.isEmpty()) << qPrintable(code) << " " << qPrintable(key);
            EXPECT_NE(text, key) << qPrintable(code) << " " << qPrintable(key);
        }
        // text() returns the pattern with its markers still in place. A translation that lost one
        // would silently drop the argument at run time.
        EXPECT_TRUE(texts.text(QStringLiteral("downloadPrompt")).contains(u"%1")) << qPrintable(code);
        EXPECT_TRUE(texts.text(QStringLiteral("eventReportsCount")).contains(u"%1")) << qPrintable(code);
        EXPECT_TRUE(texts.text(QStringLiteral("eventReportsCount")).contains(u"%2")) << qPrintable(code);
        EXPECT_TRUE(texts.text(QStringLiteral("settingsUnreadable")).contains(u"%1")) << qPrintable(code);
        EXPECT_TRUE(texts.text(QStringLiteral("settingsUnreadable")).contains(u"%2")) << qPrintable(code);
        // The name must come through with its angle brackets unchanged, and no percent sign may be
        // left, which would mean a marker was not filled.
        const QString prompt = texts.downloadPrompt(QStringLiteral("<name>"));
        EXPECT_TRUE(prompt.contains(u"<name>") && !prompt.contains(u'%')) << qPrintable(code);
        EXPECT_EQ(texts.text(QStringLiteral("translationDisclaimer")), disclaimer) << qPrintable(code);
    }
}

// Compares finished sentences, so that word order, spacing and punctuation around the arguments
// are checked for each language.
TEST(AppLocalizations, FormattedKeysPlaceTheirArguments) {
    struct Case {
        const char* code;
        QString prompt;
        QString counts;
        QString headline;
        QString followDevice;
    };
    // The language name is 日本語 in every row: languageName gives a language in its own script,
    // whichever language is loaded.
    const Case cases[] = {
        {"en", u"Download the offline model for 日本語?"_qs, u"12 reports · 5 key moments"_qs,
         u"Headlines"_qs, u"Follow device language"_qs},
        {"de", u"Offline-Modell für 日本語 herunterladen?"_qs, u"12 Berichte · 5 wichtige Schritte"_qs,
         u"Schlagzeilen"_qs, u"Gerätesprache verwenden"_qs},
        {"fr", u"Télécharger le modèle hors ligne pour 日本語 ?"_qs, u"12 articles · 5 moments clés"_qs,
         u"À la une"_qs, u"Suivre la langue de l’appareil"_qs},
        {"ja", u"日本語のオフライン翻訳モデルをダウンロードしますか？"_qs, u"報道12件 · 重要な節目5件"_qs,
         u"トップニュース"_qs, u"端末の言語に合わせる"_qs},
        {"ko", u"日本語 오프라인 번역 모델을 다운로드할까요?"_qs, u"보도 12건 · 주요 순간 5개"_qs,
         u"주요 뉴스"_qs, u"기기 언어 사용"_qs},
        {"th", u"ดาวน์โหลดโมเดลแปลภาษา 日本語 แบบออฟไลน์หรือไม่"_qs, u"ข่าว 12 เรื่อง · จุดสำคัญ 5 จุด"_qs,
         u"ข่าวเด่น"_qs, u"ใช้ภาษาของอุปกรณ์"_qs},
        {"zh-Hans", u"下载日本語离线翻译模型？"_qs, u"12条报道 · 5个关键节点"_qs, u"头条"_qs,
         u"跟随设备语言"_qs},
        {"zh-Hant", u"下載日本語離線翻譯模型？"_qs, u"12則報導 · 5個關鍵節點"_qs, u"頭條"_qs,
         u"跟隨裝置語言"_qs},
    };
    AppLocalizations texts;
    for (const Case& c : cases) {
        texts.load(QString::fromLatin1(c.code));
        EXPECT_EQ(texts.downloadPrompt(texts.languageName(QStringLiteral("ja"))), c.prompt) << c.code;
        // The two numbers differ so that swapped arguments would show: 12 is the reports, 5 the
        // key moments.
        EXPECT_EQ(texts.eventReportsCount(12, 5), c.counts) << c.code;
        EXPECT_EQ(texts.text(QStringLiteral("headline")), c.headline) << c.code;
        EXPECT_EQ(texts.text(QStringLiteral("followDevice")), c.followDevice) << c.code;
    }
    texts.load(QStringLiteral("en"));
    // Large numbers are placed as plain digits: 12345, not 12,345.
    EXPECT_EQ(texts.eventReportsCount(12345, 1000), u"12345 reports · 1000 key moments"_qs);
}

TEST(AppLocalizations, ProductNameInEachScript) {
    AppLocalizations texts;
    // Korean and Thai also keep the name in Latin letters; only Japanese and the two Chinese sets
    // write it in their own script.
    for (const char* code : {"de", "en", "fr", "ko", "th"}) {
        texts.load(QString::fromLatin1(code));
        EXPECT_EQ(texts.text(QStringLiteral("appName")), u"HALCYRA NEWS"_qs) << code;
    }
    texts.load(QStringLiteral("ja"));
    EXPECT_EQ(texts.text(QStringLiteral("appName")), u"ハルシラニュース"_qs);
    texts.load(QStringLiteral("zh-Hans"));
    EXPECT_EQ(texts.text(QStringLiteral("appName")), u"海西拉新闻"_qs);
    texts.load(QStringLiteral("zh-Hant"));
    EXPECT_EQ(texts.text(QStringLiteral("appName")), u"海西拉新聞"_qs);
}

// Traditional Chinese overrides what it translates and shows the Simplified Chinese text for the rest.
TEST(AppLocalizations, TraditionalChineseInheritsWhatItDoesNotTranslate) {
    // A translator with the Traditional catalogue alone, never installed in the application. It
    // shows which keys that catalogue itself translates, which the loaded texts cannot tell
    // because they already include the fallback.
    QTranslator own;
    ASSERT_TRUE(own.load(AppLocalizations::catalogueFile(QStringLiteral("zh_Hant"))));
    AppLocalizations texts;
    texts.load(QStringLiteral("zh-Hans"));
    // Copied out before the next load, since `texts` holds one language at a time.
    QHash<QString, QString> simplified;
    for (const QString& key : mainKeys)
        simplified.insert(key, texts.text(key));
    texts.load(QStringLiteral("zh-Hant"));
    int inherited = 0;
    for (const QString& key : mainKeys) {
        // The catalogue is looked up by id, so there is no context and the key stands in for the
        // source text. The result is empty for a key this catalogue lacks.
        const QString translated = own.translate(nullptr, key.toUtf8().constData());
        if (translated.isEmpty()) {
            ++inherited;
            EXPECT_EQ(texts.text(key), simplified.value(key)) << qPrintable(key);
        } else {
            EXPECT_EQ(texts.text(key), translated) << qPrintable(key);
        }
    }
    // Makes sure the fallback was really tested. If every key had its own Traditional text, the
    // loop would pass without once comparing with Simplified.
    EXPECT_GT(inherited, 0);
    EXPECT_EQ(texts.text(QStringLiteral("dark")), u"深色"_qs);
    EXPECT_EQ(texts.text(QStringLiteral("search")), u"搜尋"_qs);
}

TEST(AppLocalizations, TextSetsOfACode) {
    // The general set comes before the one that overrides it. Codes are written with a hyphen, the
    // names of the sets with an underscore.
    EXPECT_EQ(AppLocalizations::textSets(QStringLiteral("zh-Hant")), (QStringList{"zh", "zh_Hant"}));
    EXPECT_EQ(AppLocalizations::textSets(QStringLiteral("zh-Hans")), QStringList{"zh"});
    EXPECT_EQ(AppLocalizations::textSets(QStringLiteral("th")), QStringList{"th"});
}

// The copy table: its own dictionary per code, English for a missing key or an unknown code.
TEST(CopyTable, LookupFallsBackToEnglish) {
    // The keys without an entry in the Traditional dictionary. When one gets translated it must
    // leave this list, or the check of copyTableHas fails.
    const QStringList missingInTraditional{"mfaRequired",    "mfaConfirm",    "mfaBack",  "mfaRecovery",
                                           "forgotPassword", "forgotAccount", "codeError"};
    for (const QString& code : appLocaleCodes()) {
        for (const QString& key : copyKeys) {
            const bool missing = code == u"zh-Hant" && missingInTraditional.contains(key);
            // copyTableHas reports only the dictionary's own entry, while copyText also falls
            // back. That is how a missing key can still have a text.
            EXPECT_EQ(copyTableHas(code, key), !missing) << qPrintable(code) << " " << qPrintable(key);
            const QString text = copyText(code, key);
            EXPECT_FALSE(text.isEmpty()) << qPrintable(code) << " " << qPrintable(key);
            if (missing || code == u"en") {
                EXPECT_EQ(text, copyText(QStringLiteral("en"), key))
                    << qPrintable(code) << " " << qPrintable(key);
            } else {
                // A text equal to the English one counts as untranslated. A translation that
                // rightly reads the same as English would need an exception here.
                EXPECT_NE(text, copyText(QStringLiteral("en"), key))
                    << qPrintable(code) << " " << qPrintable(key);
            }
        }
    }
    EXPECT_EQ(copyText(QStringLiteral("zh-Hant"), QStringLiteral("codeError")),
              u"The code is incorrect. Use the current code shown in HALCYRA Token."_qs);
    EXPECT_EQ(copyText(QStringLiteral("zh-Hant"), QStringLiteral("title")), u"個人中心"_qs);
    // A code without a dictionary gives the English text.
    EXPECT_EQ(copyText(QStringLiteral("es"), QStringLiteral("logout")), u"Sign out"_qs);
    EXPECT_EQ(copyText(QStringLiteral("en"), QStringLiteral("mfaRecovery")), u"Can’t use HALCYRA Token?"_qs);
    // When English lacks the key as well, the result is an empty string and not the key.
    EXPECT_EQ(copyText(QStringLiteral("en"), QStringLiteral("noSuchKey")), QString());
    AppLocalizations texts;
    texts.load(QStringLiteral("ko"));
    // copy() takes no code: it uses the language loaded last.
    EXPECT_EQ(texts.copy(QStringLiteral("logout")), u"로그아웃"_qs);
}

// QML reads the same catalogue with qsTrId, refreshed when the engine is re-translated.
TEST(AppLocalizations, ReachableFromQml) {
    // Declared before the engine and therefore destroyed after it. The context property only
    // points to this object and does not own it.
    AppLocalizations texts;
    texts.load(QStringLiteral("en"));
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("texts"), &texts);
    QQmlComponent component(&engine);
    // Covers both ways to a text from QML: qsTrId through the installed translators, and a call on
    // the object set as a context property. The URL gives the inline source a name and is not
    // read.
    component.setData("import QtQml\n"
                      "QtObject {\n"
                      "  property string plain: qsTrId('settings')\n"
                      "  property string prompt: texts.downloadPrompt(texts.languageName('fr'))\n"
                      "}",
                      QUrl(QStringLiteral("qrc:/l10n_test.qml")));
    ASSERT_TRUE(component.isReady()) << qPrintable(component.errorString());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object);
    EXPECT_EQ(object->property("plain").toString(), u"Settings"_qs);
    // French appears as Français inside an English sentence, because language names do not depend
    // on the loaded language.
    EXPECT_EQ(object->property("prompt").toString(), u"Download the offline model for Français?"_qs);
    // The order matters: retranslate() evaluates the qsTrId bindings again, so the new language
    // must be loaded by then or they would read the old texts once more.
    texts.load(QStringLiteral("de"));
    engine.retranslate();
    EXPECT_EQ(object->property("plain").toString(), u"Einstellungen"_qs);
}

// Qt's own texts of standard controls follow the same language, where Qt ships them.
TEST(AppLocalizations, QtsOwnTextsFollowTheLanguage) {
    AppLocalizations texts;
    // English comes right after Chinese, so a Chinese translator left behind by the previous load
    // could show up as 取消 in place of "Cancel".
    const std::pair<const char*, QString> cases[] = {
        {"de", u"Abbrechen"_qs}, {"fr", u"Annuler"_qs},   {"ja", u"キャンセル"_qs},
        {"zh-Hant", u"取消"_qs}, {"zh-Hans", u"取消"_qs}, {"en", u"Cancel"_qs},
    };
    for (const auto& [code, cancel] : cases) {
        texts.load(QString::fromLatin1(code));
        // Looks up the button text in Qt's own context. Without a translation the call returns the
        // source text, "Cancel".
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel) << code;
    }
    texts.load(QStringLiteral("th")); // Qt ships no Thai texts: its English ones show
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Cancel"_qs);
}
