<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name></name>
    <message id="appName">
        <source>HALCYRA NEWS</source>
        <translation>HALCYRA NEWS</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message id="searchHint">
        <source>Search recent news</source>
        <translation>Aktuelle Nachrichten durchsuchen</translation>
    </message>
    <message id="filter">
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message id="categories">
        <source>Categories</source>
        <translation>Rubriken</translation>
    </message>
    <message id="today">
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message id="saved">
        <source>Saved</source>
        <translation>Gespeichert</translation>
    </message>
    <message id="readLater">
        <source>Read later</source>
        <translation>Später lesen</translation>
    </message>
    <message id="emptySaved">
        <source>Saved stories stay on this device.</source>
        <translation>Gespeicherte Artikel bleiben auf diesem Gerät.</translation>
    </message>
    <message id="emptyNews">
        <source>No recent news is available yet.</source>
        <translation>Noch sind keine aktuellen Nachrichten verfügbar.</translation>
    </message>
    <message id="dataError">
        <source>News is temporarily unavailable</source>
        <translation>Nachrichten sind vorübergehend nicht verfügbar</translation>
    </message>
    <message id="checkNetwork">
        <source>Check your connection and try again.</source>
        <translation>Prüfen Sie Ihre Verbindung und versuchen Sie es erneut.</translation>
    </message>
    <message id="offlineNotice">
        <source>Showing the latest saved news index.</source>
        <translation>Angezeigt wird der zuletzt gespeicherte Nachrichtenstand.</translation>
    </message>
    <message id="retry">
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message id="published">
        <source>Published</source>
        <translation>Veröffentlicht</translation>
    </message>
    <message id="about">
        <source>About</source>
        <translation>Über die App</translation>
    </message>
    <message id="headline">
        <source>Headlines</source>
        <translation>Schlagzeilen</translation>
    </message>
    <message id="latest">
        <source>Latest</source>
        <translation>Neueste</translation>
    </message>
    <message id="world">
        <source>World</source>
        <translation>Welt</translation>
    </message>
    <message id="local">
        <source>Local / Region</source>
        <translation>Lokales / Region</translation>
    </message>
    <message id="business">
        <source>Business</source>
        <translation>Wirtschaft</translation>
    </message>
    <message id="technology">
        <source>Technology</source>
        <translation>Technik</translation>
    </message>
    <message id="science">
        <source>Science</source>
        <translation>Wissenschaft</translation>
    </message>
    <message id="society">
        <source>Society</source>
        <translation>Gesellschaft</translation>
    </message>
    <message id="culture">
        <source>Culture</source>
        <translation>Kultur</translation>
    </message>
    <message id="entertainment">
        <source>Entertainment</source>
        <translation>Unterhaltung</translation>
    </message>
    <message id="sports">
        <source>Sports</source>
        <translation>Sport</translation>
    </message>
    <message id="health">
        <source>Health</source>
        <translation>Gesundheit</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message id="systemTheme">
        <source>Follow system</source>
        <translation>Systemeinstellung verwenden</translation>
    </message>
    <message id="light">
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message id="dark">
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message id="followDevice">
        <source>Follow device language</source>
        <translation>Gerätesprache verwenden</translation>
    </message>
    <message id="contentLanguage">
        <source>Content language</source>
        <translation>Sprache der Inhalte</translation>
    </message>
    <message id="followAppLanguage">
        <source>Follow app language</source>
        <translation>App-Sprache verwenden</translation>
    </message>
    <message id="allLanguages">
        <source>All languages</source>
        <translation>Alle Sprachen</translation>
    </message>
    <message id="contentRegion">
        <source>Content region</source>
        <translation>Region der Inhalte</translation>
    </message>
    <message id="regionGlobal">
        <source>Global</source>
        <translation>Weltweit</translation>
    </message>
    <message id="regionChina">
        <source>China</source>
        <translation>China</translation>
    </message>
    <message id="regionUs">
        <source>United States</source>
        <translation>USA</translation>
    </message>
    <message id="regionJapan">
        <source>Japan</source>
        <translation>Japan</translation>
    </message>
    <message id="regionKorea">
        <source>Korea</source>
        <translation>Korea</translation>
    </message>
    <message id="regionEurope">
        <source>Europe</source>
        <translation>Europa</translation>
    </message>
    <message id="regionSoutheastAsia">
        <source>Southeast Asia</source>
        <translation>Südostasien</translation>
    </message>
    <message id="personalizedNews">
        <source>Personalized news</source>
        <translation>Personalisierte Nachrichten</translation>
    </message>
    <message id="personalizedNewsDescription">
        <source>Adjust news order using reading, bookmarks, and interests on this device. Related data is never uploaded to HALCYRA servers.</source>
        <translation>Ordnet die Nachrichten nach Ihrem Leseverhalten, Ihren gespeicherten Artikeln und Ihren Interessen auf diesem Gerät. Diese Daten werden nie auf HALCYRA-Server hochgeladen.</translation>
    </message>
    <message id="clearRecommendationData">
        <source>Clear recommendation data</source>
        <translation>Empfehlungsdaten löschen</translation>
    </message>
    <message id="clearRecommendationDescription">
        <source>Deletes local interests and feedback. Bookmarks and ordinary reading history remain.</source>
        <translation>Löscht die auf dem Gerät gespeicherten Interessen und Rückmeldungen. Gespeicherte Artikel und der normale Leseverlauf bleiben erhalten.</translation>
    </message>
    <message id="privacyNote">
        <source>No sign-in or ads required. Reading history stays on this device. Optional account sync and anonymous aggregate statistics never include the articles you read or search terms.</source>
        <translation>Keine Anmeldung, keine Werbung. Ihr Leseverlauf bleibt auf diesem Gerät. Die optionale Kontosynchronisierung und anonyme Gesamtstatistiken enthalten weder die Artikel, die Sie lesen, noch Ihre Suchbegriffe.</translation>
    </message>
    <message id="translationModels">
        <source>Translation models</source>
        <translation>Übersetzungsmodelle</translation>
    </message>
    <message id="downloaded">
        <source>Downloaded</source>
        <translation>Heruntergeladen</translation>
    </message>
    <message id="notDownloaded">
        <source>Not downloaded</source>
        <translation>Nicht heruntergeladen</translation>
    </message>
    <message id="downloadModel">
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message id="downloadRequired">
        <source>An offline translation model is required.</source>
        <translation>Dafür wird ein Offline-Übersetzungsmodell benötigt.</translation>
    </message>
    <message id="downloadPrompt">
        <source>Download the offline model for %1?</source>
        <translation>Offline-Modell für %1 herunterladen?</translation>
    </message>
    <message id="translateStory">
        <source>Translate this story</source>
        <translation>Artikel übersetzen</translation>
    </message>
    <message id="showTranslation">
        <source>Translation</source>
        <translation>Übersetzung</translation>
    </message>
    <message id="showOriginal">
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message id="translationCredit">
        <source>Powered by Google Translate</source>
        <translation>Übersetzt mit Google Übersetzer</translation>
    </message>
    <message id="translationDisclaimer">
        <source>THIS SERVICE MAY CONTAIN TRANSLATIONS POWERED BY GOOGLE. GOOGLE DISCLAIMS ALL WARRANTIES RELATED TO THE TRANSLATIONS, EXPRESS OR IMPLIED, INCLUDING ANY WARRANTIES OF ACCURACY, RELIABILITY, AND ANY IMPLIED WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.</source>
        <translation>THIS SERVICE MAY CONTAIN TRANSLATIONS POWERED BY GOOGLE. GOOGLE DISCLAIMS ALL WARRANTIES RELATED TO THE TRANSLATIONS, EXPRESS OR IMPLIED, INCLUDING ANY WARRANTIES OF ACCURACY, RELIABILITY, AND ANY IMPLIED WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.</translation>
    </message>
    <message id="originalStory">
        <source>View original page</source>
        <translation>Originalseite öffnen</translation>
    </message>
    <message id="saveStory">
        <source>Save story</source>
        <translation>Artikel speichern</translation>
    </message>
    <message id="removeSaved">
        <source>Remove saved story</source>
        <translation>Gespeicherten Artikel entfernen</translation>
    </message>
    <message id="focusReading">
        <source>Focus reading</source>
        <translation>Fokusmodus</translation>
    </message>
    <message id="readerUnavailable">
        <source>Reader mode could not be generated. Retry or view the original article.</source>
        <translation>Die Leseansicht konnte nicht erstellt werden. Versuchen Sie es erneut oder öffnen Sie den Originalartikel.</translation>
    </message>
    <message id="whyRecommended">
        <source>Why this story</source>
        <translation>Warum dieser Artikel</translation>
    </message>
    <message id="reasonCategory">
        <source>You often read this category</source>
        <translation>Sie lesen diese Rubrik häufig</translation>
    </message>
    <message id="reasonSource">
        <source>You have saved stories from this source</source>
        <translation>Sie haben Artikel dieser Quelle gespeichert</translation>
    </message>
    <message id="reasonRecent">
        <source>Recent news</source>
        <translation>Aktuelle Nachricht</translation>
    </message>
    <message id="reasonPublic">
        <source>Important public news</source>
        <translation>Wichtige Nachricht von öffentlichem Interesse</translation>
    </message>
    <message id="notInterested">
        <source>Not interested</source>
        <translation>Kein Interesse</translation>
    </message>
    <message id="blockSource">
        <source>Block this source</source>
        <translation>Diese Quelle blockieren</translation>
    </message>
    <message id="eventTimeline">
        <source>Event timeline</source>
        <translation>Chronik</translation>
    </message>
    <message id="eventOngoing">
        <source>Event ongoing</source>
        <translation>Laufendes Ereignis</translation>
    </message>
    <message id="eventReportsCount">
        <source>%1 reports · %2 key moments</source>
        <translation>%1 Berichte · %2 wichtige Schritte</translation>
    </message>
    <message id="eventWhatHappened">
        <source>What happened</source>
        <translation>Was bisher geschah</translation>
    </message>
    <message id="eventFullTimeline">
        <source>Full timeline</source>
        <translation>Vollständige Chronik</translation>
    </message>
    <message id="eventFromStart">
        <source>From the beginning</source>
        <translation>Von Anfang an</translation>
    </message>
    <message id="eventSourceHeadline">
        <source>Headline from the cited publisher; follow the sources for details.</source>
        <translation>Schlagzeile des zitierten Mediums; Einzelheiten finden Sie in den Quellen.</translation>
    </message>
    <message id="eventOfficial">
        <source>Official release</source>
        <translation>Offizielle Mitteilung</translation>
    </message>
    <message id="eventConfirmed">
        <source>Confirmed fact</source>
        <translation>Bestätigte Tatsache</translation>
    </message>
    <message id="eventAnalysis">
        <source>Analysis</source>
        <translation>Analyse</translation>
    </message>
    <message id="eventUnconfirmed">
        <source>Awaiting confirmation</source>
        <translation>Noch unbestätigt</translation>
    </message>
    <message id="eventFirstReport">
        <source>First report</source>
        <translation>Erste Meldung</translation>
    </message>
    <message id="eventFirstLatest">
        <source>First and latest report</source>
        <translation>Erste und neueste Meldung</translation>
    </message>
    <message id="eventResponse">
        <source>Reported response</source>
        <translation>Gemeldete Reaktion</translation>
    </message>
    <message id="eventLatestStatus">
        <source>Latest reporting</source>
        <translation>Neueste Berichterstattung</translation>
    </message>
    <message id="eventMediaReport">
        <source>Media report</source>
        <translation>Medienbericht</translation>
    </message>
    <message id="eventDevelopment">
        <source>Key development</source>
        <translation>Wichtige Entwicklung</translation>
    </message>
    <message id="eventNoMoments">
        <source>No key moments yet</source>
        <translation>Noch keine wichtigen Schritte</translation>
    </message>
    <message id="settingsUnreadable">
        <source>The settings could not be read, so the app cannot start.
Database: %1
Cause: %2</source>
        <translation>Die Einstellungen konnten nicht gelesen werden, deshalb kann die App nicht starten.
Datenbank: %1
Ursache: %2</translation>
    </message>
    <message id="storyRead">
        <source>Read</source>
        <translation>Gelesen</translation>
    </message>
    <message id="loadingNews">
        <source>Loading news</source>
        <translation>Nachrichten werden geladen</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
</context>
</TS>
