<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name></name>
    <message id="appName">
        <source>HALCYRA NEWS</source>
        <translation>HALCYRA NEWS</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message id="searchHint">
        <source>Search recent news</source>
        <translation>Rechercher dans l’actualité récente</translation>
    </message>
    <message id="filter">
        <source>Filter</source>
        <translation>Filtrer</translation>
    </message>
    <message id="categories">
        <source>Categories</source>
        <translation>Rubriques</translation>
    </message>
    <message id="today">
        <source>Today</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message id="saved">
        <source>Saved</source>
        <translation>Enregistrés</translation>
    </message>
    <message id="readLater">
        <source>Read later</source>
        <translation>À lire plus tard</translation>
    </message>
    <message id="emptySaved">
        <source>Saved stories stay on this device.</source>
        <translation>Les articles enregistrés restent sur cet appareil.</translation>
    </message>
    <message id="emptyNews">
        <source>No recent news is available yet.</source>
        <translation>Aucune actualité récente pour le moment.</translation>
    </message>
    <message id="dataError">
        <source>News is temporarily unavailable</source>
        <translation>L’actualité est momentanément indisponible</translation>
    </message>
    <message id="checkNetwork">
        <source>Check your connection and try again.</source>
        <translation>Vérifiez votre connexion et réessayez.</translation>
    </message>
    <message id="offlineNotice">
        <source>Showing the latest saved news index.</source>
        <translation>Affichage du dernier index d’actualités enregistré.</translation>
    </message>
    <message id="retry">
        <source>Reload</source>
        <translation>Recharger</translation>
    </message>
    <message id="published">
        <source>Published</source>
        <translation>Publié</translation>
    </message>
    <message id="about">
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message id="headline">
        <source>Headlines</source>
        <translation>À la une</translation>
    </message>
    <message id="latest">
        <source>Latest</source>
        <translation>Dernières infos</translation>
    </message>
    <message id="world">
        <source>World</source>
        <translation>Monde</translation>
    </message>
    <message id="local">
        <source>Local / Region</source>
        <translation>Local / Région</translation>
    </message>
    <message id="business">
        <source>Business</source>
        <translation>Économie</translation>
    </message>
    <message id="technology">
        <source>Technology</source>
        <translation>Technologie</translation>
    </message>
    <message id="science">
        <source>Science</source>
        <translation>Sciences</translation>
    </message>
    <message id="society">
        <source>Society</source>
        <translation>Société</translation>
    </message>
    <message id="culture">
        <source>Culture</source>
        <translation>Culture</translation>
    </message>
    <message id="entertainment">
        <source>Entertainment</source>
        <translation>Divertissement</translation>
    </message>
    <message id="sports">
        <source>Sports</source>
        <translation>Sport</translation>
    </message>
    <message id="health">
        <source>Health</source>
        <translation>Santé</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>Apparence</translation>
    </message>
    <message id="systemTheme">
        <source>Follow system</source>
        <translation>Comme le système</translation>
    </message>
    <message id="light">
        <source>Light</source>
        <translation>Clair</translation>
    </message>
    <message id="dark">
        <source>Dark</source>
        <translation>Sombre</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message id="followDevice">
        <source>Follow device language</source>
        <translation>Suivre la langue de l’appareil</translation>
    </message>
    <message id="contentLanguage">
        <source>Content language</source>
        <translation>Langue des contenus</translation>
    </message>
    <message id="followAppLanguage">
        <source>Follow app language</source>
        <translation>Suivre la langue de l’app</translation>
    </message>
    <message id="allLanguages">
        <source>All languages</source>
        <translation>Toutes les langues</translation>
    </message>
    <message id="contentRegion">
        <source>Content region</source>
        <translation>Région des contenus</translation>
    </message>
    <message id="regionGlobal">
        <source>Global</source>
        <translation>International</translation>
    </message>
    <message id="regionChina">
        <source>China</source>
        <translation>Chine</translation>
    </message>
    <message id="regionUs">
        <source>United States</source>
        <translation>États-Unis</translation>
    </message>
    <message id="regionJapan">
        <source>Japan</source>
        <translation>Japon</translation>
    </message>
    <message id="regionKorea">
        <source>Korea</source>
        <translation>Corée</translation>
    </message>
    <message id="regionEurope">
        <source>Europe</source>
        <translation>Europe</translation>
    </message>
    <message id="regionSoutheastAsia">
        <source>Southeast Asia</source>
        <translation>Asie du Sud-Est</translation>
    </message>
    <message id="personalizedNews">
        <source>Personalized news</source>
        <translation>Actualité personnalisée</translation>
    </message>
    <message id="personalizedNewsDescription">
        <source>Adjust news order using reading, bookmarks, and interests on this device. Related data is never uploaded to HALCYRA servers.</source>
        <translation>Ordonne l’actualité selon vos lectures, vos articles enregistrés et vos centres d’intérêt sur cet appareil. Ces données ne sont jamais envoyées aux serveurs HALCYRA.</translation>
    </message>
    <message id="clearRecommendationData">
        <source>Clear recommendation data</source>
        <translation>Effacer les données de recommandation</translation>
    </message>
    <message id="clearRecommendationDescription">
        <source>Deletes local interests and feedback. Bookmarks and ordinary reading history remain.</source>
        <translation>Supprime les centres d’intérêt et les avis conservés sur l’appareil. Les articles enregistrés et l’historique de lecture habituel sont conservés.</translation>
    </message>
    <message id="privacyNote">
        <source>No sign-in or ads required. Reading history stays on this device. Optional account sync and anonymous aggregate statistics never include the articles you read or search terms.</source>
        <translation>Ni inscription ni publicité. L’historique de lecture reste sur cet appareil. La synchronisation facultative du compte et les statistiques anonymes agrégées n’incluent jamais les articles que vous lisez ni vos recherches.</translation>
    </message>
    <message id="translationModels">
        <source>Translation models</source>
        <translation>Modèles de traduction</translation>
    </message>
    <message id="downloaded">
        <source>Downloaded</source>
        <translation>Téléchargé</translation>
    </message>
    <message id="notDownloaded">
        <source>Not downloaded</source>
        <translation>Non téléchargé</translation>
    </message>
    <message id="downloadModel">
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message id="downloadRequired">
        <source>An offline translation model is required.</source>
        <translation>Un modèle de traduction hors ligne est nécessaire.</translation>
    </message>
    <message id="downloadPrompt">
        <source>Download the offline model for %1?</source>
        <translation>Télécharger le modèle hors ligne pour %1 ?</translation>
    </message>
    <message id="translateStory">
        <source>Translate this story</source>
        <translation>Traduire cet article</translation>
    </message>
    <message id="showTranslation">
        <source>Translation</source>
        <translation>Traduction</translation>
    </message>
    <message id="showOriginal">
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message id="translationCredit">
        <source>Powered by Google Translate</source>
        <translation>Traduction fournie par Google Traduction</translation>
    </message>
    <message id="translationDisclaimer">
        <source>THIS SERVICE MAY CONTAIN TRANSLATIONS POWERED BY GOOGLE. GOOGLE DISCLAIMS ALL WARRANTIES RELATED TO THE TRANSLATIONS, EXPRESS OR IMPLIED, INCLUDING ANY WARRANTIES OF ACCURACY, RELIABILITY, AND ANY IMPLIED WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.</source>
        <translation>THIS SERVICE MAY CONTAIN TRANSLATIONS POWERED BY GOOGLE. GOOGLE DISCLAIMS ALL WARRANTIES RELATED TO THE TRANSLATIONS, EXPRESS OR IMPLIED, INCLUDING ANY WARRANTIES OF ACCURACY, RELIABILITY, AND ANY IMPLIED WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.</translation>
    </message>
    <message id="originalStory">
        <source>View original page</source>
        <translation>Voir la page d’origine</translation>
    </message>
    <message id="saveStory">
        <source>Save story</source>
        <translation>Enregistrer l’article</translation>
    </message>
    <message id="removeSaved">
        <source>Remove saved story</source>
        <translation>Retirer des enregistrés</translation>
    </message>
    <message id="focusReading">
        <source>Focus reading</source>
        <translation>Lecture concentrée</translation>
    </message>
    <message id="readerUnavailable">
        <source>Reader mode could not be generated. Retry or view the original article.</source>
        <translation>Impossible de générer le mode lecture. Réessayez ou consultez l’article d’origine.</translation>
    </message>
    <message id="whyRecommended">
        <source>Why this story</source>
        <translation>Pourquoi cet article</translation>
    </message>
    <message id="reasonCategory">
        <source>You often read this category</source>
        <translation>Vous lisez souvent cette rubrique</translation>
    </message>
    <message id="reasonSource">
        <source>You have saved stories from this source</source>
        <translation>Vous avez enregistré des articles de cette source</translation>
    </message>
    <message id="reasonRecent">
        <source>Recent news</source>
        <translation>Actualité récente</translation>
    </message>
    <message id="reasonPublic">
        <source>Important public news</source>
        <translation>Information d’intérêt public</translation>
    </message>
    <message id="notInterested">
        <source>Not interested</source>
        <translation>Ça ne m’intéresse pas</translation>
    </message>
    <message id="blockSource">
        <source>Block this source</source>
        <translation>Bloquer cette source</translation>
    </message>
    <message id="eventTimeline">
        <source>Event timeline</source>
        <translation>Chronologie</translation>
    </message>
    <message id="eventOngoing">
        <source>Event ongoing</source>
        <translation>Événement en cours</translation>
    </message>
    <message id="eventReportsCount">
        <source>%1 reports · %2 key moments</source>
        <translation>%1 articles · %2 moments clés</translation>
    </message>
    <message id="eventWhatHappened">
        <source>What happened</source>
        <translation>Les faits</translation>
    </message>
    <message id="eventFullTimeline">
        <source>Full timeline</source>
        <translation>Chronologie complète</translation>
    </message>
    <message id="eventFromStart">
        <source>From the beginning</source>
        <translation>Depuis le début</translation>
    </message>
    <message id="eventSourceHeadline">
        <source>Headline from the cited publisher; follow the sources for details.</source>
        <translation>Titre du média cité ; consultez les sources pour en savoir plus.</translation>
    </message>
    <message id="eventOfficial">
        <source>Official release</source>
        <translation>Communiqué officiel</translation>
    </message>
    <message id="eventConfirmed">
        <source>Confirmed fact</source>
        <translation>Fait confirmé</translation>
    </message>
    <message id="eventAnalysis">
        <source>Analysis</source>
        <translation>Analyse</translation>
    </message>
    <message id="eventUnconfirmed">
        <source>Awaiting confirmation</source>
        <translation>En attente de confirmation</translation>
    </message>
    <message id="eventFirstReport">
        <source>First report</source>
        <translation>Première information</translation>
    </message>
    <message id="eventFirstLatest">
        <source>First and latest report</source>
        <translation>Première et dernière information</translation>
    </message>
    <message id="eventResponse">
        <source>Reported response</source>
        <translation>Réaction rapportée</translation>
    </message>
    <message id="eventLatestStatus">
        <source>Latest reporting</source>
        <translation>Dernières informations</translation>
    </message>
    <message id="eventMediaReport">
        <source>Media report</source>
        <translation>Article de presse</translation>
    </message>
    <message id="eventDevelopment">
        <source>Key development</source>
        <translation>Fait marquant</translation>
    </message>
    <message id="eventNoMoments">
        <source>No key moments yet</source>
        <translation>Aucun moment clé pour l’instant</translation>
    </message>
    <message id="settingsUnreadable">
        <source>The settings could not be read, so the app cannot start.
Database: %1
Cause: %2</source>
        <translation>Les réglages n’ont pas pu être lus : l’application ne peut pas démarrer.
Base de données : %1
Cause : %2</translation>
    </message>
    <message id="storyRead">
        <source>Read</source>
        <translation>Lu</translation>
    </message>
    <message id="loadingNews">
        <source>Loading news</source>
        <translation>Chargement des actualités</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Retour</translation>
    </message>
</context>
</TS>
