// Message boxes over QMessageBox, or the test answerer when one is installed.

#include "platform/ui/msgbox.h"

#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/ui/layer_texts.h"
#include "platform/ui/wnd_impl.h"

namespace {
ui_hooks::MessageBoxAnswerer& answerer() {
    static ui_hooks::MessageBoxAnswerer a;
    return a;
}

std::string& record_file() {
    static std::string path;
    return path;
}

void record(const CString& text) {
    if (record_file().empty()) return;
    CString line(text);
    line.Replace(u'\n', u' ');
    if (std::FILE* f = std::fopen(record_file().c_str(), "a")) {
        const std::string bytes = line.ToUtf8() + "\n";
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

// The button Enter presses: the first, or the second with MB_DEFBUTTON2.
int default_answer(UINT type) {
    const bool second = (type & MB_DEFBUTTON2) != 0;
    switch (type & 0x0f) {
        case MB_OKCANCEL:
            return second ? IDCANCEL : IDOK;
        case MB_ABORTRETRYIGNORE:
            return second ? IDRETRY : IDABORT;
        case MB_YESNOCANCEL:
        case MB_YESNO:
            return second ? IDNO : IDYES;
        case MB_RETRYCANCEL:
            return second ? IDCANCEL : IDRETRY;
        default:
            return IDOK;
    }
}

// The box's MB_ICON... flag as Qt's icon.
QMessageBox::Icon icon_of(UINT type) {
    switch (type & 0xf0) {
        case MB_ICONERROR:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONWARNING:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// Every box's buttons speak the program's language (the layer's texts), as the system's boxes
// speak the system's; Qt's own translation of them is never shown.
void label_button(QMessageBox& box, QMessageBox::StandardButton button, ui_texts::Text label) {
    if (QAbstractButton* b = box.button(button)) b->setText(uiq::qstr(ui_texts::get(label)));
}

}  // namespace

void ui_hooks::record_message_boxes_from_environment() {
    const char* path = std::getenv("PELLITH_MESSAGE_BOX_RECORD");
    record_file() = path ? path : "";
}

void ui_hooks::set_message_box_answerer(MessageBoxAnswerer a) {
    answerer() = std::move(a);
}

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) {
    const CString t(text), c(caption ? caption : u"Pellith");
    if (!record_file().empty()) {
        record(t);
        return default_answer(type);
    }
    if (answerer()) return answerer()(t, c, type);
    uiq::ensure_application();
    QWidget* ownerWidget = uiq::widget_of(CWnd::FromHandle(owner));
    QMessageBox box(ownerWidget);
    // It blocks its owner's window only; a box without an owner blocks no window.
    box.setWindowModality(ownerWidget ? Qt::WindowModal : Qt::NonModal);
    box.setText(uiq::qstr(t));
    box.setWindowTitle(uiq::qstr(c));
    box.setIcon(icon_of(type));
    struct Choice {
        QMessageBox::StandardButton button;
        int id;
        ui_texts::Text label;
    };
    std::vector<Choice> choices;
    switch (type & 0x0f) {
        case MB_OKCANCEL:
            choices = {{QMessageBox::Ok, IDOK, ui_texts::Text::Ok},
                       {QMessageBox::Cancel, IDCANCEL, ui_texts::Text::Cancel}};
            break;
        case MB_ABORTRETRYIGNORE:
            choices = {{QMessageBox::Abort, IDABORT, ui_texts::Text::Abort},
                       {QMessageBox::Retry, IDRETRY, ui_texts::Text::Retry},
                       {QMessageBox::Ignore, IDIGNORE, ui_texts::Text::Ignore}};
            break;
        case MB_YESNOCANCEL:
            choices = {{QMessageBox::Yes, IDYES, ui_texts::Text::Yes},
                       {QMessageBox::No, IDNO, ui_texts::Text::No},
                       {QMessageBox::Cancel, IDCANCEL, ui_texts::Text::Cancel}};
            break;
        case MB_YESNO:
            choices = {{QMessageBox::Yes, IDYES, ui_texts::Text::Yes},
                       {QMessageBox::No, IDNO, ui_texts::Text::No}};
            break;
        case MB_RETRYCANCEL:
            choices = {{QMessageBox::Retry, IDRETRY, ui_texts::Text::Retry},
                       {QMessageBox::Cancel, IDCANCEL, ui_texts::Text::Cancel}};
            break;
        default:
            choices = {{QMessageBox::Ok, IDOK, ui_texts::Text::Ok}};
            break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice& ch : choices) buttons |= ch.button;
    box.setStandardButtons(buttons);
    for (const Choice& ch : choices) label_button(box, ch.button, ch.label);
    const size_t def = (type & MB_DEFBUTTON2) && choices.size() > 1 ? 1 : 0;
    box.setDefaultButton(choices[def].button);
    const int pressed = box.exec();
    for (const Choice& ch : choices)
        if (pressed == ch.button) return ch.id;
    // Closed without a button: the cancel answer when there is one, else the only button.
    for (const Choice& ch : choices)
        if (ch.id == IDCANCEL) return IDCANCEL;
    return choices.size() == 1 ? choices[0].id : IDNO;
}

void ShowMessageBoxWithoutWaiting(HWND owner, const CString& text, const CString& caption, UINT icon) {
    const CString c = caption.IsEmpty() ? CString(u"Pellith") : caption;
    if (!record_file().empty()) {
        record(text);
        return;
    }
    if (answerer()) {
        answerer()(text, c, MB_OK | (icon & 0xf0));
        return;
    }
    uiq::ensure_application();
    auto* box = new QMessageBox(uiq::widget_of(CWnd::FromHandle(owner)));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->setText(uiq::qstr(text));
    box->setWindowTitle(uiq::qstr(c));
    // News told without an icon of its own shows the information icon.
    const QMessageBox::Icon shown = icon_of(icon);
    box->setIcon(shown == QMessageBox::NoIcon ? QMessageBox::Information : shown);
    box->setStandardButtons(QMessageBox::Ok);
    label_button(*box, QMessageBox::Ok, ui_texts::Text::Ok);
    box->show();
}

int AfxMessageBox(const CString& text, UINT type) {
    return MessageBox(nullptr, text.GetString(), nullptr, type);
}
