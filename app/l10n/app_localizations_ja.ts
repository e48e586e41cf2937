<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name></name>
    <message id="appName">
        <source>HALCYRA NEWS</source>
        <translation>ハルシラニュース</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message id="searchHint">
        <source>Search recent news</source>
        <translation>最近のニュースを検索</translation>
    </message>
    <message id="filter">
        <source>Filter</source>
        <translation>絞り込み</translation>
    </message>
    <message id="categories">
        <source>Categories</source>
        <translation>カテゴリ</translation>
    </message>
    <message id="today">
        <source>Today</source>
        <translation>今日</translation>
    </message>
    <message id="saved">
        <source>Saved</source>
        <translation>保存済み</translation>
    </message>
    <message id="readLater">
        <source>Read later</source>
        <translation>あとで読む</translation>
    </message>
    <message id="emptySaved">
        <source>Saved stories stay on this device.</source>
        <translation>保存した記事はこの端末にだけ保管されます。</translation>
    </message>
    <message id="emptyNews">
        <source>No recent news is available yet.</source>
        <translation>最新のニュースはまだありません。</translation>
    </message>
    <message id="dataError">
        <source>News is temporarily unavailable</source>
        <translation>ニュースを一時的に表示できません</translation>
    </message>
    <message id="checkNetwork">
        <source>Check your connection and try again.</source>
        <translation>接続を確認して、もう一度お試しください。</translation>
    </message>
    <message id="offlineNotice">
        <source>Showing the latest saved news index.</source>
        <translation>最後に保存したニュース一覧を表示しています。</translation>
    </message>
    <message id="retry">
        <source>Reload</source>
        <translation>再読み込み</translation>
    </message>
    <message id="published">
        <source>Published</source>
        <translation>公開日時</translation>
    </message>
    <message id="about">
        <source>About</source>
        <translation>このアプリについて</translation>
    </message>
    <message id="headline">
        <source>Headlines</source>
        <translation>トップニュース</translation>
    </message>
    <message id="latest">
        <source>Latest</source>
        <translation>新着</translation>
    </message>
    <message id="world">
        <source>World</source>
        <translation>国際</translation>
    </message>
    <message id="local">
        <source>Local / Region</source>
        <translation>地域</translation>
    </message>
    <message id="business">
        <source>Business</source>
        <translation>経済</translation>
    </message>
    <message id="technology">
        <source>Technology</source>
        <translation>テクノロジー</translation>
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
        <translation>エンタメ</translation>
    </message>
    <message id="sports">
        <source>Sports</source>
        <translation>スポーツ</translation>
    </message>
    <message id="health">
        <source>Health</source>
        <translation>健康</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>外観</translation>
    </message>
    <message id="systemTheme">
        <source>Follow system</source>
        <translation>システムに合わせる</translation>
    </message>
    <message id="light">
        <source>Light</source>
        <translation>ライト</translation>
    </message>
    <message id="dark">
        <source>Dark</source>
        <translation>ダーク</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message id="followDevice">
        <source>Follow device language</source>
        <translation>端末の言語に合わせる</translation>
    </message>
    <message id="contentLanguage">
        <source>Content language</source>
        <translation>ニュースの言語</translation>
    </message>
    <message id="followAppLanguage">
        <source>Follow app language</source>
        <translation>アプリの言語に合わせる</translation>
    </message>
    <message id="allLanguages">
        <source>All languages</source>
        <translation>すべての言語</translation>
    </message>
    <message id="contentRegion">
        <source>Content region</source>
        <translation>ニュースの地域</translation>
    </message>
    <message id="regionGlobal">
        <source>Global</source>
        <translation>世界</translation>
    </message>
    <message id="regionChina">
        <source>China</source>
        <translation>中国</translation>
    </message>
    <message id="regionUs">
        <source>United States</source>
        <translation>アメリカ</translation>
    </message>
    <message id="regionJapan">
        <source>Japan</source>
        <translation>日本</translation>
    </message>
    <message id="regionKorea">
        <source>Korea</source>
        <translation>韓国</translation>
    </message>
    <message id="regionEurope">
        <source>Europe</source>
        <translation>ヨーロッパ</translation>
    </message>
    <message id="regionSoutheastAsia">
        <source>Southeast Asia</source>
        <translation>東南アジア</translation>
    </message>
    <message id="personalizedNews">
        <source>Personalized news</source>
        <translation>ニュースのパーソナライズ</translation>
    </message>
    <message id="personalizedNewsDescription">
        <source>Adjust news order using reading, bookmarks, and interests on this device. Related data is never uploaded to HALCYRA servers.</source>
        <translation>この端末での閲覧、保存した記事、興味・関心をもとにニュースの並び順を調整します。関連データがハルシラのサーバーに送信されることはありません。</translation>
    </message>
    <message id="clearRecommendationData">
        <source>Clear recommendation data</source>
        <translation>おすすめデータを消去</translation>
    </message>
    <message id="clearRecommendationDescription">
        <source>Deletes local interests and feedback. Bookmarks and ordinary reading history remain.</source>
        <translation>端末内の興味・関心とフィードバックを削除します。保存した記事と通常の閲覧履歴は残ります。</translation>
    </message>
    <message id="privacyNote">
        <source>No sign-in or ads required. Reading history stays on this device. Optional account sync and anonymous aggregate statistics never include the articles you read or search terms.</source>
        <translation>ログインも広告もありません。閲覧履歴はこの端末に保存されます。任意のアカウント同期や匿名の集計統計に、読んだ記事や検索語が含まれることはありません。</translation>
    </message>
    <message id="translationModels">
        <source>Translation models</source>
        <translation>翻訳モデル</translation>
    </message>
    <message id="downloaded">
        <source>Downloaded</source>
        <translation>ダウンロード済み</translation>
    </message>
    <message id="notDownloaded">
        <source>Not downloaded</source>
        <translation>未ダウンロード</translation>
    </message>
    <message id="downloadModel">
        <source>Download</source>
        <translation>ダウンロード</translation>
    </message>
    <message id="downloadRequired">
        <source>An offline translation model is required.</source>
        <translation>オフライン翻訳モデルが必要です。</translation>
    </message>
    <message id="downloadPrompt">
        <source>Download the offline model for %1?</source>
        <translation>%1のオフライン翻訳モデルをダウンロードしますか？</translation>
    </message>
    <message id="translateStory">
        <source>Translate this story</source>
        <translation>この記事を翻訳</translation>
    </message>
    <message id="showTranslation">
        <source>Translation</source>
        <translation>翻訳</translation>
    </message>
    <message id="showOriginal">
        <source>Original</source>
        <translation>原文</translation>
    </message>
    <message id="translationCredit">
        <source>Powered by Google Translate</source>
        <translation>Google 翻訳を使用しています</translation>
    </message>
    <message id="translationDisclaimer">
        <source>THIS SERVICE MAY CONTAIN TRANSLATIONS POWERED BY GOOGLE. GOOGLE DISCLAIMS ALL WARRANTIES RELATED TO THE TRANSLATIONS, EXPRESS OR IMPLIED, INCLUDING ANY WARRANTIES OF ACCURACY, RELIABILITY, AND ANY IMPLIED WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.</source>
        <translation>THIS SERVICE MAY CONTAIN TRANSLATIONS POWERED BY GOOGLE. GOOGLE DISCLAIMS ALL WARRANTIES RELATED TO THE TRANSLATIONS, EXPRESS OR IMPLIED, INCLUDING ANY WARRANTIES OF ACCURACY, RELIABILITY, AND ANY IMPLIED WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.</translation>
    </message>
    <message id="originalStory">
        <source>View original page</source>
        <translation>元のページを表示</translation>
    </message>
    <message id="saveStory">
        <source>Save story</source>
        <translation>記事を保存</translation>
    </message>
    <message id="removeSaved">
        <source>Remove saved story</source>
        <translation>保存を解除</translation>
    </message>
    <message id="focusReading">
        <source>Focus reading</source>
        <translation>集中モード</translation>
    </message>
    <message id="readerUnavailable">
        <source>Reader mode could not be generated. Retry or view the original article.</source>
        <translation>リーダー表示を作成できませんでした。もう一度試すか、元の記事をご覧ください。</translation>
    </message>
    <message id="whyRecommended">
        <source>Why this story</source>
        <translation>この記事が表示される理由</translation>
    </message>
    <message id="reasonCategory">
        <source>You often read this category</source>
        <translation>このカテゴリをよく読んでいます</translation>
    </message>
    <message id="reasonSource">
        <source>You have saved stories from this source</source>
        <translation>この配信元の記事を保存しています</translation>
    </message>
    <message id="reasonRecent">
        <source>Recent news</source>
        <translation>新しいニュース</translation>
    </message>
    <message id="reasonPublic">
        <source>Important public news</source>
        <translation>社会的に重要なニュース</translation>
    </message>
    <message id="notInterested">
        <source>Not interested</source>
        <translation>興味がない</translation>
    </message>
    <message id="blockSource">
        <source>Block this source</source>
        <translation>この配信元をブロック</translation>
    </message>
    <message id="eventTimeline">
        <source>Event timeline</source>
        <translation>トピックの経緯</translation>
    </message>
    <message id="eventOngoing">
        <source>Event ongoing</source>
        <translation>進行中のトピック</translation>
    </message>
    <message id="eventReportsCount">
        <source>%1 reports · %2 key moments</source>
        <translation>報道%1件 · 重要な節目%2件</translation>
    </message>
    <message id="eventWhatHappened">
        <source>What happened</source>
        <translation>何が起きたか</translation>
    </message>
    <message id="eventFullTimeline">
        <source>Full timeline</source>
        <translation>経緯をすべて見る</translation>
    </message>
    <message id="eventFromStart">
        <source>From the beginning</source>
        <translation>発端から</translation>
    </message>
    <message id="eventSourceHeadline">
        <source>Headline from the cited publisher; follow the sources for details.</source>
        <translation>引用元メディアの見出しです。詳しくは各出典をご確認ください。</translation>
    </message>
    <message id="eventOfficial">
        <source>Official release</source>
        <translation>公式発表</translation>
    </message>
    <message id="eventConfirmed">
        <source>Confirmed fact</source>
        <translation>確認済みの事実</translation>
    </message>
    <message id="eventAnalysis">
        <source>Analysis</source>
        <translation>分析</translation>
    </message>
    <message id="eventUnconfirmed">
        <source>Awaiting confirmation</source>
        <translation>未確認</translation>
    </message>
    <message id="eventFirstReport">
        <source>First report</source>
        <translation>第一報</translation>
    </message>
    <message id="eventFirstLatest">
        <source>First and latest report</source>
        <translation>第一報・最新報</translation>
    </message>
    <message id="eventResponse">
        <source>Reported response</source>
        <translation>報じられた反応</translation>
    </message>
    <message id="eventLatestStatus">
        <source>Latest reporting</source>
        <translation>最新の報道</translation>
    </message>
    <message id="eventMediaReport">
        <source>Media report</source>
        <translation>メディア報道</translation>
    </message>
    <message id="eventDevelopment">
        <source>Key development</source>
        <translation>重要な進展</translation>
    </message>
    <message id="eventNoMoments">
        <source>No key moments yet</source>
        <translation>重要な節目はまだありません</translation>
    </message>
    <message id="settingsUnreadable">
        <source>The settings could not be read, so the app cannot start.
Database: %1
Cause: %2</source>
        <translation>設定を読み込めなかったため、アプリを起動できません。
データベース：%1
原因：%2</translation>
    </message>
    <message id="storyRead">
        <source>Read</source>
        <translation>既読</translation>
    </message>
    <message id="loadingNews">
        <source>Loading news</source>
        <translation>ニュースを読み込み中</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>戻る</translation>
    </message>
</context>
</TS>
