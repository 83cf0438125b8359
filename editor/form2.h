#pragma once
// The preset editor, shown modally from the palette's settings button.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>

#include "files/exchange_file.h"
#include "state/shared_variables.h"
#include "widgets/widgets.h"

namespace editor {

class TForm2 {
public:
    TForm2(widgets::Application& application, state::SharedVariables& shared);
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;

    widgets::Form& Window() { return *window_; }

private:
    state::SharedVariables& shared_;
    // Before the window: the drop-downs draw from them until they are gone.
    std::unique_ptr<widgets::ImageList> imageList1_;
    std::unique_ptr<widgets::ImageList> imageList2_;
    std::unique_ptr<widgets::Form> window_;

public:
    // The initialisers of these references call window_, so they must stay declared below it.
    widgets::Label& Label1;
    widgets::Label& Label2;
    widgets::ListBox& ListBox1;
    widgets::Button& Button3;
    widgets::Button& Button4;
    widgets::Button& Button5;
    widgets::Panel& Panel2;
    widgets::Label& Label5;
    widgets::Edit& Edit1;
    widgets::ComboBoxEx& ComboBoxEx1;
    widgets::ComboBoxEx& ComboBoxEx2;
    widgets::Label& Label3;
    widgets::ComboBox& ComboBox1;
    widgets::Label& Label4;
    widgets::Button& Button8;
    widgets::Button& Button6;
    widgets::Button& Button7;
    widgets::Panel& Panel1;
    widgets::Button& Button1;
    widgets::Button& Button2;

    widgets::ImageList& ImageList1() { return *imageList1_; }
    widgets::ImageList& ImageList2() { return *imageList2_; }

    files::AttrValues EditorAttr;
    // What one read of the exchange file may hold; no bound but the memory
    // unless set.
    files::ReadLimit FileReadLimit;
    // Cleared at each showing and by cancel, set by OK.
    bool Accepted = false;

    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button8Click();
    [[nodiscard]] files::AttrReadResult LoadAttr(const platform::NativePath& path);
    void CodesToFields();

    void ListBox1Click();
    void Button6Click();
    void Button7Click();
    void Button3Click(widgets::Control& sender);
    void Button4Click(widgets::Control& sender);
    void Button5Click(widgets::Control& sender);

    // The number a list button carries: its handler acts on the list box
    // named "ListBox" and that number. 0 for any other control.
    int ListNumber(const widgets::Control& button) const;
    void SetListNumber(const widgets::Control& button, int number);

private:
    // The line the fields stand for, added after the list's lines or put in
    // the place of line `replacing`; none when a field fails its test.
    std::optional<core::Text> LineFromFields(std::optional<std::size_t> replacing);
    // The focus to the field at fault, and a balloon there that says why.
    std::nullopt_t Refuse(widgets::Control& field, const char* why);

    std::map<const widgets::Control*, int> listNumbers_;
};

}  // namespace editor
