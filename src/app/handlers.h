// The handlers of the radio buttons and of the input box's text.
#pragma once

#include "app/window_layout.h"
#include "text/text.h"

// The handler of every radio button, bound to its service by the window's table: when the
// button is selected, shows or hides 标签1 as the service's row in the catalogue says and makes
// the service the selected one. A control that is no service's radio button is passed over.
void OnServiceRadioClicked(Control radio);

// Every change of 编辑框1 empties 编辑框2; the new text is kept for the workers, which read
// the address when they dispatch and must not reach into the toolkit from their own threads.
void OnInputTextChanged();

// The text of 编辑框1 as of its last change; any thread.
Text CurrentLongUrl();
