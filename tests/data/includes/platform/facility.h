// A facility header that reaches up into the window application.
#pragma once
#include "app/window_port.h"
