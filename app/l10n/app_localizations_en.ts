<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name></name>
    <message id="appName">
        <source>HALCYRA NEWS</source>
        <translation>HALCYRA NEWS</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message id="searchHint">
        <source>Search recent news</source>
        <translation>Search recent news</translation>
    </message>
    <message id="filter">
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message id="categories">
        <source>Categories</source>
        <translation>Categories</translation>
    </message>
    <message id="today">
        <source>Today</source>
        <translation>Today</translation>
    </message>
    <message id="saved">
        <source>Saved</source>
        <translation>Saved</translation>
    </message>
    <message id="readLater">
        <source>Read later</source>
        <translation>Read later</translation>
    </message>
    <message id="emptySaved">
        <source>Saved stories stay on this device.</source>
        <translation>Saved stories stay on this device.</translation>
    </message>
    <message id="emptyNews">
        <source>No recent news is available yet.</source>
        <translation>No recent news is available yet.</translation>
    </message>
    <message id="dataError">
        <source>News is temporarily unavailable</source>
        <translation>News is temporarily unavailable</translation>
    </message>
    <message id="checkNetwork">
        <source>Check your connection and try again.</source>
        <translation>Check your connection and try again.</translation>
    </message>
    <message id="offlineNotice">
        <source>Showing the latest saved news index.</source>
        <translation>Showing the latest saved news index.</translation>
    </message>
    <message id="retry">
        <source>Reload</source>
        <translation>Reload</translation>
    </message>
    <message id="published">
        <source>Published</source>
        <translation>Published</translation>
    </message>
    <message id="about">
        <source>About</source>
        <translation>About</translation>
    </message>
    <message id="headline">
        <source>Headlines</source>
        <translation>Headlines</translation>
    </message>
    <message id="latest">
        <source>Latest</source>
        <translation>Latest</translation>
    </message>
    <message id="world">
        <source>World</source>
        <translation>World</translation>
    </message>
    <message id="local">
        <source>Local / Region</source>
        <translation>Local / Region</translation>
    </message>
    <message id="business">
        <source>Business</source>
        <translation>Business</translation>
    </message>
    <message id="technology">
        <source>Technology</source>
        <translation>Technology</translation>
    </message>
    <message id="science">
        <source>Science</source>
        <translation>Science</translation>
    </message>
    <message id="society">
        <source>Society</source>
        <translation>Society</translation>
    </message>
    <message id="culture">
        <source>Culture</source>
        <translation>Culture</translation>
    </message>
    <message id="entertainment">
        <source>Entertainment</source>
        <translation>Entertainment</translation>
    </message>
    <message id="sports">
        <source>Sports</source>
        <translation>Sports</translation>
    </message>
    <message id="health">
        <source>Health</source>
        <translation>Health</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>Appearance</translation>
    </message>
    <message id="systemTheme">
        <source>Follow system</source>
        <translation>Follow system</translation>
    </message>
    <message id="light">
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message id="dark">
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message id="followDevice">
        <source>Follow device language</source>
        <translation>Follow device language</translation>
    </message>
    <message id="contentLanguage">
        <source>Content language</source>
        <translation>Content language</translation>
    </message>
    <message id="followAppLanguage">
        <source>Follow app language</source>
        <translation>Follow app language</translation>
    </message>
    <message id="allLanguages">
        <source>All languages</source>
        <translation>All languages</translation>
    </message>
    <message id="contentRegion">
        <source>Content region</source>
        <translation>Content region</translation>
    </message>
    <message id="regionGlobal">
        <source>Global</source>
        <translation>Global</translation>
    </message>
    <message id="regionChina">
        <source>China</source>
        <translation>China</translation>
    </message>
    <message id="regionUs">
        <source>United States</source>
        <translation>United States</translation>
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
        <translation>Europe</translation>
    </message>
    <message id="regionSoutheastAsia">
        <source>Southeast Asia</source>
        <translation>Southeast Asia</translation>
    </message>
    <message id="personalizedNews">
        <source>Personalized news</source>
        <translation>Personalized news</translation>
    </message>
    <message id="personalizedNewsDescription">
        <source>Adjust news order using reading, bookmarks, and interests on this device. Related data is never uploaded to HALCYRA servers.</source>
        <translation>Adjust news order using reading, bookmarks, and interests on this device. Related data is never uploaded to HALCYRA servers.</translation>
    </message>
    <message id="clearRecommendationData">
        <source>Clear recommendation data</source>
        <translation>Clear recommendation data</translation>
    </message>
    <message id="clearRecommendationDescription">
        <source>Deletes local interests and feedback. Bookmarks and ordinary reading history remain.</source>
        <translation>Deletes local interests and feedback. Bookmarks and ordinary reading history remain.</translation>
    </message>
    <message id="privacyNote">
        <source>No sign-in or ads required. Reading history stays on this device. Optional account sync and anonymous aggregate statistics never include the articles you read or search terms.</source>
        <translation>No sign-in or ads required. Reading history stays on this device. Optional account sync and anonymous aggregate statistics never include the articles you read or search terms.</translation>
    </message>
    <message id="translationModels">
        <source>Translation models</source>
        <translation>Translation models</translation>
    </message>
    <message id="downloaded">
        <source>Downloaded</source>
        <translation>Downloaded</translation>
    </message>
    <message id="notDownloaded">
        <source>Not downloaded</source>
        <translation>Not downloaded</translation>
    </message>
    <message id="downloadModel">
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message id="downloadRequired">
        <source>An offline translation model is required.</source>
        <translation>An offline translation model is required.</translation>
    </message>
    <message id="downloadPrompt">
        <source>Download the offline model for %1?</source>
        <translation>Download the offline model for %1?</translation>
    </message>
    <message id="translateStory">
        <source>Translate this story</source>
        <translation>Translate this story</translation>
    </message>
    <message id="showTranslation">
        <source>Translation</source>
        <translation>Translation</translation>
    </message>
    <message id="showOriginal">
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message id="translationCredit">
        <source>Powered by Google Translate</source>
        <translation>Powered by Google Translate</translation>
    </message>
    <message id="translationDisclaimer">
        <source>THIS SERVICE MAY CONTAIN TRANSLATIONS POWERED BY GOOGLE. GOOGLE DISCLAIMS ALL WARRANTIES RELATED TO THE TRANSLATIONS, EXPRESS OR IMPLIED, INCLUDING ANY WARRANTIES OF ACCURACY, RELIABILITY, AND ANY IMPLIED WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.</source>
        <translation>THIS SERVICE MAY CONTAIN TRANSLATIONS POWERED BY GOOGLE. GOOGLE DISCLAIMS ALL WARRANTIES RELATED TO THE TRANSLATIONS, EXPRESS OR IMPLIED, INCLUDING ANY WARRANTIES OF ACCURACY, RELIABILITY, AND ANY IMPLIED WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.</translation>
    </message>
    <message id="originalStory">
        <source>View original page</source>
        <translation>View original page</translation>
    </message>
    <message id="saveStory">
        <source>Save story</source>
        <translation>Save story</translation>
    </message>
    <message id="removeSaved">
        <source>Remove saved story</source>
        <translation>Remove saved story</translation>
    </message>
    <message id="focusReading">
        <source>Focus reading</source>
        <translation>Focus reading</translation>
    </message>
    <message id="readerUnavailable">
        <source>Reader mode could not be generated. Retry or view the original article.</source>
        <translation>Reader mode could not be generated. Retry or view the original article.</translation>
    </message>
    <message id="whyRecommended">
        <source>Why this story</source>
        <translation>Why this story</translation>
    </message>
    <message id="reasonCategory">
        <source>You often read this category</source>
        <translation>You often read this category</translation>
    </message>
    <message id="reasonSource">
        <source>You have saved stories from this source</source>
        <translation>You have saved stories from this source</translation>
    </message>
    <message id="reasonRecent">
        <source>Recent news</source>
        <translation>Recent news</translation>
    </message>
    <message id="reasonPublic">
        <source>Important public news</source>
        <translation>Important public news</translation>
    </message>
    <message id="notInterested">
        <source>Not interested</source>
        <translation>Not interested</translation>
    </message>
    <message id="blockSource">
        <source>Block this source</source>
        <translation>Block this source</translation>
    </message>
    <message id="eventTimeline">
        <source>Event timeline</source>
        <translation>Event timeline</translation>
    </message>
    <message id="eventOngoing">
        <source>Event ongoing</source>
        <translation>Event ongoing</translation>
    </message>
    <message id="eventReportsCount">
        <source>%1 reports · %2 key moments</source>
        <translation>%1 reports · %2 key moments</translation>
    </message>
    <message id="eventWhatHappened">
        <source>What happened</source>
        <translation>What happened</translation>
    </message>
    <message id="eventFullTimeline">
        <source>Full timeline</source>
        <translation>Full timeline</translation>
    </message>
    <message id="eventFromStart">
        <source>From the beginning</source>
        <translation>From the beginning</translation>
    </message>
    <message id="eventSourceHeadline">
        <source>Headline from the cited publisher; follow the sources for details.</source>
        <translation>Headline from the cited publisher; follow the sources for details.</translation>
    </message>
    <message id="eventOfficial">
        <source>Official release</source>
        <translation>Official release</translation>
    </message>
    <message id="eventConfirmed">
        <source>Confirmed fact</source>
        <translation>Confirmed fact</translation>
    </message>
    <message id="eventAnalysis">
        <source>Analysis</source>
        <translation>Analysis</translation>
    </message>
    <message id="eventUnconfirmed">
        <source>Awaiting confirmation</source>
        <translation>Awaiting confirmation</translation>
    </message>
    <message id="eventFirstReport">
        <source>First report</source>
        <translation>First report</translation>
    </message>
    <message id="eventFirstLatest">
        <source>First and latest report</source>
        <translation>First and latest report</translation>
    </message>
    <message id="eventResponse">
        <source>Reported response</source>
        <translation>Reported response</translation>
    </message>
    <message id="eventLatestStatus">
        <source>Latest reporting</source>
        <translation>Latest reporting</translation>
    </message>
    <message id="eventMediaReport">
        <source>Media report</source>
        <translation>Media report</translation>
    </message>
    <message id="eventDevelopment">
        <source>Key development</source>
        <translation>Key development</translation>
    </message>
    <message id="eventNoMoments">
        <source>No key moments yet</source>
        <translation>No key moments yet</translation>
    </message>
    <message id="settingsUnreadable">
        <source>The settings could not be read, so the app cannot start.
Database: %1
Cause: %2</source>
        <translation>The settings could not be read, so the app cannot start.
Database: %1
Cause: %2</translation>
    </message>
    <message id="storyRead">
        <source>Read</source>
        <translation>Read</translation>
    </message>
    <message id="loadingNews">
        <source>Loading news</source>
        <translation>Loading news</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>Back</translation>
    </message>
</context>
</TS>
