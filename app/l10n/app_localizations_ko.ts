<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="en">
<context>
    <name></name>
    <message id="appName">
        <source>HALCYRA NEWS</source>
        <translation>HALCYRA NEWS</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation>검색</translation>
    </message>
    <message id="searchHint">
        <source>Search recent news</source>
        <translation>최근 뉴스 검색</translation>
    </message>
    <message id="filter">
        <source>Filter</source>
        <translation>필터</translation>
    </message>
    <message id="categories">
        <source>Categories</source>
        <translation>카테고리</translation>
    </message>
    <message id="today">
        <source>Today</source>
        <translation>오늘</translation>
    </message>
    <message id="saved">
        <source>Saved</source>
        <translation>저장됨</translation>
    </message>
    <message id="readLater">
        <source>Read later</source>
        <translation>나중에 읽기</translation>
    </message>
    <message id="emptySaved">
        <source>Saved stories stay on this device.</source>
        <translation>저장한 기사는 이 기기에만 보관됩니다.</translation>
    </message>
    <message id="emptyNews">
        <source>No recent news is available yet.</source>
        <translation>아직 최신 뉴스가 없습니다.</translation>
    </message>
    <message id="dataError">
        <source>News is temporarily unavailable</source>
        <translation>일시적으로 뉴스를 불러올 수 없습니다</translation>
    </message>
    <message id="checkNetwork">
        <source>Check your connection and try again.</source>
        <translation>연결 상태를 확인한 후 다시 시도하세요.</translation>
    </message>
    <message id="offlineNotice">
        <source>Showing the latest saved news index.</source>
        <translation>마지막으로 저장된 뉴스 목록을 표시하고 있습니다.</translation>
    </message>
    <message id="retry">
        <source>Reload</source>
        <translation>새로고침</translation>
    </message>
    <message id="published">
        <source>Published</source>
        <translation>게시 시간</translation>
    </message>
    <message id="about">
        <source>About</source>
        <translation>정보</translation>
    </message>
    <message id="headline">
        <source>Headlines</source>
        <translation>주요 뉴스</translation>
    </message>
    <message id="latest">
        <source>Latest</source>
        <translation>최신</translation>
    </message>
    <message id="world">
        <source>World</source>
        <translation>국제</translation>
    </message>
    <message id="local">
        <source>Local / Region</source>
        <translation>지역</translation>
    </message>
    <message id="business">
        <source>Business</source>
        <translation>경제</translation>
    </message>
    <message id="technology">
        <source>Technology</source>
        <translation>테크</translation>
    </message>
    <message id="science">
        <source>Science</source>
        <translation>과학</translation>
    </message>
    <message id="society">
        <source>Society</source>
        <translation>사회</translation>
    </message>
    <message id="culture">
        <source>Culture</source>
        <translation>문화</translation>
    </message>
    <message id="entertainment">
        <source>Entertainment</source>
        <translation>연예</translation>
    </message>
    <message id="sports">
        <source>Sports</source>
        <translation>스포츠</translation>
    </message>
    <message id="health">
        <source>Health</source>
        <translation>건강</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>화면 스타일</translation>
    </message>
    <message id="systemTheme">
        <source>Follow system</source>
        <translation>시스템 설정 사용</translation>
    </message>
    <message id="light">
        <source>Light</source>
        <translation>라이트</translation>
    </message>
    <message id="dark">
        <source>Dark</source>
        <translation>다크</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>언어</translation>
    </message>
    <message id="followDevice">
        <source>Follow device language</source>
        <translation>기기 언어 사용</translation>
    </message>
    <message id="contentLanguage">
        <source>Content language</source>
        <translation>뉴스 언어</translation>
    </message>
    <message id="followAppLanguage">
        <source>Follow app language</source>
        <translation>앱 언어 사용</translation>
    </message>
    <message id="allLanguages">
        <source>All languages</source>
        <translation>모든 언어</translation>
    </message>
    <message id="contentRegion">
        <source>Content region</source>
        <translation>뉴스 지역</translation>
    </message>
    <message id="regionGlobal">
        <source>Global</source>
        <translation>전 세계</translation>
    </message>
    <message id="regionChina">
        <source>China</source>
        <translation>중국</translation>
    </message>
    <message id="regionUs">
        <source>United States</source>
        <translation>미국</translation>
    </message>
    <message id="regionJapan">
        <source>Japan</source>
        <translation>일본</translation>
    </message>
    <message id="regionKorea">
        <source>Korea</source>
        <translation>한국</translation>
    </message>
    <message id="regionEurope">
        <source>Europe</source>
        <translation>유럽</translation>
    </message>
    <message id="regionSoutheastAsia">
        <source>Southeast Asia</source>
        <translation>동남아시아</translation>
    </message>
    <message id="personalizedNews">
        <source>Personalized news</source>
        <translation>맞춤 뉴스</translation>
    </message>
    <message id="personalizedNewsDescription">
        <source>Adjust news order using reading, bookmarks, and interests on this device. Related data is never uploaded to HALCYRA servers.</source>
        <translation>이 기기에서의 읽기 기록, 저장한 기사, 관심사를 바탕으로 뉴스 순서를 조정합니다. 관련 데이터는 HALCYRA 서버로 전송되지 않습니다.</translation>
    </message>
    <message id="clearRecommendationData">
        <source>Clear recommendation data</source>
        <translation>추천 데이터 지우기</translation>
    </message>
    <message id="clearRecommendationDescription">
        <source>Deletes local interests and feedback. Bookmarks and ordinary reading history remain.</source>
        <translation>기기에 저장된 관심사와 피드백을 삭제합니다. 저장한 기사와 일반 읽기 기록은 그대로 유지됩니다.</translation>
    </message>
    <message id="privacyNote">
        <source>No sign-in or ads required. Reading history stays on this device. Optional account sync and anonymous aggregate statistics never include the articles you read or search terms.</source>
        <translation>로그인이나 광고 없이 이용할 수 있습니다. 읽기 기록은 이 기기에 보관됩니다. 선택 사항인 계정 동기화와 익명 집계 통계에는 읽은 기사나 검색어가 포함되지 않습니다.</translation>
    </message>
    <message id="translationModels">
        <source>Translation models</source>
        <translation>번역 모델</translation>
    </message>
    <message id="downloaded">
        <source>Downloaded</source>
        <translation>다운로드됨</translation>
    </message>
    <message id="notDownloaded">
        <source>Not downloaded</source>
        <translation>다운로드 안 됨</translation>
    </message>
    <message id="downloadModel">
        <source>Download</source>
        <translation>다운로드</translation>
    </message>
    <message id="downloadRequired">
        <source>An offline translation model is required.</source>
        <translation>오프라인 번역 모델이 필요합니다.</translation>
    </message>
    <message id="downloadPrompt">
        <source>Download the offline model for %1?</source>
        <translation>%1 오프라인 번역 모델을 다운로드할까요?</translation>
    </message>
    <message id="translateStory">
        <source>Translate this story</source>
        <translation>이 기사 번역</translation>
    </message>
    <message id="showTranslation">
        <source>Translation</source>
        <translation>번역문</translation>
    </message>
    <message id="showOriginal">
        <source>Original</source>
        <translation>원문</translation>
    </message>
    <message id="translationCredit">
        <source>Powered by Google Translate</source>
        <translation>Google 번역 제공</translation>
    </message>
    <message id="translationDisclaimer">
        <source>THIS SERVICE MAY CONTAIN TRANSLATIONS POWERED BY GOOGLE. GOOGLE DISCLAIMS ALL WARRANTIES RELATED TO THE TRANSLATIONS, EXPRESS OR IMPLIED, INCLUDING ANY WARRANTIES OF ACCURACY, RELIABILITY, AND ANY IMPLIED WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.</source>
        <translation>THIS SERVICE MAY CONTAIN TRANSLATIONS POWERED BY GOOGLE. GOOGLE DISCLAIMS ALL WARRANTIES RELATED TO THE TRANSLATIONS, EXPRESS OR IMPLIED, INCLUDING ANY WARRANTIES OF ACCURACY, RELIABILITY, AND ANY IMPLIED WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.</translation>
    </message>
    <message id="originalStory">
        <source>View original page</source>
        <translation>원문 페이지 보기</translation>
    </message>
    <message id="saveStory">
        <source>Save story</source>
        <translation>기사 저장</translation>
    </message>
    <message id="removeSaved">
        <source>Remove saved story</source>
        <translation>저장 취소</translation>
    </message>
    <message id="focusReading">
        <source>Focus reading</source>
        <translation>집중 모드</translation>
    </message>
    <message id="readerUnavailable">
        <source>Reader mode could not be generated. Retry or view the original article.</source>
        <translation>읽기 모드를 만들 수 없습니다. 다시 시도하거나 원문 기사를 확인하세요.</translation>
    </message>
    <message id="whyRecommended">
        <source>Why this story</source>
        <translation>추천 이유</translation>
    </message>
    <message id="reasonCategory">
        <source>You often read this category</source>
        <translation>자주 읽는 카테고리입니다</translation>
    </message>
    <message id="reasonSource">
        <source>You have saved stories from this source</source>
        <translation>이 언론사의 기사를 저장한 적이 있습니다</translation>
    </message>
    <message id="reasonRecent">
        <source>Recent news</source>
        <translation>최신 뉴스</translation>
    </message>
    <message id="reasonPublic">
        <source>Important public news</source>
        <translation>중요한 공공 뉴스</translation>
    </message>
    <message id="notInterested">
        <source>Not interested</source>
        <translation>관심 없음</translation>
    </message>
    <message id="blockSource">
        <source>Block this source</source>
        <translation>이 언론사 차단</translation>
    </message>
    <message id="eventTimeline">
        <source>Event timeline</source>
        <translation>사건 타임라인</translation>
    </message>
    <message id="eventOngoing">
        <source>Event ongoing</source>
        <translation>진행 중인 사건</translation>
    </message>
    <message id="eventReportsCount">
        <source>%1 reports · %2 key moments</source>
        <translation>보도 %1건 · 주요 순간 %2개</translation>
    </message>
    <message id="eventWhatHappened">
        <source>What happened</source>
        <translation>무슨 일이 있었나</translation>
    </message>
    <message id="eventFullTimeline">
        <source>Full timeline</source>
        <translation>전체 타임라인</translation>
    </message>
    <message id="eventFromStart">
        <source>From the beginning</source>
        <translation>처음부터</translation>
    </message>
    <message id="eventSourceHeadline">
        <source>Headline from the cited publisher; follow the sources for details.</source>
        <translation>인용한 언론사의 제목입니다. 자세한 내용은 출처를 확인하세요.</translation>
    </message>
    <message id="eventOfficial">
        <source>Official release</source>
        <translation>공식 발표</translation>
    </message>
    <message id="eventConfirmed">
        <source>Confirmed fact</source>
        <translation>확인된 사실</translation>
    </message>
    <message id="eventAnalysis">
        <source>Analysis</source>
        <translation>분석</translation>
    </message>
    <message id="eventUnconfirmed">
        <source>Awaiting confirmation</source>
        <translation>확인 대기 중</translation>
    </message>
    <message id="eventFirstReport">
        <source>First report</source>
        <translation>첫 보도</translation>
    </message>
    <message id="eventFirstLatest">
        <source>First and latest report</source>
        <translation>첫 보도이자 최신 보도</translation>
    </message>
    <message id="eventResponse">
        <source>Reported response</source>
        <translation>보도된 반응</translation>
    </message>
    <message id="eventLatestStatus">
        <source>Latest reporting</source>
        <translation>최신 보도</translation>
    </message>
    <message id="eventMediaReport">
        <source>Media report</source>
        <translation>언론 보도</translation>
    </message>
    <message id="eventDevelopment">
        <source>Key development</source>
        <translation>주요 전개</translation>
    </message>
    <message id="eventNoMoments">
        <source>No key moments yet</source>
        <translation>아직 주요 순간이 없습니다</translation>
    </message>
    <message id="settingsUnreadable">
        <source>The settings could not be read, so the app cannot start.
Database: %1
Cause: %2</source>
        <translation>설정을 읽을 수 없어 앱을 시작할 수 없습니다.
데이터베이스: %1
원인: %2</translation>
    </message>
    <message id="storyRead">
        <source>Read</source>
        <translation>읽음</translation>
    </message>
    <message id="loadingNews">
        <source>Loading news</source>
        <translation>뉴스를 불러오는 중</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>뒤로</translation>
    </message>
</context>
</TS>
