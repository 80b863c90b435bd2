// What the pattern component is on the target the tests run on.
#pragma once

// Whether it is Windows' own "VBScript.RegExp" object: it never returns from a few searches
// of the table, and has no step limit of ours.
bool PatternComponentIsWindows();

// Whether COM is initialised on the calling thread, for the tests of the pattern matcher's
// thread set-up.
enum class ThreadCom { kNotInitialised, kInitialised, kNoComOnThisTarget };

ThreadCom ThreadComState();
