/*
 * Creates and styles the FLTK widget for each control in the table and routes its events back to
 * the application. MakeControlWidget picks the widget by kind and tags its callbacks with the
 * Control stored as a pointer-sized integer; ControlClicked and ControlChanged turn the tag back
 * into a Control before delivering the event. InputBox turns FLTK keys into Windows virtual-key
 * codes and modifier flags before FLTK handles them. Widgets read controlFont when they are made,
 * so those made before ChooseControlFont keep FLTK's default face.
 */
#include "ui/fltk/widgets.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Round_Button.H>
#include <FL/fl_draw.H>

#include <string>

#include "app/window_events.h"
#include "ui/fltk/x11/display.h"

namespace platform {

namespace {

int controlFont = FL_HELVETICA;

// The Windows virtual-key code of the key FLTK reports.
int VirtualKey(int key) {
    // Enter, Escape, Tab and Backspace become the Windows codes 13, 27, 9 and 8.
    if (key == FL_Enter || key == FL_KP_Enter) return 13;
    if (key == FL_Escape) return 27;
    if (key == FL_Tab) return 9;
    if (key == FL_BackSpace) return 8;
    // Letter keys become their uppercase codes, and other ASCII keys pass through ('5' gives
    // 0x35); every other key gives 0.
    if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
    if (key < 0x80) return key;
    return 0;
}

int Modifiers() {
    const int state = Fl::event_state();
    return ((state & FL_SHIFT) ? kShiftKey : 0) | ((state & FL_CTRL) ? kControlKey : 0) |
           ((state & FL_ALT) ? kAltKey : 0);
}

Fl_Color ToFl(Rgb rgb) {
    return fl_rgb_color(rgb.red, rgb.green, rgb.blue);
}

void ControlClicked(Fl_Widget*, void* control) {
    DeliverClicked(static_cast<Control>(reinterpret_cast<intptr_t>(control)));
}

void ControlChanged(Fl_Widget*, void* control) {
    DeliverTextChanged(static_cast<Control>(reinterpret_cast<intptr_t>(control)));
}

void* Tag(Control control) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(control));
}

}  // namespace

int ControlFont() {
    return controlFont;
}

void ChooseControlFont() {
    // FLTK keeps the pointer for the whole run.
    static std::string chosen;
    chosen = ChineseFontFamily();
    // With no Chinese family found, the default face stays.
    if (chosen.empty()) return;
    Fl::set_font(FL_FREE_FONT, chosen.c_str());
    controlFont = FL_FREE_FONT;
}

void GroupFrame::draw() {
    // Damage to a child alone redraws that child only; the frame would paint over the rest.
    if (damage() & ~FL_DAMAGE_CHILD) DrawFrame();
    draw_children();
}

void GroupFrame::DrawFrame() {
    fl_font(labelfont(), labelsize());
    const int captionHeight = fl_height();
    // The frame's top edge runs through the middle of the caption line, so the caption sits on the
    // edge.
    const int top = y() + captionHeight / 2;
    fl_color(color());
    fl_rectf(x(), y(), w(), h());
    fl_draw_box(FL_ENGRAVED_FRAME, x(), top, w(), h() - (top - y()), color());
    if (!label()) return;
    int cw = 0, ch = 0;
    fl_measure(label(), cw, ch, 0);
    fl_color(color());
    // Filling the caption's area with the background colour hides the frame line under the text, 8
    // pixels in from the left.
    fl_rectf(x() + 8, y(), cw, captionHeight);
    fl_color(labelcolor());
    fl_draw(label(), x() + 8, y(), cw, captionHeight, FL_ALIGN_LEFT | FL_ALIGN_INSIDE, nullptr, 0);
}

void InputBox::SelectAll() {
    // Puts the cursor at the end and the mark at 0, so the whole text is selected.
    position(size(), 0);
}

int InputBox::handle(int event) {
    switch (event) {
        case FL_KEYBOARD: {
            const int key = VirtualKey(Fl::event_key());
            const int modifiers = Modifiers();
            // Delivered before FLTK acts, so the application sees every key, even one FLTK then
            // uses; modifiers must equal kControlKey exactly, so Ctrl+Shift+A does not select all.
            DeliverKeyPressed(control_, key, modifiers);
            if (key == 'A' && modifiers == kControlKey) {
                SelectAll();
                return 1;
            }
            const int used = Fl_Input::handle(event);
            // Enter is reported as used even when FLTK ignores it, so FLTK does not move the focus
            // on.
            return key == 13 ? 1 : used;
        }
        case FL_FOCUS: {
            const int used = Fl_Input::handle(event);
            if (used) SelectAll();
            return used;
        }
        case FL_PUSH: {
            // The click puts the cursor where it lands once the focus is in; the selection
            // comes when the button is let go. A double click takes the whole text too, not
            // the word under the pointer.
            const bool hadFocus = Fl::focus() == this;
            const int used = Fl_Input::handle(event);
            // The whole text is selected on release when this click brought the focus in or was a
            // double click (event_clicks non-zero).
            selectOnRelease_ = !hadFocus || Fl::event_clicks() != 0;
            return used;
        }
        case FL_RELEASE: {
            const int used = Fl_Input::handle(event);
            if (selectOnRelease_ && Fl::focus() == this) SelectAll();
            selectOnRelease_ = false;
            return used;
        }
        default:
            return Fl_Input::handle(event);
    }
}

Fl_Widget* MakeControlWidget(const ControlSpec& spec) {
    const Rect r = ClientRectOf(spec.control);
    Fl_Widget* widget = nullptr;
    switch (spec.kind) {
        case ControlKind::kGroupBox: {
            GroupFrame* group = new GroupFrame(r.x, r.y, r.width, r.height);
            group->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
            widget = group;
            break;
        }
        case ControlKind::kRadioButton: {
            Fl_Round_Button* radio = new Fl_Round_Button(r.x, r.y, r.width, r.height);
            radio->type(FL_RADIO_BUTTON);
            radio->value(spec.selected);
            // Reports every release, including one on a radio button that is already selected.
            radio->when(FL_WHEN_RELEASE_ALWAYS);
            radio->callback(ControlClicked, Tag(spec.control));
            widget = radio;
            break;
        }
        case ControlKind::kLabel: {
            Fl_Box* label = new Fl_Box(r.x, r.y, r.width, r.height);
            label->box(FL_NO_BOX);
            // A label of one line is centred both ways; a label of several starts at its top.
            const bool lines = spec.height > 2 * kControlFontSize;
            label->align(FL_ALIGN_INSIDE | (lines ? FL_ALIGN_TOP : FL_ALIGN_CENTER));
            widget = label;
            break;
        }
        case ControlKind::kEditBox: {
            InputBox* input = new InputBox(spec.control, r.x, r.y, r.width, r.height);
            input->box(FL_DOWN_BOX);
            input->color(FL_WHITE);
            input->textcolor(FL_BLACK);
            input->textfont(controlFont);
            input->textsize(kControlFontSize);
            input->readonly(spec.readOnly);
            // The callback fires on every edit, not only when the focus leaves.
            input->when(FL_WHEN_CHANGED);
            input->callback(ControlChanged, Tag(spec.control));
            widget = input;
            break;
        }
        case ControlKind::kPushButton: {
            Fl_Button* button = new Fl_Button(r.x, r.y, r.width, r.height);
            button->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE);
            button->callback(ControlClicked, Tag(spec.control));
            widget = button;
            break;
        }
    }
    widget->labelfont(controlFont);
    widget->labelsize(kControlFontSize);
    // Only controls marked coloured get a label colour; the others keep FLTK's default.
    if (spec.coloured) widget->labelcolor(ToFl(spec.colour));
    if (!spec.visible) widget->hide();
    if (!spec.enabled) widget->deactivate();
    return widget;
}

}  // namespace platform
