<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th" sourcelanguage="en">
<context>
    <name></name>
    <message id="appName">
        <source>HALCYRA NEWS</source>
        <translation>HALCYRA NEWS</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>การตั้งค่า</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation>ค้นหา</translation>
    </message>
    <message id="searchHint">
        <source>Search recent news</source>
        <translation>ค้นหาข่าวล่าสุด</translation>
    </message>
    <message id="filter">
        <source>Filter</source>
        <translation>ตัวกรอง</translation>
    </message>
    <message id="categories">
        <source>Categories</source>
        <translation>หมวดหมู่</translation>
    </message>
    <message id="today">
        <source>Today</source>
        <translation>วันนี้</translation>
    </message>
    <message id="saved">
        <source>Saved</source>
        <translation>ที่บันทึกไว้</translation>
    </message>
    <message id="readLater">
        <source>Read later</source>
        <translation>อ่านภายหลัง</translation>
    </message>
    <message id="emptySaved">
        <source>Saved stories stay on this device.</source>
        <translation>ข่าวที่บันทึกไว้จะเก็บอยู่ในอุปกรณ์นี้เท่านั้น</translation>
    </message>
    <message id="emptyNews">
        <source>No recent news is available yet.</source>
        <translation>ยังไม่มีข่าวล่าสุดในขณะนี้</translation>
    </message>
    <message id="dataError">
        <source>News is temporarily unavailable</source>
        <translation>ไม่สามารถแสดงข่าวได้ชั่วคราว</translation>
    </message>
    <message id="checkNetwork">
        <source>Check your connection and try again.</source>
        <translation>ตรวจสอบการเชื่อมต่อแล้วลองอีกครั้ง</translation>
    </message>
    <message id="offlineNotice">
        <source>Showing the latest saved news index.</source>
        <translation>กำลังแสดงรายการข่าวที่บันทึกไว้ล่าสุด</translation>
    </message>
    <message id="retry">
        <source>Reload</source>
        <translation>โหลดใหม่</translation>
    </message>
    <message id="published">
        <source>Published</source>
        <translation>เผยแพร่เมื่อ</translation>
    </message>
    <message id="about">
        <source>About</source>
        <translation>เกี่ยวกับ</translation>
    </message>
    <message id="headline">
        <source>Headlines</source>
        <translation>ข่าวเด่น</translation>
    </message>
    <message id="latest">
        <source>Latest</source>
        <translation>ล่าสุด</translation>
    </message>
    <message id="world">
        <source>World</source>
        <translation>ต่างประเทศ</translation>
    </message>
    <message id="local">
        <source>Local / Region</source>
        <translation>ท้องถิ่น / ภูมิภาค</translation>
    </message>
    <message id="business">
        <source>Business</source>
        <translation>ธุรกิจ</translation>
    </message>
    <message id="technology">
        <source>Technology</source>
        <translation>เทคโนโลยี</translation>
    </message>
    <message id="science">
        <source>Science</source>
        <translation>วิทยาศาสตร์</translation>
    </message>
    <message id="society">
        <source>Society</source>
        <translation>สังคม</translation>
    </message>
    <message id="culture">
        <source>Culture</source>
        <translation>วัฒนธรรม</translation>
    </message>
    <message id="entertainment">
        <source>Entertainment</source>
        <translation>บันเทิง</translation>
    </message>
    <message id="sports">
        <source>Sports</source>
        <translation>กีฬา</translation>
    </message>
    <message id="health">
        <source>Health</source>
        <translation>สุขภาพ</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>รูปลักษณ์</translation>
    </message>
    <message id="systemTheme">
        <source>Follow system</source>
        <translation>ตามระบบ</translation>
    </message>
    <message id="light">
        <source>Light</source>
        <translation>สว่าง</translation>
    </message>
    <message id="dark">
        <source>Dark</source>
        <translation>มืด</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>ภาษา</translation>
    </message>
    <message id="followDevice">
        <source>Follow device language</source>
        <translation>ใช้ภาษาของอุปกรณ์</translation>
    </message>
    <message id="contentLanguage">
        <source>Content language</source>
        <translation>ภาษาของข่าว</translation>
    </message>
    <message id="followAppLanguage">
        <source>Follow app language</source>
        <translation>ใช้ภาษาของแอป</translation>
    </message>
    <message id="allLanguages">
        <source>All languages</source>
        <translation>ทุกภาษา</translation>
    </message>
    <message id="contentRegion">
        <source>Content region</source>
        <translation>ภูมิภาคของข่าว</translation>
    </message>
    <message id="regionGlobal">
        <source>Global</source>
        <translation>ทั่วโลก</translation>
    </message>
    <message id="regionChina">
        <source>China</source>
        <translation>จีน</translation>
    </message>
    <message id="regionUs">
        <source>United States</source>
        <translation>สหรัฐอเมริกา</translation>
    </message>
    <message id="regionJapan">
        <source>Japan</source>
        <translation>ญี่ปุ่น</translation>
    </message>
    <message id="regionKorea">
        <source>Korea</source>
        <translation>เกาหลี</translation>
    </message>
    <message id="regionEurope">
        <source>Europe</source>
        <translation>ยุโรป</translation>
    </message>
    <message id="regionSoutheastAsia">
        <source>Southeast Asia</source>
        <translation>เอเชียตะวันออกเฉียงใต้</translation>
    </message>
    <message id="personalizedNews">
        <source>Personalized news</source>
        <translation>ข่าวที่ปรับให้เหมาะกับคุณ</translation>
    </message>
    <message id="personalizedNewsDescription">
        <source>Adjust news order using reading, bookmarks, and interests on this device. Related data is never uploaded to HALCYRA servers.</source>
        <translation>จัดลำดับข่าวตามการอ่าน ข่าวที่บันทึกไว้ และความสนใจของคุณบนอุปกรณ์นี้ ข้อมูลที่เกี่ยวข้องจะไม่ถูกอัปโหลดไปยังเซิร์ฟเวอร์ของ HALCYRA</translation>
    </message>
    <message id="clearRecommendationData">
        <source>Clear recommendation data</source>
        <translation>ล้างข้อมูลการแนะนำ</translation>
    </message>
    <message id="clearRecommendationDescription">
        <source>Deletes local interests and feedback. Bookmarks and ordinary reading history remain.</source>
        <translation>ลบความสนใจและความคิดเห็นที่เก็บไว้ในอุปกรณ์ ข่าวที่บันทึกไว้และประวัติการอ่านทั่วไปจะยังคงอยู่</translation>
    </message>
    <message id="privacyNote">
        <source>No sign-in or ads required. Reading history stays on this device. Optional account sync and anonymous aggregate statistics never include the articles you read or search terms.</source>
        <translation>ไม่ต้องลงชื่อเข้าใช้และไม่มีโฆษณา ประวัติการอ่านจะอยู่ในอุปกรณ์นี้ การซิงค์บัญชีซึ่งเป็นตัวเลือกเสริมและสถิติรวมแบบไม่ระบุตัวตนจะไม่มีข่าวที่คุณอ่านหรือคำที่คุณค้นหา</translation>
    </message>
    <message id="translationModels">
        <source>Translation models</source>
        <translation>โมเดลแปลภาษา</translation>
    </message>
    <message id="downloaded">
        <source>Downloaded</source>
        <translation>ดาวน์โหลดแล้ว</translation>
    </message>
    <message id="notDownloaded">
        <source>Not downloaded</source>
        <translation>ยังไม่ได้ดาวน์โหลด</translation>
    </message>
    <message id="downloadModel">
        <source>Download</source>
        <translation>ดาวน์โหลด</translation>
    </message>
    <message id="downloadRequired">
        <source>An offline translation model is required.</source>
        <translation>ต้องใช้โมเดลแปลภาษาแบบออฟไลน์</translation>
    </message>
    <message id="downloadPrompt">
        <source>Download the offline model for %1?</source>
        <translation>ดาวน์โหลดโมเดลแปลภาษา %1 แบบออฟไลน์หรือไม่</translation>
    </message>
    <message id="translateStory">
        <source>Translate this story</source>
        <translation>แปลข่าวนี้</translation>
    </message>
    <message id="showTranslation">
        <source>Translation</source>
        <translation>คำแปล</translation>
    </message>
    <message id="showOriginal">
        <source>Original</source>
        <translation>ต้นฉบับ</translation>
    </message>
    <message id="translationCredit">
        <source>Powered by Google Translate</source>
        <translation>ขับเคลื่อนโดย Google แปลภาษา</translation>
    </message>
    <message id="translationDisclaimer">
        <source>THIS SERVICE MAY CONTAIN TRANSLATIONS POWERED BY GOOGLE. GOOGLE DISCLAIMS ALL WARRANTIES RELATED TO THE TRANSLATIONS, EXPRESS OR IMPLIED, INCLUDING ANY WARRANTIES OF ACCURACY, RELIABILITY, AND ANY IMPLIED WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.</source>
        <translation>THIS SERVICE MAY CONTAIN TRANSLATIONS POWERED BY GOOGLE. GOOGLE DISCLAIMS ALL WARRANTIES RELATED TO THE TRANSLATIONS, EXPRESS OR IMPLIED, INCLUDING ANY WARRANTIES OF ACCURACY, RELIABILITY, AND ANY IMPLIED WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.</translation>
    </message>
    <message id="originalStory">
        <source>View original page</source>
        <translation>ดูหน้าต้นฉบับ</translation>
    </message>
    <message id="saveStory">
        <source>Save story</source>
        <translation>บันทึกข่าว</translation>
    </message>
    <message id="removeSaved">
        <source>Remove saved story</source>
        <translation>นำออกจากที่บันทึกไว้</translation>
    </message>
    <message id="focusReading">
        <source>Focus reading</source>
        <translation>โหมดอ่านแบบโฟกัส</translation>
    </message>
    <message id="readerUnavailable">
        <source>Reader mode could not be generated. Retry or view the original article.</source>
        <translation>ไม่สามารถสร้างมุมมองสำหรับอ่านได้ ลองอีกครั้งหรือดูบทความต้นฉบับ</translation>
    </message>
    <message id="whyRecommended">
        <source>Why this story</source>
        <translation>ทำไมจึงแนะนำข่าวนี้</translation>
    </message>
    <message id="reasonCategory">
        <source>You often read this category</source>
        <translation>คุณอ่านหมวดนี้บ่อย</translation>
    </message>
    <message id="reasonSource">
        <source>You have saved stories from this source</source>
        <translation>คุณเคยบันทึกข่าวจากแหล่งข่าวนี้</translation>
    </message>
    <message id="reasonRecent">
        <source>Recent news</source>
        <translation>ข่าวล่าสุด</translation>
    </message>
    <message id="reasonPublic">
        <source>Important public news</source>
        <translation>ข่าวสำคัญต่อสาธารณะ</translation>
    </message>
    <message id="notInterested">
        <source>Not interested</source>
        <translation>ไม่สนใจ</translation>
    </message>
    <message id="blockSource">
        <source>Block this source</source>
        <translation>บล็อกแหล่งข่าวนี้</translation>
    </message>
    <message id="eventTimeline">
        <source>Event timeline</source>
        <translation>ลำดับเหตุการณ์</translation>
    </message>
    <message id="eventOngoing">
        <source>Event ongoing</source>
        <translation>เหตุการณ์ที่ยังดำเนินอยู่</translation>
    </message>
    <message id="eventReportsCount">
        <source>%1 reports · %2 key moments</source>
        <translation>ข่าว %1 เรื่อง · จุดสำคัญ %2 จุด</translation>
    </message>
    <message id="eventWhatHappened">
        <source>What happened</source>
        <translation>เกิดอะไรขึ้น</translation>
    </message>
    <message id="eventFullTimeline">
        <source>Full timeline</source>
        <translation>ลำดับเหตุการณ์ทั้งหมด</translation>
    </message>
    <message id="eventFromStart">
        <source>From the beginning</source>
        <translation>ตั้งแต่ต้น</translation>
    </message>
    <message id="eventSourceHeadline">
        <source>Headline from the cited publisher; follow the sources for details.</source>
        <translation>พาดหัวจากสำนักข่าวที่อ้างอิง ดูรายละเอียดเพิ่มเติมได้จากแหล่งข่าว</translation>
    </message>
    <message id="eventOfficial">
        <source>Official release</source>
        <translation>แถลงการณ์อย่างเป็นทางการ</translation>
    </message>
    <message id="eventConfirmed">
        <source>Confirmed fact</source>
        <translation>ข้อเท็จจริงที่ยืนยันแล้ว</translation>
    </message>
    <message id="eventAnalysis">
        <source>Analysis</source>
        <translation>บทวิเคราะห์</translation>
    </message>
    <message id="eventUnconfirmed">
        <source>Awaiting confirmation</source>
        <translation>รอการยืนยัน</translation>
    </message>
    <message id="eventFirstReport">
        <source>First report</source>
        <translation>รายงานแรก</translation>
    </message>
    <message id="eventFirstLatest">
        <source>First and latest report</source>
        <translation>รายงานแรกและล่าสุด</translation>
    </message>
    <message id="eventResponse">
        <source>Reported response</source>
        <translation>ปฏิกิริยาที่มีการรายงาน</translation>
    </message>
    <message id="eventLatestStatus">
        <source>Latest reporting</source>
        <translation>รายงานล่าสุด</translation>
    </message>
    <message id="eventMediaReport">
        <source>Media report</source>
        <translation>รายงานจากสื่อ</translation>
    </message>
    <message id="eventDevelopment">
        <source>Key development</source>
        <translation>ความคืบหน้าสำคัญ</translation>
    </message>
    <message id="eventNoMoments">
        <source>No key moments yet</source>
        <translation>ยังไม่มีจุดสำคัญ</translation>
    </message>
    <message id="settingsUnreadable">
        <source>The settings could not be read, so the app cannot start.
Database: %1
Cause: %2</source>
        <translation>อ่านการตั้งค่าไม่ได้ จึงเปิดแอปไม่ได้
ฐานข้อมูล: %1
สาเหตุ: %2</translation>
    </message>
    <message id="storyRead">
        <source>Read</source>
        <translation>อ่านแล้ว</translation>
    </message>
    <message id="loadingNews">
        <source>Loading news</source>
        <translation>กำลังโหลดข่าว</translation>
    </message>
    <message id="back">
        <source>Back</source>
        <translation>ย้อนกลับ</translation>
    </message>
</context>
</TS>
