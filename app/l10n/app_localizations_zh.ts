<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name></name>
    <message id="appName">
        <source>HALCYRA NEWS</source>
        <translation>海西拉新闻</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message id="searchHint">
        <source>Search recent news</source>
        <translation>搜索近期新闻</translation>
    </message>
    <message id="filter">
        <source>Filter</source>
        <translation>筛选</translation>
    </message>
    <message id="categories">
        <source>Categories</source>
        <translation>分类</translation>
    </message>
    <message id="today">
        <source>Today</source>
        <translation>今日</translation>
    </message>
    <message id="saved">
        <source>Saved</source>
        <translation>收藏</translation>
    </message>
    <message id="readLater">
        <source>Read later</source>
        <translation>稍后阅读</translation>
    </message>
    <message id="emptySaved">
        <source>Saved stories stay on this device.</source>
        <translation>收藏的新闻只保存在本设备上。</translation>
    </message>
    <message id="emptyNews">
        <source>No recent news is available yet.</source>
        <translation>暂时还没有最新新闻。</translation>
    </message>
    <message id="dataError">
        <source>News is temporarily unavailable</source>
        <translation>新闻暂时无法加载</translation>
    </message>
    <message id="checkNetwork">
        <source>Check your connection and try again.</source>
        <translation>请检查网络连接后重试。</translation>
    </message>
    <message id="offlineNotice">
        <source>Showing the latest saved news index.</source>
        <translation>正在显示最近保存的新闻索引。</translation>
    </message>
    <message id="retry">
        <source>Reload</source>
        <translation>重新加载</translation>
    </message>
    <message id="published">
        <source>Published</source>
        <translation>发布时间</translation>
    </message>
    <message id="about">
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message id="headline">
        <source>Headlines</source>
        <translation>头条</translation>
    </message>
    <message id="latest">
        <source>Latest</source>
        <translation>最新</translation>
    </message>
    <message id="world">
        <source>World</source>
        <translation>国际</translation>
    </message>
    <message id="local">
        <source>Local / Region</source>
        <translation>本地 / 地区</translation>
    </message>
    <message id="business">
        <source>Business</source>
        <translation>财经</translation>
    </message>
    <message id="technology">
        <source>Technology</source>
        <translation>科技</translation>
    </message>
    <message id="science">
        <source>Science</source>
        <translation>科学</translation>
    </message>
    <message id="society">
        <source>Society</source>
        <translation>社会</translation>
    </message>
    <message id="culture">
        <source>Culture</source>
        <translation>文化</translation>
    </message>
    <message id="entertainment">
        <source>Entertainment</source>
        <translation>娱乐</translation>
    </message>
    <message id="sports">
        <source>Sports</source>
        <translation>体育</translation>
    </message>
    <message id="health">
        <source>Health</source>
        <translation>健康</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>外观</translation>
    </message>
    <message id="systemTheme">
        <source>Follow system</source>
        <translation>跟随系统</translation>
    </message>
    <message id="light">
        <source>Light</source>
        <translation>浅色</translation>
    </message>
    <message id="dark">
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message id="followDevice">
        <source>Follow device language</source>
        <translation>跟随设备语言</translation>
    </message>
    <message id="contentLanguage">
        <source>Content language</source>
        <translation>内容语言</translation>
    </message>
    <message id="followAppLanguage">
        <source>Follow app language</source>
        <translation>跟随应用语言</translation>
    </message>
    <message id="allLanguages">
        <source>All languages</source>
        <translation>所有语言</translation>
    </message>
    <message id="contentRegion">
        <source>Content region</source>
        <translation>内容地区</translation>
    </message>
    <message id="regionGlobal">
        <source>Global</source>
        <translation>全球</translation>
    </message>
    <message id="regionChina">
        <source>China</source>
        <translation>中国</translation>
    </message>
    <message id="regionUs">
        <source>United States</source>
        <translation>美国</translation>
    </message>
    <message id="regionJapan">
        <source>Japan</source>
        <translation>日本</translation>
    </message>
    <message id="regionKorea">
        <source>Korea</source>
        <translation>韩国</translation>
    </message>
    <message id="regionEurope">
        <source>Europe</source>
        <translation>欧洲</translation>
    </message>
    <message id="regionSoutheastAsia">
        <source>Southeast Asia</source>
        <translation>东南亚</translation>
    </message>
    <message id="personalizedNews">
        <source>Personalized news</source>
        <translation>个性化推荐</translation>
    </message>
    <message id="personalizedNewsDescription">
        <source>Adjust news order using reading, bookmarks, and interests on this device. Related data is never uploaded to HALCYRA servers.</source>
        <translation>根据你在本设备上的阅读、收藏和兴趣调整新闻排序。相关数据绝不会上传到海西拉服务器。</translation>
    </message>
    <message id="clearRecommendationData">
        <source>Clear recommendation data</source>
        <translation>清除推荐数据</translation>
    </message>
    <message id="clearRecommendationDescription">
        <source>Deletes local interests and feedback. Bookmarks and ordinary reading history remain.</source>
        <translation>删除本地保存的兴趣和反馈记录。收藏和普通阅读记录会保留。</translation>
    </message>
    <message id="privacyNote">
        <source>No sign-in or ads required. Reading history stays on this device. Optional account sync and anonymous aggregate statistics never include the articles you read or search terms.</source>
        <translation>无需登录，没有广告。阅读记录保存在本设备上。可选的账号同步和匿名汇总统计绝不包含你读过的文章或搜索词。</translation>
    </message>
    <message id="translationModels">
        <source>Translation models</source>
        <translation>翻译模型</translation>
    </message>
    <message id="downloaded">
        <source>Downloaded</source>
        <translation>已下载</translation>
    </message>
    <message id="notDownloaded">
        <source>Not downloaded</source>
        <translation>未下载</translation>
    </message>
    <message id="downloadModel">
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message id="downloadRequired">
        <source>An offline translation model is required.</source>
        <translation>需要下载离线翻译模型。</translation>
    </message>
    <message id="downloadPrompt">
        <source>Download the offline model for %1?</source>
        <translation>下载%1离线翻译模型？</translation>
    </message>
    <message id="translateStory">
        <source>Translate this story</source>
        <translation>翻译这篇新闻</translation>
    </message>
    <message id="showTranslation">
        <source>Translation</source>
        <translation>译文</translation>
    </message>
    <message id="showOriginal">
        <source>Original</source>
        <translation>原文</translation>
    </message>
    <message id="translationCredit">
        <source>Powered by Google Translate</source>
        <translation>由 Google 翻译提供支持</translation>
    </message>
    <message id="translationDisclaimer">
        <source>THIS SERVICE MAY CONTAIN TRANSLATIONS POWERED BY GOOGLE. GOOGLE DISCLAIMS ALL WARRANTIES RELATED TO THE TRANSLATIONS, EXPRESS OR IMPLIED, INCLUDING ANY WARRANTIES OF ACCURACY, RELIABILITY, AND ANY IMPLIED WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.</source>
        <translation>THIS SERVICE MAY CONTAIN TRANSLATIONS POWERED BY GOOGLE. GOOGLE DISCLAIMS ALL WARRANTIES RELATED TO THE TRANSLATIONS, EXPRESS OR IMPLIED, INCLUDING ANY WARRANTIES OF ACCURACY, RELIABILITY, AND ANY IMPLIED WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.</translation>
    </message>
    <message id="originalStory">
        <source>View original page</source>
        <translation>查看原网页</translation>
    </message>
    <message id="saveStory">
        <source>Save story</source>
        <translation>收藏新闻</translation>
    </message>
    <message id="removeSaved">
        <source>Remove saved story</source>
        <translation>取消收藏</translation>
    </message>
    <message id="focusReading">
        <source>Focus reading</source>
        <translation>专注阅读</translation>
    </message>
    <message id="readerUnavailable">
        <source>Reader mode could not be generated. Retry or view the original article.</source>
        <translation>无法生成阅读模式。请重试，或查看原文。</translation>
    </message>
    <message id="whyRecommended">
        <source>Why this story</source>
        <translation>推荐理由</translation>
    </message>
    <message id="reasonCategory">
        <source>You often read this category</source>
        <translation>你经常阅读这个分类</translation>
    </message>
    <message id="reasonSource">
        <source>You have saved stories from this source</source>
        <translation>你收藏过这个来源的新闻</translation>
    </message>
    <message id="reasonRecent">
        <source>Recent news</source>
        <translation>最新新闻</translation>
    </message>
    <message id="reasonPublic">
        <source>Important public news</source>
        <translation>重要公共新闻</translation>
    </message>
    <message id="notInterested">
        <source>Not interested</source>
        <translation>不感兴趣</translation>
    </message>
    <message id="blockSource">
        <source>Block this source</source>
        <translation>屏蔽此来源</translation>
    </message>
    <message id="eventTimeline">
        <source>Event timeline</source>
        <translation>事件时间线</translation>
    </message>
    <message id="eventOngoing">
        <source>Event ongoing</source>
        <translation>事件进行中</translation>
    </message>
    <message id="eventReportsCount">
        <source>%1 reports · %2 key moments</source>
        <translation>%1条报道 · %2个关键节点</translation>
    </message>
    <message id="eventWhatHappened">
        <source>What happened</source>
        <translation>发生了什么</translation>
    </message>
    <message id="eventFullTimeline">
        <source>Full timeline</source>
        <translation>完整时间线</translation>
    </message>
    <message id="eventFromStart">
        <source>From the beginning</source>
        <translation>从头看起</translation>
    </message>
    <message id="eventSourceHeadline">
        <source>Headline from the cited publisher; follow the sources for details.</source>
        <translation>标题来自所引用的媒体，详情请查看来源。</translation>
    </message>
    <message id="eventOfficial">
        <source>Official release</source>
        <translation>官方发布</translation>
    </message>
    <message id="eventConfirmed">
        <source>Confirmed fact</source>
        <translation>已证实</translation>
    </message>
    <message id="eventAnalysis">
        <source>Analysis</source>
        <translation>分析</translation>
    </message>
    <message id="eventUnconfirmed">
        <source>Awaiting confirmation</source>
        <translation>待证实</translation>
    </message>
    <message id="eventFirstReport">
        <source>First report</source>
        <translation>首次报道</translation>
    </message>
    <message id="eventFirstLatest">
        <source>First and latest report</source>
        <translation>首次及最新报道</translation>
    </message>
    <message id="eventResponse">
        <source>Reported response</source>
        <translation>各方回应</translation>
    </message>
    <message id="eventLatestStatus">
        <source>Latest reporting</source>
        <translation>最新报道</translation>
    </message>
    <message id="eventMediaReport">
        <source>Media report</source>
        <translation>媒体报道</translation>
    </message>
    <message id="eventDevelopment">
        <source>Key development</source>
        <translation>关键进展</translation>
    </message>
    <message id="eventNoMoments">
        <source>No key moments yet</source>
        <translation>暂无关键节点</translation>
    </message>
    <message id="settingsUnreadable">
        <source>The settings could not be read, so the app cannot start.
Database: %1
Cause: %2</source>
        <translation>无法读取设置，应用无法启动。
数据库：%1
原因：%2</translation>
    </message>
    <message id="storyRead">
        <source>Read</source>
        <translation>已读</translation>
    </message>
    <message id="loadingNews">
        <source>Loading news</source>
        <translation>正在加载新闻</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>返回</translation>
    </message>
</context>
</TS>
