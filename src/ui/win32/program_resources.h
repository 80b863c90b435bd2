// The Windows programs' resource numbers, shared by their resource script (src/program.rc.in),
// which the resource compiler reads through the C preprocessor, and the code that loads them.
#pragma once

#define QUENLOV_ICON 1
