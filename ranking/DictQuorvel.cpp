/*
 * Supplies the status texts as one constant table that maps each key to its four translations,
 * whose order selects the language. Four keys, the two top-100 ones, OnlyRankRecv and SubmitScore,
 * carry a "%d" for the kind in at least some languages and serve as formats, so a literal percent
 * sign in them has to be doubled. The numbered connect texts form a cycle of two, three, no and
 * one dot.
 */
#include "ranking/DictQuorvel.h"

// Texts per key: English, Japanese, Simplified Chinese, Traditional Chinese. The four
// "LogoSceneConnect" Japanese texts begin with an ideographic space.
const sDictData DictQuorvel::m_info = {
    {"Register", {"Registering", "登録しています", "注册中", "註冊中"}},
    {"LoginAuth", {"Authenticating", "認証しています", "认证中", "認證中"}},
    {"Top100RankingRecv",
     {"Receiving top100 ranking(%d)", "Top100ランキング(%d)を取得しています", "获取Top100排名榜中", "獲取Top100排名榜中"}},
    {"My100RankingRecv",
     {"Receiving my100 ranking(%d)", "My100ランキング(%d)を取得しています", "获取MyTop100排名榜中", "獲取MyTop100排名榜中"}},
    {"OnlyRankRecv", {"Receiving rank(%d)", "順位(%d)を受信しています", "接收您的排名(%d)中", "接收您的排名(%d)中"}},
    {"SubmitScore", {"Sending score(%d)", "スコア(%d)を送信しています", "发送您的分数(%d)中", "發送您的分數(%d)中"}},
    {"RegisterSceneCompleted", {"Completed", "通信終了しました", "通信已结束", "通訊已結束"}},
    {"LogoSceneConnect1", {"Connecting..", "\u3000通信中・・", "连接中・・", "連接中・・"}},
    {"LogoSceneConnect2", {"Connecting...", "\u3000通信中・・・", "连接中・・・", "連接中・・・"}},
    {"LogoSceneConnect3", {"Connecting", "\u3000通信中", "连接中", "連接中"}},
    {"LogoSceneConnect4", {"Connecting.", "\u3000通信中・", "连接中・", "連接中・"}},
    {"LogoSceneCompleted", {"Completed", "通信終了しました", "通讯已结束", "通訊已結束"}},
    {"TitleSceneScoreSubmit1", {"Connecting..", "通信中・・", "连接中・・", "連接中・・"}},
    {"TitleSceneScoreSubmit2", {"Connecting...", "通信中・・・", "连接中・・・", "連接中・・・"}},
    {"TitleSceneScoreSubmit3", {"Connecting", "通信中", "连接中", "連接中"}},
    {"TitleSceneScoreSubmit4", {"Connecting.", "通信中・", "连接中・", "連接中・"}},
    {"TitleSceneScoreSubmitted", {"Completed", "通信終了しました", "通讯已结束", "通訊已結束"}},
    {"RankingSceneScoreSubmit1", {"Connecting..", "通信中・・", "连接中・・", "連接中・・"}},
    {"RankingSceneScoreSubmit2", {"Connecting...", "通信中・・・", "连接中・・・", "連接中・・・"}},
    {"RankingSceneScoreSubmit3", {"Connecting", "通信中", "连接中", "連接中"}},
    {"RankingSceneScoreSubmit4", {"Connecting.", "通信中・", "连接中・", "連接中・"}},
    {"RankingSceneSuccess", {"Success", "通信成功しました", "通讯成功", "通訊成功"}},
    {"RankingSceneError", {"Network Error", "通信失敗しました", "通讯失败", "通訊失敗"}},
};

// The argument is ignored because a single table serves every kind. The result is returned by
// value, so the constant table itself cannot be changed through it.
sDictData DictQuorvel::GetDictdata(int) { return m_info; }
