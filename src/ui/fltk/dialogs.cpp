/*
 * Builds the message boxes by hand in FLTK. BuildMessageBox wraps and measures the message, sizes
 * a window around the error icon, the text and a right-aligned row of buttons, and centres it on
 * the screen. ShowErrorBox runs a nested event loop on FLTK's thread until the box closes or the
 * main window goes, then deletes the box. AskYesNoFromAnotherThread hands a Question to FLTK's
 * thread through Fl::awake and blocks on its future. There ShowQuestion builds the box, and Answer
 * sets the promise and deletes the window.
 */
#include "ui/fltk/dialogs.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "ui/fltk/toolkit_text.h"
#include "ui/fltk/widgets.h"

namespace platform {

namespace {

constexpr int kMargin = 14;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kTextWidth = 320;

// A message box's window: Enter and keypad Enter press the button with the focus, or the
// first one (the default) when none has it, as on Windows, where Enter goes to the default
// button and the default button moves with the focus.
class MessageWindow : public Fl_Window {
  public:
    MessageWindow(int w, int h) : Fl_Window(w, h) {}
    std::vector<Fl_Button*> buttons;

    int handle(int event) override {
        const bool enter = Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter;
        // buttons[0] is the default, so the caption order given to BuildMessageBox decides which
        // button Enter presses when none has the focus.
        if ((event == FL_KEYBOARD || event == FL_SHORTCUT) && enter && !buttons.empty()) {
            Fl_Button* pressed = buttons[0];
            for (Fl_Button* button : buttons) {
                if (Fl::focus() == button) pressed = button;
            }
            // Runs the button's callback as a click would.
            pressed->do_callback();
            return 1;
        }
        return Fl_Window::handle(event);
    }
};

struct MessageBox {
    MessageWindow* window;
    std::vector<Fl_Button*> buttons;
};

// Used as an OK button's callback, so it hides the window holding the button.
void HideWindow(Fl_Widget* widget, void*) {
    widget->window()->hide();
}
void HideSelf(Fl_Widget* window, void*) {
    window->hide();
}

// The red disc with a white cross of the platform's error icon.
class ErrorIcon : public Fl_Box {
  public:
    ErrorIcon(int x, int y) : Fl_Box(x, y, kIconSize, kIconSize) {}
    void draw() override {
        fl_color(fl_rgb_color(220, 40, 40));
        fl_pie(x(), y(), w(), h(), 0, 360);
        fl_color(FL_WHITE);
        fl_line_style(FL_SOLID, 3);
        const int inset = 10;
        fl_line(x() + inset, y() + inset, x() + w() - inset, y() + h() - inset);
        fl_line(x() + w() - inset, y() + inset, x() + inset, y() + h() - inset);
        fl_line_style(0);
    }
};

MessageBox BuildMessageBox(const std::string& message, const std::string& title,
                           const std::vector<const char*>& captions) {
    const std::string text = WrapToWidth(message, ControlFont(), kControlFontSize, kTextWidth);
    fl_font(ControlFont(), kControlFontSize);
    int textW = 0, textH = 0;
    fl_measure(text.c_str(), textW, textH, 0);
    // Buttons sit 8 pixels apart: two captions give 2 × 83 − 8 = 158 pixels.
    const int buttonsW = static_cast<int>(captions.size()) * (kButtonWidth + 8) - 8;
    const int bodyW = std::max(kIconSize + kMargin + textW, buttonsW);
    const int bodyH = std::max(kIconSize, textH);
    const int w = bodyW + 2 * kMargin;
    // Three margins: above the body, between body and buttons, and below the buttons.
    const int h = kMargin + bodyH + kMargin + kButtonHeight + kMargin;

    MessageBox box;
    // Fl_Window's constructor makes the window the current group, so the widgets made below go
    // into it until end().
    box.window = new MessageWindow(w, h);
    box.window->copy_label(title.c_str());
    box.window->xclass("quenlov-message");
    const Fl_Color face = fl_rgb_color(kButtonFace.red, kButtonFace.green, kButtonFace.blue);
    box.window->color(face);
    new ErrorIcon(kMargin, kMargin);
    Fl_Box* label = new Fl_Box(kMargin + kIconSize + kMargin, kMargin, textW, bodyH);
    label->copy_label(text.c_str());
    label->labelfont(ControlFont());
    label->labelsize(kControlFontSize);
    label->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    // The row ends one margin from the right edge.
    int x = w - kMargin - buttonsW;
    for (const char* caption : captions) {
        Fl_Button* button =
            new Fl_Button(x, h - kMargin - kButtonHeight, kButtonWidth, kButtonHeight);
        button->copy_label(caption);
        button->labelfont(ControlFont());
        button->labelsize(kControlFontSize);
        button->color(face);
        box.buttons.push_back(button);
        x += kButtonWidth + 8;
    }
    box.window->end();
    // The window gets its own copy of the pointers so handle() can find the default and focused
    // buttons.
    box.window->buttons = box.buttons;
    box.window->position((Fl::w() - w) / 2, (Fl::h() - h) / 2);
    return box;
}

struct Question {
    std::string text;
    std::string title;
    std::promise<bool> answer;
};

void Answer(Fl_Widget* button, void* yes) {
    auto* question = static_cast<Question*>(button->window()->user_data());
    // Only the Yes button was given the question as its data, so yes is true for Yes and false for
    // No; deleting the window afterwards keeps set_value from running twice.
    question->answer.set_value(yes != nullptr);
    button->window()->hide();
    // delete_widget defers the deletion until FLTK is done with the event, since this runs inside
    // a callback of the window's own button.
    Fl::delete_widget(button->window());
}

// Closing the window would leave the promise unset and the asking thread blocked.
void IgnoreClose(Fl_Widget*, void*) {}  // the question is answered by its buttons only

void ShowQuestion(void* data) {
    auto* question = static_cast<Question*>(data);
    MessageBox box = BuildMessageBox(question->text, question->title, {"是(Y)", "否(N)"});
    box.window->callback(IgnoreClose);
    // Answer finds the question through the window's user data, whichever button was pressed.
    box.window->user_data(question);
    box.buttons[0]->callback(Answer, question);
    box.buttons[1]->callback(Answer, nullptr);
    box.buttons[0]->shortcut('y');
    box.buttons[1]->shortcut('n');
    box.window->show();
}

}  // namespace

void ShowErrorBox(const std::string& utf8Message, const std::string& utf8Title,
                  bool (*stillOpen)()) {
    // The control that had the focus has it back afterwards, as on Windows.
    Fl_Widget* focus = Fl::focus();
    MessageBox box = BuildMessageBox(utf8Message, utf8Title, {"确定"});
    box.buttons[0]->callback(HideWindow);
    box.window->callback(HideSelf);
    box.window->set_modal();
    box.window->show();
    box.buttons[0]->take_focus();
    while (box.window->shown() && stillOpen()) Fl::wait();
    box.window->hide();
    Fl::delete_widget(box.window);
    if (focus && stillOpen()) focus->take_focus();
}

bool AskYesNoFromAnotherThread(const std::string& utf8Question, const std::string& utf8Title) {
    // The question stays on this thread's stack until answer.get() returns, which happens only
    // after Answer has set the value.
    Question question{utf8Question, utf8Title, {}};
    std::future<bool> answer = question.answer.get_future();
    // FLTK's queue of wake-ups can be full for a moment; the question must still get through.
    while (Fl::awake(ShowQuestion, &question) != 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return answer.get();
}

}  // namespace platform
