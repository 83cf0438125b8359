#pragma once
// The tool's own fixed texts, Shift-JIS bytes.
#include "core/my_func.h"

inline const Text ApplicationTitle = "Vortale for Norvask";
inline const Text NoPresetEntry = "(\x96\xb3\x8e\x77\x92\xe8)";  // (無指定)
inline const Text ReadingNotice = "\x81\x96\x90\xfc\x91\xae\x90\xab\x93\xc7\x8d\x9e\x81\x96";  // ＊線属性読込＊
inline const Text EditorCaption = "\x90\xfc\x91\xae\x90\xab for Norvask";  // 線属性 for Norvask
inline const Text JapaneseFontName = "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";  // ＭＳ ゴシック
inline const Text SettingsButtonCaption = "\x90\xdd";  // 設
inline const Text DataListCaption = "\x83\x66\x81\x5b\x83\x5e\x88\xea\x97\x97";  // データ一覧
inline const Text DataItemCaption = "\x83\x66\x81\x5b\x83\x5e\x8d\x80\x96\xda";  // データ項目
inline const Text MoveUpCaption = "\x81\xa3";  // ▲
inline const Text MoveDownCaption = "\x81\xa5";  // ▼
inline const Text DeleteCaption = "\x8d\xed\x8f\x9c";  // 削除
inline const Text NameLabelCaption = "\x96\xbc\x8f\xcc\x81\x46";  // 名称：
inline const Text WidthLabelCaption = "\x90\xfc\x95\x9d(1/100mm\x92\x50\x88\xca) ";  // 線幅(1/100mm単位), a blank at the end
inline const Text BasicWidthEntry = "0:\x8a\xee\x96\x7b\x90\xfc\x95\x9d";  // 0:基本線幅
inline const Text ImportButtonCaption = "\x8c\xbb\x8d\xdd\x82\xcc\x90\xfc\x91\xae\x90\xab\x90\xdd\x92\xe8\x82\xf0\x8e\xe6\x8d\x9e(&G)";  // 現在の線属性設定を取込(&G)
inline const Text AddButtonCaption = "\x92\xc7\x89\xc1\x93\x6f\x98\x5e";  // 追加登録
inline const Text ChangeButtonCaption = "\x95\xd2\x8f\x57\x93\x6f\x98\x5e";  // 編集登録
inline const Text OkButtonCaption = "\x82\x6e\x82\x6a(&Y)";  // ＯＫ(&Y)
inline const Text CancelButtonCaption = "\x83\x4c\x83\x83\x83\x93\x83\x5a\x83\x8b(&N)";  // キャンセル(&N)
