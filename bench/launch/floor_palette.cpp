// The least a program can be that does the palette's visible job: the
// gothic font in a drop-down of four entries and a button, the icon and the
// manifest, with nothing read or written. The launch figures of Vortale.exe
// read against it tell our own overhead from what any such window costs.
//
// Built a second time with LAUNCH_FLOOR_EDITOR, it also makes a hidden
// editor at the first idle moment: the same kinds and number of controls as
// Vortale's, its two picture drop-downs with their image lists, and nine
// entries in each (Vortale's hold 25 and 33 fixed ones). Its memory is the
// fair floor of a palette with its editor made ahead of the click.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <initializer_list>

namespace {

constexpr const wchar_t* GothicFace = L"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF";  // ＭＳ ゴシック

// WS_VISIBLE is left out, so both top-level windows start hidden: the palette is shown by
// ShowWindow, and the editor stays hidden.
constexpr DWORD Style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// Lets IsDialogMessageW move the focus among the child controls.
constexpr DWORD ExStyle = WS_EX_CONTROLPARENT;

// Turns a wanted client size into the outer size CreateWindowExW takes. The left and top edges
// come back negative, so callers use right - left and bottom - top. The styles must be those the
// window is created with, or the client area comes out at another size.
RECT OuterFor(int clientWidth, int clientHeight) {
    RECT rect{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&rect, Style, FALSE, ExStyle);
    return rect;
}

HFONT MakeGothic() {
    LOGFONTW font{};
    // A negative height asks for characters 13 pixels high; a positive one would be matched
    // against the cell height, which includes internal leading.
    font.lfHeight = -13;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = SHIFTJIS_CHARSET;
    lstrcpynW(font.lfFaceName, GothicFace, LF_FACESIZE);
    // The caller owns the font. WM_SETFONT does not hand it over, so it has to outlive the
    // controls that draw with it.
    return CreateFontIndirectW(&font);
}

// `place` holds left, top, width and height.
HWND Child(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, RECT place, HFONT font,
           int id) {
    // For a child window the menu argument carries the control's id, widened through INT_PTR to
    // pointer size. The right and bottom fields go in as width and height, as they stand.
    const HWND window = CreateWindowExW(
        0, className, text, WS_CHILD | WS_VISIBLE | style, place.left, place.top, place.right, place.bottom,
        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (window) SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return window;
}

#if LAUNCH_FLOOR_EDITOR
// One strip of plain swatches, as many as the editor's lists hold pictures.
HIMAGELIST MakeSwatches(int width, int height, int count) {
    const HIMAGELIST list = ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, count, 0);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width * count;
    // A negative height makes the bitmap top-down, so that row 0 of the memory is the top row.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* memory = nullptr;
    const HBITMAP strip = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    if (!list || !strip) return list;
    auto* pixels = static_cast<std::uint32_t*>(memory);
    // The top and bottom rows are black. Elsewhere x / width is the picture's number, and its
    // remainder by 3 shifts the red byte by 0, 8 or 16 bits: with width 32, x = 40 lies in picture
    // 1, shifts by 8 and gives green. Pictures thus run red, green, blue and round again. Rows of
    // 32-bit pixels need no padding, so y * width * count finds the row.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * count; ++x)
            pixels[y * width * count + x] =
                (y == 0 || y == height - 1) ? 0u : 0x00FF0000u >> (x / width % 3 * 8);
    // White is the transparent colour, and no pixel of the strip is white. The list takes its own
    // copy of the pixels, so the strip can be deleted at once.
    ImageList_AddMasked(list, strip, RGB(255, 255, 255));
    DeleteObject(strip);
    return list;
}

// Without WS_CHILD the parent argument makes the palette this window's owner, so the system
// destroys the editor along with the palette. The font is only borrowed. The result is null when
// the window itself cannot be made; a control that fails is passed over.
HWND MakeEditor(HWND owner, HFONT font) {
    const RECT outer = OuterFor(366, 259);
    const HWND editor = CreateWindowExW(ExStyle, L"LaunchFloorWindow", L"Editor floor", Style, 212, 107,
                                        outer.right - outer.left, outer.bottom - outer.top, owner, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
    if (!editor) return nullptr;
    // Ids count up from 100 in order of creation, clear of the palette's 1 and 2. The same order
    // is the tab order, so moving a Child call changes both.
    int id = 100;
    Child(editor, L"STATIC", L"\u30C7\u30FC\u30BF\u4E00\u89A7", 0, {0, 0, 65, 13}, font, id++);
    Child(editor, L"STATIC", L"\u30C7\u30FC\u30BF\u9805\u76EE", 0, {144, 0, 65, 13}, font, id++);
    Child(editor, L"LISTBOX", L"", WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY, {0, 16, 137, 185}, font,
          id++);
    Child(editor, L"BUTTON", L"\u25B2", WS_TABSTOP, {0, 200, 41, 25}, font, id++);
    Child(editor, L"BUTTON", L"\u25BC", WS_TABSTOP, {40, 200, 41, 25}, font, id++);
    Child(editor, L"BUTTON", L"\u524A\u9664", WS_TABSTOP, {80, 200, 57, 25}, font, id++);
    Child(editor, L"STATIC", L"", SS_ETCHEDFRAME, {144, 16, 217, 209}, font, id++);
    Child(editor, L"STATIC", L"\u540D\u79F0\uFF1A", 0, {152, 28, 39, 13}, font, id++);
    Child(editor, L"EDIT", L"", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, {192, 24, 161, 21}, font, id++);
    // The strips hold 26 and 34 pictures, though the nine entries below use just pictures 0 to 8.
    const HIMAGELIST lists[] = {MakeSwatches(32, 12, 26), MakeSwatches(32, 11, 34)};
    for (int box = 0; box < 2; ++box) {
        // The boxes sit at y = 48 and y = 72. The height of 200 includes the dropped-down list,
        // not just the closed box.
        const HWND pictures = Child(editor, WC_COMBOBOXEXW, L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                                    {152, 48 + 24 * box, 201, 200}, font, id++);
        SendMessageW(pictures, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(lists[box]));
        for (int i = 0; i < 9; ++i) {
            // An array, not a pointer to the literal, because the last character is overwritten
            // and pszText takes writable text. For i = 0 to 8 the full-width digit runs from 1 to
            // 9.
            wchar_t text[] = L"\u7DDA\u8272\uFF10";
            text[2] = static_cast<wchar_t>(L'\uFF11' + i);
            COMBOBOXEXITEMW item{};
            item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
            item.iItem = i;
            item.pszText = text;
            item.iImage = item.iSelectedImage = i;
            SendMessageW(pictures, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
    }
    Child(editor, L"STATIC", L"\u7DDA\u5E45(1/100mm\u5358\u4F4D)", 0, {152, 100, 122, 13}, font, id++);
    const HWND width =
        Child(editor, L"COMBOBOX", L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
              {280, 104, 73, 140}, font, id++);
    for (const wchar_t* entry : {L"0", L"13", L"18", L"25", L"35", L"50", L"70", L"100", L"140", L"200"})
        SendMessageW(width, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    Child(editor, L"STATIC", L"0:\u57FA\u672C\u7DDA\u5E45", 0, {200, 116, 66, 13}, font, id++);
    Child(editor, L"BUTTON", L"\u73FE\u5728\u306E\u7DDA\u5C5E\u6027\u8A2D\u5B9A\u3092\u53D6\u8FBC(&G)",
          WS_TABSTOP, {152, 164, 201, 25}, font, id++);
    Child(editor, L"BUTTON", L"\u8FFD\u52A0\u767B\u9332", WS_TABSTOP, {152, 200, 97, 25}, font, id++);
    Child(editor, L"BUTTON", L"\u7DE8\u96C6\u767B\u9332", WS_TABSTOP, {256, 200, 97, 25}, font, id++);
    Child(editor, L"STATIC", L"", SS_ETCHEDFRAME, {0, 230, 366, 29}, font, id++);
    Child(editor, L"BUTTON", L"\uFF2F\uFF2B(&Y)", WS_TABSTOP | BS_DEFPUSHBUTTON, {8, 232, 89, 25}, font,
          id++);
    Child(editor, L"BUTTON", L"\u30AD\u30E3\u30F3\u30BB\u30EB(&N)", WS_TABSTOP, {112, 232, 121, 25}, font,
          id++);
    return editor;
}
#endif

LRESULT CALLBACK FloorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Both top-level windows share this procedure. The palette has no owner, so its destruction
    // ends the message loop; the editor has one, so its own destruction does not.
    if (message == WM_DESTROY && GetWindow(window, GW_OWNER) == nullptr) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    // ICC_USEREX_CLASSES registers the ComboBoxEx class, which has to happen before the editor's
    // picture drop-downs are created.
    controls.dwICC = ICC_USEREX_CLASSES | ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = FloorWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = L"LaunchFloorWindow";
    if (RegisterClassW(&windowClass) == 0) return 1;
    const HFONT font = MakeGothic();
    // The client area just fits its two controls: the button starts at 128, one pixel over the
    // list's right edge, and ends at 128 + 21 = 149.
    const RECT outer = OuterFor(149, 21);
    const HWND window = CreateWindowExW(ExStyle, windowClass.lpszClassName, L"Palette floor", Style, 192, 107,
                                        outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                                        instance, nullptr);
    if (window == nullptr) return 1;
    const int iconSize = GetSystemMetrics(SM_CXSMICON);
    // The icon is resource 1 of the program, loaded at the small size and used for both the small
    // and the big icon. If it cannot be loaded, the window goes without.
    if (const auto icon = static_cast<HICON>(
            LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, iconSize, iconSize, LR_DEFAULTCOLOR))) {
        SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    }
    const HWND list = Child(window, L"COMBOBOX", L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                            {0, 0, 129, 200}, font, 1);
    for (const wchar_t* entry :
         {L"(\u7121\u6307\u5B9A)", L"\u5916\u5F62\u7DDA", L"\u4E2D\u5FC3\u7DDA", L"\u57FA\u6E96\u7DDA"})
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    SendMessageW(list, CB_SETCURSEL, 0, 0);
    Child(window, L"BUTTON", L"\u8A2D", WS_TABSTOP, {128, 0, 21, 21}, font, 2);
    ShowWindow(window, SW_SHOWNORMAL);
    // Sends a pending WM_PAINT straight to the window instead of leaving it until the queue is
    // empty.
    UpdateWindow(window);
#if LAUNCH_FLOOR_EDITOR
    bool editorMade = false;
#endif
    MSG message;
    for (;;) {
#if LAUNCH_FLOOR_EDITOR
        // The first idle moment, as a program sees it: no message waits.
        if (!editorMade && !PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            // Set before the call, so the editor is tried just once even if making it fails. The
            // peek leaves its message in place for GetMessageW, and since it also reports pending
            // paints, the palette's controls are drawn before the editor is made.
            editorMade = true;
            MakeEditor(window, font);
        }
#endif
        // Zero is WM_QUIT and -1 an error; both end the loop.
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) break;
        // The root of the message's window is looked up each time, so Tab and the other dialog
        // keys work within whichever top-level window the message belongs to. Messages handled
        // here must not be dispatched again.
        if (IsDialogMessageW(GetAncestor(message.hwnd, GA_ROOT), &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // After WM_QUIT the palette and its controls are already destroyed, so nothing draws with the
    // font any more.
    DeleteObject(font);
    return 0;
}
