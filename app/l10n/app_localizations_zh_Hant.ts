<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
<context>
    <name></name>
    <message id="appName">
        <source>HALCYRA NEWS</source>
        <translation>海西拉新聞</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation>搜尋</translation>
    </message>
    <message id="searchHint">
        <source>Search recent news</source>
        <translation>搜尋近期新聞</translation>
    </message>
    <message id="filter">
        <source>Filter</source>
        <translation>篩選</translation>
    </message>
    <message id="categories">
        <source>Categories</source>
        <translation>分類</translation>
    </message>
    <message id="readLater">
        <source>Read later</source>
        <translation>稍後閱讀</translation>
    </message>
    <message id="emptySaved">
        <source>Saved stories stay on this device.</source>
        <translation>收藏的新聞只會儲存在這部裝置上。</translation>
    </message>
    <message id="emptyNews">
        <source>No recent news is available yet.</source>
        <translation>目前還沒有最新新聞。</translation>
    </message>
    <message id="dataError">
        <source>News is temporarily unavailable</source>
        <translation>新聞暫時無法載入</translation>
    </message>
    <message id="checkNetwork">
        <source>Check your connection and try again.</source>
        <translation>請檢查網路連線後再試一次。</translation>
    </message>
    <message id="offlineNotice">
        <source>Showing the latest saved news index.</source>
        <translation>正在顯示最近儲存的新聞索引。</translation>
    </message>
    <message id="retry">
        <source>Reload</source>
        <translation>重新載入</translation>
    </message>
    <message id="published">
        <source>Published</source>
        <translation>發布時間</translation>
    </message>
    <message id="about">
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message id="headline">
        <source>Headlines</source>
        <translation>頭條</translation>
    </message>
    <message id="world">
        <source>World</source>
        <translation>國際</translation>
    </message>
    <message id="local">
        <source>Local / Region</source>
        <translation>本地 / 地區</translation>
    </message>
    <message id="business">
        <source>Business</source>
        <translation>財經</translation>
    </message>
    <message id="science">
        <source>Science</source>
        <translation>科學</translation>
    </message>
    <message id="society">
        <source>Society</source>
        <translation>社會</translation>
    </message>
    <message id="entertainment">
        <source>Entertainment</source>
        <translation>娛樂</translation>
    </message>
    <message id="sports">
        <source>Sports</source>
        <translation>體育</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>外觀</translation>
    </message>
    <message id="systemTheme">
        <source>Follow system</source>
        <translation>跟隨系統</translation>
    </message>
    <message id="light">
        <source>Light</source>
        <translation>淺色</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>語言</translation>
    </message>
    <message id="followDevice">
        <source>Follow device language</source>
        <translation>跟隨裝置語言</translation>
    </message>
    <message id="contentLanguage">
        <source>Content language</source>
        <translation>內容語言</translation>
    </message>
    <message id="followAppLanguage">
        <source>Follow app language</source>
        <translation>跟隨 App 語言</translation>
    </message>
    <message id="allLanguages">
        <source>All languages</source>
        <translation>所有語言</translation>
    </message>
    <message id="contentRegion">
        <source>Content region</source>
        <translation>內容地區</translation>
    </message>
    <message id="regionChina">
        <source>China</source>
        <translation>中國</translation>
    </message>
    <message id="regionUs">
        <source>United States</source>
        <translation>美國</translation>
    </message>
    <message id="regionKorea">
        <source>Korea</source>
        <translation>韓國</translation>
    </message>
    <message id="regionEurope">
        <source>Europe</source>
        <translation>歐洲</translation>
    </message>
    <message id="regionSoutheastAsia">
        <source>Southeast Asia</source>
        <translation>東南亞</translation>
    </message>
    <message id="personalizedNews">
        <source>Personalized news</source>
        <translation>個人化推薦</translation>
    </message>
    <message id="personalizedNewsDescription">
        <source>Adjust news order using reading, bookmarks, and interests on this device. Related data is never uploaded to HALCYRA servers.</source>
        <translation>根據你在這部裝置上的閱讀、收藏和興趣調整新聞排序。相關資料絕不會上傳到海西拉伺服器。</translation>
    </message>
    <message id="clearRecommendationData">
        <source>Clear recommendation data</source>
        <translation>清除推薦資料</translation>
    </message>
    <message id="clearRecommendationDescription">
        <source>Deletes local interests and feedback. Bookmarks and ordinary reading history remain.</source>
        <translation>刪除儲存在本機的興趣與意見回饋紀錄。收藏和一般閱讀紀錄會保留。</translation>
    </message>
    <message id="privacyNote">
        <source>No sign-in or ads required. Reading history stays on this device. Optional account sync and anonymous aggregate statistics never include the articles you read or search terms.</source>
        <translation>不需登入，沒有廣告。閱讀紀錄儲存在這部裝置上。選用的帳號同步與匿名彙總統計絕不包含你讀過的文章或搜尋字詞。</translation>
    </message>
    <message id="translationModels">
        <source>Translation models</source>
        <translation>翻譯模型</translation>
    </message>
    <message id="downloaded">
        <source>Downloaded</source>
        <translation>已下載</translation>
    </message>
    <message id="notDownloaded">
        <source>Not downloaded</source>
        <translation>未下載</translation>
    </message>
    <message id="downloadModel">
        <source>Download</source>
        <translation>下載</translation>
    </message>
    <message id="downloadRequired">
        <source>An offline translation model is required.</source>
        <translation>需要下載離線翻譯模型。</translation>
    </message>
    <message id="downloadPrompt">
        <source>Download the offline model for %1?</source>
        <translation>下載%1離線翻譯模型？</translation>
    </message>
    <message id="translateStory">
        <source>Translate this story</source>
        <translation>翻譯這則新聞</translation>
    </message>
    <message id="showTranslation">
        <source>Translation</source>
        <translation>譯文</translation>
    </message>
    <message id="translationCredit">
        <source>Powered by Google Translate</source>
        <translation>由 Google 翻譯提供技術支援</translation>
    </message>
    <message id="originalStory">
        <source>View original page</source>
        <translation>查看原始網頁</translation>
    </message>
    <message id="saveStory">
        <source>Save story</source>
        <translation>收藏新聞</translation>
    </message>
    <message id="removeSaved">
        <source>Remove saved story</source>
        <translation>取消收藏</translation>
    </message>
    <message id="focusReading">
        <source>Focus reading</source>
        <translation>專注閱讀</translation>
    </message>
    <message id="readerUnavailable">
        <source>Reader mode could not be generated. Retry or view the original article.</source>
        <translation>無法產生閱讀模式。請重試，或查看原文。</translation>
    </message>
    <message id="whyRecommended">
        <source>Why this story</source>
        <translation>推薦原因</translation>
    </message>
    <message id="reasonCategory">
        <source>You often read this category</source>
        <translation>你經常閱讀這個分類</translation>
    </message>
    <message id="reasonSource">
        <source>You have saved stories from this source</source>
        <translation>你收藏過這個來源的新聞</translation>
    </message>
    <message id="reasonRecent">
        <source>Recent news</source>
        <translation>最新新聞</translation>
    </message>
    <message id="reasonPublic">
        <source>Important public news</source>
        <translation>重要公共新聞</translation>
    </message>
    <message id="notInterested">
        <source>Not interested</source>
        <translation>不感興趣</translation>
    </message>
    <message id="blockSource">
        <source>Block this source</source>
        <translation>封鎖此來源</translation>
    </message>
    <message id="eventTimeline">
        <source>Event timeline</source>
        <translation>事件時間軸</translation>
    </message>
    <message id="eventOngoing">
        <source>Event ongoing</source>
        <translation>事件進行中</translation>
    </message>
    <message id="eventReportsCount">
        <source>%1 reports · %2 key moments</source>
        <translation>%1則報導 · %2個關鍵節點</translation>
    </message>
    <message id="eventWhatHappened">
        <source>What happened</source>
        <translation>發生了什麼事</translation>
    </message>
    <message id="eventFullTimeline">
        <source>Full timeline</source>
        <translation>完整時間軸</translation>
    </message>
    <message id="eventFromStart">
        <source>From the beginning</source>
        <translation>從頭看起</translation>
    </message>
    <message id="eventSourceHeadline">
        <source>Headline from the cited publisher; follow the sources for details.</source>
        <translation>標題來自所引用的媒體，詳情請查看來源。</translation>
    </message>
    <message id="eventOfficial">
        <source>Official release</source>
        <translation>官方發布</translation>
    </message>
    <message id="eventConfirmed">
        <source>Confirmed fact</source>
        <translation>已證實</translation>
    </message>
    <message id="eventUnconfirmed">
        <source>Awaiting confirmation</source>
        <translation>待證實</translation>
    </message>
    <message id="eventFirstReport">
        <source>First report</source>
        <translation>首次報導</translation>
    </message>
    <message id="eventFirstLatest">
        <source>First and latest report</source>
        <translation>首次及最新報導</translation>
    </message>
    <message id="eventResponse">
        <source>Reported response</source>
        <translation>各方回應</translation>
    </message>
    <message id="eventLatestStatus">
        <source>Latest reporting</source>
        <translation>最新報導</translation>
    </message>
    <message id="eventMediaReport">
        <source>Media report</source>
        <translation>媒體報導</translation>
    </message>
    <message id="eventDevelopment">
        <source>Key development</source>
        <translation>關鍵進展</translation>
    </message>
    <message id="eventNoMoments">
        <source>No key moments yet</source>
        <translation>暫無關鍵節點</translation>
    </message>
    <message id="settingsUnreadable">
        <source>The settings could not be read, so the app cannot start.
Database: %1
Cause: %2</source>
        <translation>無法讀取設定，應用程式無法啟動。
資料庫：%1
原因：%2</translation>
    </message>
    <message id="storyRead">
        <source>Read</source>
        <translation>已讀</translation>
    </message>
    <message id="loadingNews">
        <source>Loading news</source>
        <translation>正在載入新聞</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>返回</translation>
    </message>
</context>
</TS>
