/*
 * Supplies the start-up texts as one static table, while the base class does the key lookup and
 * the choice of language.
 */
#include "data/DictSystem.h"

// Texts per key: English, Japanese, Simplified Chinese, Traditional Chinese.
const sDictData DictSystem::m_info = {
    {"LogoSceneLoad1", {"Loading..", "ロード中・・", "加载中・・", "加載中・・"}},
    {"LogoSceneLoad2", {"Loading...", "ロード中・・・", "加载中・・・", "加載中・・・"}},
    {"LogoSceneLoad3", {"Loading", "ロード中", "加载中", "加載中"}},
    {"LogoSceneLoad4", {"Loading.", "ロード中・", "加载中・", "加載中・"}},
    {"LogoSceneCompleted", {"Completed", "準備完了", "加载完成", "載入完成"}},
    {"RegisterScenePlaceHolder", {"Touch Input", "タッチで入力", "触摸输入", "觸摸輸入"}},
};

// The same table answers every kind, so both Find overloads give the same text.
sDictData DictSystem::GetDictdata(int) { return m_info; }
