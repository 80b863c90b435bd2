// Start-up, the aggregator's cookies and the end of the program.
#pragma once

// The window exists: service 1 is selected and the cookie fetch starts on a thread of its own,
// or, once FetchCookiesAfterFirstPaint was called, when the window's first picture is on the
// screen. The fetch loads the whole network library; beside the toolkit's start on a machine
// with few cores it would put the first picture off, while the button waits for it either way.
void OnWindowCreated();
void FetchCookiesAfterFirstPaint();
void OnWindowFirstPainted();

// The cookie thread: fetches the aggregator's cookies, asking whether to try again for as long
// as none comes back and the user says Yes; then enables the button.
void CookieBootstrap();

// Runs once at the end: releases the aggregator's cookies.
void OnProgramExit();
