/*
 * Fills the settings table from one of two constant row sets, chosen by the current language name.
 * InitData() empties the table before it calls loadRecords(), so the two sets never mix.
 */
#include "game/config/CommonTemplate.h"

#include <memory>

namespace {

struct Row {
    const char* key;
    const char* value;
};

// Only the subject and body texts differ between the variants.
constexpr Row kEnglishRows[] = {
    {"Google:THIS_APP_ID", "com.zarvelle.makeover"},
    {"Google:THIS_APP_STORE_URL", "https://zarvelle.example/app/makeover"},
    {"Google:THIS_APP_STORE_URL_LONG", "https://zarvelle.example/store/apps/details?id=com.zarvelle.makeover"},
    {"Google:EMAIL_FEEDBACK", "feedback@zarvelle.example|Zarvelle Makeover feedback V"},
    {"Google:EMAIL_SHARE",
     "|Look at my Zarvelle makeover!|I made this look in Zarvelle Makeover. Play it too: %s|"},
    {"Google:SHARE_APP_ID", "zarvelle-social"},
    {"Google:SOCIAL_PAGE_URL", "https://zarvelle.example/social"},
    {"Google:SOCIAL_PAGE_URL_CN", "https://zarvelle.example/cn/social"},
};

// Keep the same keys as in the English rows: a key left out here is not taken from the other set,
// and Tem() would return null for it in Chinese.
constexpr Row kChineseRows[] = {
    {"Google:THIS_APP_ID", "com.zarvelle.makeover"},
    {"Google:THIS_APP_STORE_URL", "https://zarvelle.example/app/makeover"},
    {"Google:THIS_APP_STORE_URL_LONG", "https://zarvelle.example/store/apps/details?id=com.zarvelle.makeover"},
    {"Google:EMAIL_FEEDBACK", "feedback@zarvelle.example|Zarvelle 美妆游戏意见反馈 V"},
    {"Google:EMAIL_SHARE", "|快来看看我在 Zarvelle 做的造型！|这是我在 Zarvelle 美妆游戏里做的造型，一起来玩吧：%s|"},
    {"Google:SHARE_APP_ID", "zarvelle-social"},
    {"Google:SOCIAL_PAGE_URL", "https://zarvelle.example/social"},
    {"Google:SOCIAL_PAGE_URL_CN", "https://zarvelle.example/cn/social"},
};

// The array is taken by reference so that N is deduced and the two sets may differ in length.
template <size_t N>
void addRows(const Row (&rows)[N]) {
    for (const Row& row : rows) {
        auto record = std::make_unique<CommonTemplate>();
        record->Key = row.key;
        record->Value = row.value;
        CommonTemplate::addRecord(std::move(record));
    }
}

}  // namespace

void CommonTemplate::loadRecords() {
    // Any other name, "Default" included, gets the English rows.
    if (ConfigLanguageSetting::instance()->getCurLanguageName() == "Chinese") {
        addRows(kChineseRows);
    } else {
        addRows(kEnglishRows);
    }
}
