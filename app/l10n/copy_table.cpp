/*
 * Holds a fixed table of interface texts in eight languages and looks them up by locale code and
 * key. A lookup first picks the dictionary for the code, then scans its entries for the key, and
 * copyText() turns to English when either step finds nothing. The data is constant and built at
 * compile time, so lookups share no changing state and need no loading step beforehand.
 * copyTableHas() runs the same search without the English fallback, which makes gaps in a
 * dictionary visible.
 */
#include "l10n/copy_table.h"

#include <QStringView>

#include <span>
#include <string_view>

namespace halcyra {

namespace {

// One text under its key. Both views point at string literals, which live as long as the program,
// so nothing is allocated or freed. A view built on a temporary string would dangle.
struct CopyEntry {
    std::u16string_view key;
    std::u16string_view text;
};

// Ties a locale code to its entries. The span refers to one of the arrays below and takes its
// length from it, so dictionaries may differ in size and no count has to be kept up by hand.
struct CopyDictionary {
    std::u16string_view code;
    std::span<const CopyEntry> entries;
};

// Simplified Chinese has the same 31 keys as the English table. The brand is written in Chinese
// characters in "login", while the HALCYRA Token name stays in Latin letters. Gaps in the
// Traditional Chinese table are not filled from here: copyText() goes straight to English.
constexpr CopyEntry zhHans[] = {
    {u"title", u"个人中心"},
    {u"login", u"登录海西拉"},
    {u"register", u"快速注册"},
    {u"user", u"用户名"},
    {u"password", u"密码"},
    {u"code", u"6 位验证码"},
    {u"mfaRequired", u"安全验证：此账号已启用 HALCYRA Token，请输入当前显示的 6 位验证码。"},
    {u"mfaConfirm", u"确认并登录"},
    {u"mfaBack", u"返回账号密码登录"},
    {u"mfaRecovery", u"无法使用 HALCYRA Token？"},
    {u"forgotPassword", u"忘记密码"},
    {u"forgotAccount", u"忘记账号"},
    {u"codeError", u"验证码错误，请输入 HALCYRA Token 当前显示的验证码。"},
    {u"loginError", u"账号或密码错误。"},
    {u"manage", u"账号管理"},
    {u"logout", u"退出登录"},
    {u"sync", u"轻量同步"},
    {u"syncPending", u"同步尚未接通"},
    {u"events", u"关注的事件"},
    {u"followEvent", u"关注此事件"},
    {u"unfollowEvent", u"取消关注事件"},
    {u"noFollowedEvents", u"还没有关注的事件"},
    {u"eventUnavailable", u"当前新闻索引中没有此事件"},
    {u"preferences", u"新闻偏好"},
    {u"privacy", u"隐私"},
    {u"webUnavailable", u"Corvane Web Core 在此平台上不可用"},
    {u"accountUnavailable", u"账号服务当前不可用。"},
    {u"sessionNotRemoved", u"无法从系统钥匙串中移除登录会话，请重试。"},
    {u"accountUnreachable", u"无法连接账号服务器，请检查网络后重试。"},
    {u"sessionNotKept", u"登录未能保存到系统钥匙串，请重试。"},
    {u"localFirst", u"无需登录，即可阅读、搜索、收藏和翻译新闻。"},
};

// No texts of the second-factor step, password and account recovery: those show in English.
constexpr CopyEntry zhHant[] = {
    {u"title", u"個人中心"},
    {u"login", u"登入海西拉"},
    {u"register", u"快速註冊"},
    {u"user", u"使用者名稱"},
    {u"password", u"密碼"},
    {u"code", u"6 位數驗證碼"},
    {u"loginError", u"帳號或密碼錯誤。"},
    {u"manage", u"帳號管理"},
    {u"logout", u"登出"},
    {u"sync", u"輕量同步"},
    {u"syncPending", u"同步尚未連線"},
    {u"events", u"追蹤的事件"},
    {u"followEvent", u"追蹤此事件"},
    {u"unfollowEvent", u"取消追蹤事件"},
    {u"noFollowedEvents", u"尚未追蹤任何事件"},
    {u"eventUnavailable", u"目前的新聞索引中沒有此事件"},
    {u"preferences", u"新聞偏好"},
    {u"privacy", u"隱私權"},
    {u"webUnavailable", u"Corvane Web Core 無法在此平台使用"},
    {u"accountUnavailable", u"帳號服務目前無法使用。"},
    {u"sessionNotRemoved", u"無法從系統鑰匙圈移除登入工作階段，請再試一次。"},
    {u"accountUnreachable", u"無法連線到帳號伺服器，請檢查網路後再試一次。"},
    {u"sessionNotKept", u"登入未能儲存到系統鑰匙圈，請再試一次。"},
    {u"localFirst", u"不需登入，即可閱讀、搜尋、收藏和翻譯新聞。"},
};

// The fallback for the other dictionaries, so a new key belongs here first. A key that is absent
// from this table and from the chosen one yields an empty string, which would show as a blank
// label. The order of entries has no effect on the result, but keeping it equal across the tables
// makes a gap easy to spot.
constexpr CopyEntry en[] = {
    {u"title", u"Personal Center"},
    {u"login", u"Sign in to HALCYRA"},
    {u"register", u"Quick registration"},
    {u"user", u"Username"},
    {u"password", u"Password"},
    {u"code", u"6-digit Verification Code"},
    {u"mfaRequired",
     u"Security verification: this account uses HALCYRA Token. Enter its current 6-digit code."},
    {u"mfaConfirm", u"Confirm and sign in"},
    {u"mfaBack", u"Back to account and password"},
    {u"mfaRecovery", u"Can’t use HALCYRA Token?"},
    {u"forgotPassword", u"Forgot password"},
    {u"forgotAccount", u"Forgot account"},
    {u"codeError", u"The code is incorrect. Use the current code shown in HALCYRA Token."},
    {u"loginError", u"The account name or password is incorrect."},
    {u"manage", u"Account management"},
    {u"logout", u"Sign out"},
    {u"sync", u"Light sync"},
    {u"syncPending", u"Sync is not connected yet"},
    {u"events", u"Followed events"},
    {u"followEvent", u"Follow this event"},
    {u"unfollowEvent", u"Unfollow event"},
    {u"noFollowedEvents", u"No followed events yet"},
    {u"eventUnavailable", u"This event is not in the current news index"},
    {u"preferences", u"News preferences"},
    {u"privacy", u"Privacy"},
    {u"webUnavailable", u"Corvane Web Core is unavailable on this platform"},
    {u"accountUnavailable", u"The account service is unavailable."},
    {u"sessionNotRemoved", u"The session could not be removed from the system keychain. Please try again."},
    {u"accountUnreachable", u"The account server could not be reached. Check the connection and try again."},
    {u"sessionNotKept", u"The sign-in could not be kept in the system keychain. Please try again."},
    {u"localFirst", u"Read, search, save, and translate news without signing in."},
};

// Carries the full set of keys, so no Korean text falls back to English. The keys are identifiers
// shared by all tables and must stay untranslated; a misspelled key here would not fail to
// compile, it would make that text appear in English.
constexpr CopyEntry ko[] = {
    {u"title", u"마이페이지"},
    {u"login", u"HALCYRA 로그인"},
    {u"register", u"빠른 가입"},
    {u"user", u"사용자 이름"},
    {u"password", u"비밀번호"},
    {u"code", u"6자리 인증 코드"},
    {u"mfaRequired",
     u"보안 확인: 이 계정은 HALCYRA Token을 사용합니다. 현재 표시된 6자리 코드를 입력하세요."},
    {u"mfaConfirm", u"확인 후 로그인"},
    {u"mfaBack", u"계정 및 비밀번호 입력으로 돌아가기"},
    {u"mfaRecovery", u"HALCYRA Token을 사용할 수 없나요?"},
    {u"forgotPassword", u"비밀번호 찾기"},
    {u"forgotAccount", u"계정 찾기"},
    {u"codeError", u"코드가 올바르지 않습니다. HALCYRA Token에 표시된 현재 코드를 입력하세요."},
    {u"loginError", u"계정 이름 또는 비밀번호가 올바르지 않습니다."},
    {u"manage", u"계정 관리"},
    {u"logout", u"로그아웃"},
    {u"sync", u"간편 동기화"},
    {u"syncPending", u"아직 동기화가 연결되지 않았습니다"},
    {u"events", u"팔로우한 사건"},
    {u"followEvent", u"이 사건 팔로우"},
    {u"unfollowEvent", u"사건 팔로우 취소"},
    {u"noFollowedEvents", u"아직 팔로우한 사건이 없습니다"},
    {u"eventUnavailable", u"이 사건은 현재 뉴스 목록에 없습니다"},
    {u"preferences", u"뉴스 환경설정"},
    {u"privacy", u"개인정보 보호"},
    {u"webUnavailable", u"이 플랫폼에서는 Corvane Web Core를 사용할 수 없습니다"},
    {u"accountUnavailable", u"계정 서비스를 사용할 수 없습니다."},
    {u"sessionNotRemoved", u"시스템 키체인에서 세션을 삭제할 수 없습니다. 다시 시도하세요."},
    {u"accountUnreachable", u"계정 서버에 연결할 수 없습니다. 연결을 확인한 후 다시 시도하세요."},
    {u"sessionNotKept", u"로그인 정보를 시스템 키체인에 저장할 수 없습니다. 다시 시도하세요."},
    {u"localFirst", u"로그인하지 않아도 뉴스를 읽고, 검색하고, 저장하고, 번역할 수 있습니다."},
};

// Carries the full set of keys. The "mfaRequired" text is split into two adjacent literals that
// the compiler joins into one; the space after "Token" at the end of the first piece is part of
// the text and would be lost if the pieces were rewrapped without it.
constexpr CopyEntry ja[] = {
    {u"title", u"マイページ"},
    {u"login", u"ハルシラにログイン"},
    {u"register", u"かんたん登録"},
    {u"user", u"ユーザー名"},
    {u"password", u"パスワード"},
    {u"code", u"6桁の確認コード"},
    {u"mfaRequired", u"セキュリティ確認：このアカウントは HALCYRA Token "
                     u"を使用しています。現在表示されている6桁のコードを入力してください。"},
    {u"mfaConfirm", u"確認してログイン"},
    {u"mfaBack", u"アカウントとパスワードの入力に戻る"},
    {u"mfaRecovery", u"HALCYRA Token を使用できない場合"},
    {u"forgotPassword", u"パスワードをお忘れの場合"},
    {u"forgotAccount", u"アカウントをお忘れの場合"},
    {u"codeError", u"コードが正しくありません。HALCYRA Token に現在表示されているコードを入力してください。"},
    {u"loginError", u"アカウント名またはパスワードが正しくありません。"},
    {u"manage", u"アカウント管理"},
    {u"logout", u"ログアウト"},
    {u"sync", u"簡易同期"},
    {u"syncPending", u"同期はまだ接続されていません"},
    {u"events", u"フォロー中のトピック"},
    {u"followEvent", u"このトピックをフォロー"},
    {u"unfollowEvent", u"トピックのフォローを解除"},
    {u"noFollowedEvents", u"フォロー中のトピックはまだありません"},
    {u"eventUnavailable", u"このトピックは現在のニュース一覧にありません"},
    {u"preferences", u"ニュースの設定"},
    {u"privacy", u"プライバシー"},
    {u"webUnavailable", u"Corvane Web Core はこのプラットフォームでは利用できません"},
    {u"accountUnavailable", u"アカウントサービスは利用できません。"},
    {u"sessionNotRemoved", u"システムのキーチェーンからセッションを削除できませんでした。もう一度お試しください。"},
    {u"accountUnreachable", u"アカウントサーバーに接続できません。接続を確認してもう一度お試しください。"},
    {u"sessionNotKept", u"サインインをシステムのキーチェーンに保存できませんでした。もう一度お試しください。"},
    {u"localFirst", u"ログインしなくても、ニュースの閲覧・検索・保存・翻訳ができます。"},
};

// Carries the full set of keys. The sentences have no closing full stop and are set apart by
// spaces, as is usual in Thai, and the "mfaRecovery" question is marked by its final words instead
// of a question mark.
constexpr CopyEntry th[] = {
    {u"title", u"บัญชีของฉัน"},
    {u"login", u"ลงชื่อเข้าใช้ HALCYRA"},
    {u"register", u"สมัครสมาชิกด่วน"},
    {u"user", u"ชื่อผู้ใช้"},
    {u"password", u"รหัสผ่าน"},
    {u"code", u"รหัสยืนยัน 6 หลัก"},
    {u"mfaRequired", u"การยืนยันความปลอดภัย: บัญชีนี้ใช้ HALCYRA Token โปรดป้อนรหัส 6 หลักที่แสดงอยู่ในขณะนี้"},
    {u"mfaConfirm", u"ยืนยันและลงชื่อเข้าใช้"},
    {u"mfaBack", u"กลับไปที่บัญชีและรหัสผ่าน"},
    {u"mfaRecovery", u"ใช้ HALCYRA Token ไม่ได้ใช่ไหม"},
    {u"forgotPassword", u"ลืมรหัสผ่าน"},
    {u"forgotAccount", u"ลืมบัญชี"},
    {u"codeError", u"รหัสไม่ถูกต้อง โปรดใช้รหัสที่แสดงอยู่ใน HALCYRA Token ในขณะนี้"},
    {u"loginError", u"ชื่อบัญชีหรือรหัสผ่านไม่ถูกต้อง"},
    {u"manage", u"จัดการบัญชี"},
    {u"logout", u"ออกจากระบบ"},
    {u"sync", u"ซิงค์แบบเบา"},
    {u"syncPending", u"ยังไม่ได้เชื่อมต่อการซิงค์"},
    {u"events", u"เหตุการณ์ที่ติดตาม"},
    {u"followEvent", u"ติดตามเหตุการณ์นี้"},
    {u"unfollowEvent", u"เลิกติดตามเหตุการณ์"},
    {u"noFollowedEvents", u"ยังไม่มีเหตุการณ์ที่ติดตาม"},
    {u"eventUnavailable", u"เหตุการณ์นี้ไม่อยู่ในรายการข่าวปัจจุบัน"},
    {u"preferences", u"การตั้งค่าข่าว"},
    {u"privacy", u"ความเป็นส่วนตัว"},
    {u"webUnavailable", u"Corvane Web Core ไม่พร้อมใช้งานบนแพลตฟอร์มนี้"},
    {u"accountUnavailable", u"บริการบัญชีไม่พร้อมใช้งาน"},
    {u"sessionNotRemoved", u"ไม่สามารถลบเซสชันออกจากพวงกุญแจของระบบได้ โปรดลองอีกครั้ง"},
    {u"accountUnreachable", u"ไม่สามารถเชื่อมต่อกับเซิร์ฟเวอร์บัญชีได้ โปรดตรวจสอบการเชื่อมต่อแล้วลองอีกครั้ง"},
    {u"sessionNotKept", u"ไม่สามารถเก็บการลงชื่อเข้าใช้ไว้ในพวงกุญแจของระบบได้ โปรดลองอีกครั้ง"},
    {u"localFirst", u"อ่าน ค้นหา บันทึก และแปลข่าวได้โดยไม่ต้องลงชื่อเข้าใช้"},
};

// Carries the full set of keys and addresses the reader formally, with "vous" forms. The split
// "mfaRequired" text needs the space that ends its first piece: without it the joined sentence
// would read "6chiffres". Apostrophes are the typographic ’ and not the straight one, so a search
// for these texts has to use the same character.
constexpr CopyEntry fr[] = {
    {u"title", u"Espace personnel"},
    {u"login", u"Se connecter à HALCYRA"},
    {u"register", u"Inscription rapide"},
    {u"user", u"Nom d’utilisateur"},
    {u"password", u"Mot de passe"},
    {u"code", u"Code de vérification à 6 chiffres"},
    {u"mfaRequired", u"Vérification de sécurité : ce compte utilise HALCYRA Token. Saisissez le code à 6 "
                     u"chiffres actuellement affiché."},
    {u"mfaConfirm", u"Confirmer et se connecter"},
    {u"mfaBack", u"Retour au compte et au mot de passe"},
    {u"mfaRecovery", u"Vous ne pouvez pas utiliser HALCYRA Token ?"},
    {u"forgotPassword", u"Mot de passe oublié"},
    {u"forgotAccount", u"Compte oublié"},
    {u"codeError", u"Code incorrect. Saisissez le code actuellement affiché dans HALCYRA Token."},
    {u"loginError", u"Le nom de compte ou le mot de passe est incorrect."},
    {u"manage", u"Gestion du compte"},
    {u"logout", u"Se déconnecter"},
    {u"sync", u"Synchronisation légère"},
    {u"syncPending", u"La synchronisation n’est pas encore connectée"},
    {u"events", u"Événements suivis"},
    {u"followEvent", u"Suivre cet événement"},
    {u"unfollowEvent", u"Ne plus suivre l’événement"},
    {u"noFollowedEvents", u"Aucun événement suivi pour l’instant"},
    {u"eventUnavailable", u"Cet événement ne figure pas dans l’index d’actualités actuel"},
    {u"preferences", u"Préférences d’actualité"},
    {u"privacy", u"Confidentialité"},
    {u"webUnavailable", u"Corvane Web Core n’est pas disponible sur cette plateforme"},
    {u"accountUnavailable", u"Le service de compte n’est pas disponible."},
    {u"sessionNotRemoved", u"La session n’a pas pu être retirée du trousseau du système. Veuillez réessayer."},
    {u"accountUnreachable", u"Le serveur de compte est injoignable. Vérifiez la connexion et réessayez."},
    {u"sessionNotKept", u"La connexion n’a pas pu être conservée dans le trousseau du système. Veuillez réessayer."},
    {u"localFirst", u"Lisez, recherchez, enregistrez et traduisez l’actualité sans vous connecter."},
};

// Carries the full set of keys. Direct address uses the formal "Sie", and several error texts end
// in an infinitive request such as "Bitte erneut versuchen." As in the French table, the space
// closing the first piece of "mfaRequired" separates two words after joining.
constexpr CopyEntry de[] = {
    {u"title", u"Persönlicher Bereich"},
    {u"login", u"Bei HALCYRA anmelden"},
    {u"register", u"Schnell registrieren"},
    {u"user", u"Benutzername"},
    {u"password", u"Passwort"},
    {u"code", u"6-stelliger Bestätigungscode"},
    {u"mfaRequired", u"Sicherheitsprüfung: Dieses Konto verwendet HALCYRA Token. Geben Sie den aktuell "
                     u"angezeigten 6-stelligen Code ein."},
    {u"mfaConfirm", u"Bestätigen und anmelden"},
    {u"mfaBack", u"Zurück zu Konto und Passwort"},
    {u"mfaRecovery", u"Sie können HALCYRA Token nicht verwenden?"},
    {u"forgotPassword", u"Passwort vergessen"},
    {u"forgotAccount", u"Konto vergessen"},
    {u"codeError", u"Der Code ist falsch. Geben Sie den aktuellen Code aus HALCYRA Token ein."},
    {u"loginError", u"Kontoname oder Passwort ist falsch."},
    {u"manage", u"Kontoverwaltung"},
    {u"logout", u"Abmelden"},
    {u"sync", u"Einfache Synchronisierung"},
    {u"syncPending", u"Die Synchronisierung ist noch nicht verbunden"},
    {u"events", u"Verfolgte Ereignisse"},
    {u"followEvent", u"Ereignis verfolgen"},
    {u"unfollowEvent", u"Ereignis nicht mehr verfolgen"},
    {u"noFollowedEvents", u"Noch keine verfolgten Ereignisse"},
    {u"eventUnavailable", u"Dieses Ereignis ist nicht im aktuellen Nachrichtenstand enthalten"},
    {u"preferences", u"Nachrichteneinstellungen"},
    {u"privacy", u"Datenschutz"},
    {u"webUnavailable", u"Corvane Web Core ist auf dieser Plattform nicht verfügbar"},
    {u"accountUnavailable", u"Der Kontodienst ist nicht verfügbar."},
    {u"sessionNotRemoved", u"Die Sitzung konnte nicht aus dem Schlüsselbund des Systems entfernt werden. Bitte erneut versuchen."},
    {u"accountUnreachable", u"Der Kontoserver ist nicht erreichbar. Bitte die Verbindung prüfen und erneut versuchen."},
    {u"sessionNotKept", u"Die Anmeldung konnte nicht im Schlüsselbund des Systems gespeichert werden. Bitte erneut versuchen."},
    {u"localFirst", u"Nachrichten lesen, suchen, speichern und übersetzen – ganz ohne Anmeldung."},
};

// The codes are matched exactly and are spelled like those of appLocaleCodes(), with a hyphen. A
// text set name such as "zh_Hant" finds no dictionary here and would be answered in English. A
// further language needs its own array and a line in this table; until then its code gets English
// texts.
constexpr CopyDictionary dictionaries[] = {
    {u"zh-Hans", zhHans}, {u"zh-Hant", zhHant}, {u"en", en}, {u"ko", ko},
    {u"ja", ja},          {u"th", th},          {u"fr", fr}, {u"de", de},
};

// Both types are views of UTF-16 text, so this wraps the same characters without copying them. It
// is what allows the constexpr data to be compared with a QString directly. The result is valid as
// long as the characters it points to, which for this table is the whole run of the program.
QStringView view(std::u16string_view text) {
    return QStringView(text.data(), qsizetype(text.size()));
}

// Returns a pointer into the constant table, which callers do not own, or null for an unknown
// code. The fallback is left to the caller, since copyText() wants English in that case and
// copyTableHas() wants a plain no. The comparison is case-sensitive: "EN" does not match "en".
const CopyDictionary* dictionary(const QString& code) {
    for (const CopyDictionary& candidate : dictionaries)
        if (view(candidate.code) == code)
            return &candidate;
    return nullptr;
}

// Accepts a null dictionary and then finds nothing, so the result of dictionary() can be passed in
// unchecked, as copyTableHas() does.
const CopyEntry* entry(const CopyDictionary* dictionary, const QString& key) {
    if (!dictionary)
        return nullptr;
    // A linear scan, fair for tables of at most 31 entries. The first match wins, so a second
    // entry with the same key would compile and have no effect.
    for (const CopyEntry& candidate : dictionary->entries)
        if (view(candidate.key) == key)
            return &candidate;
    // Null means the key is absent, which stays distinguishable from an entry whose text is empty.
    return nullptr;
}

} // namespace

// For "zh-Hant" and "login" the first search succeeds and gives "登入海西拉". For "zh-Hant" and
// "mfaBack" it finds nothing, and the second search gives "Back to account and password". An
// unknown key ends as an empty string, without an error or a log line.
QString copyText(const QString& localeCode, const QString& key) {
    const CopyDictionary* english = dictionary(QStringLiteral("en"));
    const CopyDictionary* chosen = dictionary(localeCode);
    // An unknown or empty code searches the English table from the start.
    const CopyEntry* found = entry(chosen ? chosen : english, key);
    // Fills a gap in one key without giving up the chosen language for the others. If English was
    // already the table searched, this repeats the scan with the same outcome.
    if (!found)
        found = entry(english, key);
    // toString() copies the characters into a QString of its own, so the caller's text does not
    // depend on the table.
    return found ? view(found->text).toString() : QString();
}

// Tells whether the dictionary of exactly this code has the key. The answer can be false although
// copyText() returns a text: "zh-Hant" with "mfaBack" is false here, and copyText() answers it in
// English. An unknown code gives false for any key.
bool copyTableHas(const QString& localeCode, const QString& key) {
    return entry(dictionary(localeCode), key) != nullptr;
}

} // namespace halcyra
