#pragma once

namespace editor {

// The editor's own texts, Shift-JIS bytes, as constant data.

inline constexpr char EditorCaption[] = "\x90\xfc\x91\xae\x90\xab for Norvask";  // 線属性 for Norvask
inline constexpr char DataListCaption[] = "\x83\x66\x81\x5b\x83\x5e\x88\xea\x97\x97";  // データ一覧
inline constexpr char DataItemCaption[] = "\x83\x66\x81\x5b\x83\x5e\x8d\x80\x96\xda";  // データ項目
inline constexpr char MoveUpCaption[] = "\x81\xa3";                                    // ▲
inline constexpr char MoveDownCaption[] = "\x81\xa5";                                  // ▼
inline constexpr char DeleteCaption[] = "\x8d\xed\x8f\x9c";                            // 削除
inline constexpr char NameLabelCaption[] = "\x96\xbc\x8f\xcc\x81\x46";                 // 名称：
inline constexpr char WidthLabelCaption[] =
    "\x90\xfc\x95\x9d(1/100mm\x92\x50\x88\xca) ";  // 線幅(1/100mm単位), a blank at the end
inline constexpr char BasicWidthEntry[] = "0:\x8a\xee\x96\x7b\x90\xfc\x95\x9d";  // 0:基本線幅
inline constexpr char ImportButtonCaption[] =
    "\x8c\xbb\x8d\xdd\x82\xcc\x90\xfc\x91\xae\x90\xab\x90\xdd\x92\xe8\x82\xf0\x8e\xe6\x8d\x9e(&G)";  // 現在の線属性設定を取込(&G)
inline constexpr char AddButtonCaption[] = "\x92\xc7\x89\xc1\x93\x6f\x98\x5e";     // 追加登録
inline constexpr char ChangeButtonCaption[] = "\x95\xd2\x8f\x57\x93\x6f\x98\x5e";  // 編集登録
inline constexpr char OkButtonCaption[] = "\x82\x6e\x82\x6a(&Y)";                  // ＯＫ(&Y)
inline constexpr char CancelButtonCaption[] =
    "\x83\x4c\x83\x83\x83\x93\x83\x5a\x83\x8b(&N)";  // キャンセル(&N)

}  // namespace editor
