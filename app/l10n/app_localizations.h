#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

class QTranslator;

namespace halcyra {

// The main text catalogue: eight text sets compiled from the Qt Linguist files beside this header,
// addressed by key (the message id). load() installs the text set of an app locale code into the
// application, together with Qt's own texts of standard controls for that language; the Traditional
// Chinese set overrides the Simplified one and inherits every key it does not translate.
//
// C++ reads texts with text() or qtTrId(); QML with qsTrId() or this object's invokables. The root
// owns the one instance and re-translates the QML engine after every load.
class AppLocalizations : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the application root")
    Q_PROPERTY(QString localeCode READ localeCode NOTIFY localeCodeChanged)

  public:
    explicit AppLocalizations(QObject* parent = nullptr);
    ~AppLocalizations() override;

    // Replaces the installed texts by those of `code`, one of the eight app locale codes.
    void load(const QString& code);
    QString localeCode() const { return localeCode_; }

    // Text sets serving a code, base first: "zh-Hant" is served by "zh" and "zh_Hant".
    static QStringList textSets(const QString& code);
    // The text set's compiled catalogue, in the application's resources.
    static QString catalogueFile(const QString& textSet);

    Q_INVOKABLE QString text(const QString& key) const;
    // "Download the offline model for <language name>?" in the current language.
    Q_INVOKABLE QString downloadPrompt(const QString& languageName) const;
    // "<reports> reports · <moments> key moments" in the current language, plain decimal counts.
    Q_INVOKABLE QString eventReportsCount(int reportCount, int keyMomentCount) const;
    Q_INVOKABLE QString languageName(const QString& code) const;
    // The copy table's text of `key` for the current language.
    Q_INVOKABLE QString copy(const QString& key) const;

  signals:
    void localeCodeChanged();

  private:
    void unload();

    QString localeCode_;
    std::vector<std::unique_ptr<QTranslator>> translators_;
};

} // namespace halcyra
