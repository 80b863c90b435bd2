/*
 * Routes toolkit events to handlers: a click on 按钮 runs the generate command, any other click goes
 * to the radio handler, and only 编辑框1's text and key events are passed on.
 */
#include "app/window_events.h"

#include "app/generate.h"
#include "app/handlers.h"
#include "app/startup.h"

void DeliverCreated() {
    OnWindowCreated();
}

void DeliverFirstPainted() {
    OnWindowFirstPainted();
}

void DeliverClicked(Control control) {
    if (control == Control::按钮) {
        GenerateCommand();
        return;
    }
    OnServiceRadioClicked(control);
}

void DeliverTextChanged(Control control) {
    if (control == Control::编辑框1) OnInputTextChanged();
}

void DeliverKeyPressed(Control control, int keyCode, int modifiers) {
    if (control == Control::编辑框1) OnInputKeyPressed(keyCode, modifiers);
}
