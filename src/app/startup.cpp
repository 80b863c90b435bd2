/*
 * Starts the cookie fetch on a detached thread, either when the window is created or, if
 * FetchCookiesAfterFirstPaint was called before that, at the first paint. The fetch thread retries
 * for as long as the user answers Yes, then enables the button with its ready caption.
 */
#include "app/startup.h"

#include <system_error>
#include <thread>

#include "app/app_state.h"
#include "app/app_texts.h"
#include "app/window_changes.h"
#include "services/session_cookies.h"

namespace {

bool fetchAfterPaint = false;
// Set only when the start was put off until the first paint. It is cleared before the thread
// starts, so a later paint event starts no second fetch.
bool fetchWaiting = false;

void StartCookieFetch() {
    try {
        BackgroundThreadStarted();
        std::thread(CookieBootstrap).detach();
    } catch (const std::system_error&) {
        // Without the fetch the button would never come up; it comes up without cookies, as
        // after the user's No.
        BackgroundThreadEnded();
        PostControlEnabled(0, Control::按钮, true);
        PostControlText(0, Control::按钮, kReadyCaption);
    }
}

}  // namespace

void FetchCookiesAfterFirstPaint() {
    fetchAfterPaint = true;
}

void OnWindowCreated() {
    SelectedService = 1;
    if (fetchAfterPaint) {
        fetchWaiting = true;
        return;
    }
    StartCookieFetch();
}

void OnWindowFirstPainted() {
    if (!fetchWaiting) return;
    fetchWaiting = false;
    StartCookieFetch();
}

void CookieBootstrap() {
    while (!FetchSessionCookies()) {
        WindowPort* window = MainWindow.load();
        if (!window->AskYesNo(kCookieQuestion, kErrorTitle)) break;
    }
    PostControlEnabled(0, Control::按钮, true);
    PostControlText(0, Control::按钮, kReadyCaption);
    // This pairs with the BackgroundThreadStarted call in StartCookieFetch, which ran before this
    // thread was created.
    BackgroundThreadEnded();
}

void OnProgramExit() {
    ReleaseSessionCookies();
}
