#include "app/generate.h"

#include <memory>
#include <new>
#include <system_error>
#include <thread>

#include "app/app_state.h"
#include "app/app_texts.h"
#include "app/handlers.h"
#include "app/window_changes.h"
#include "http/web_request.h"
#include "services/dispatch.h"
#include "services/long_url.h"

namespace {

// What ends the newest worker's requests; window's thread only.
std::shared_ptr<platform::InternetCancel> newestWorkerCancel;

}  // namespace

void GenerateCommand() {
    WindowPort* window = MainWindow.load();
    const char* problem = LongUrlProblem(window->ControlText(Control::编辑框1));
    if (problem) {
        window->ShowError(problem, kErrorTitle);
        return;
    }
    // From here on the earlier worker may finish, but nothing it posts is shown; its request
    // is cancelled, so that it ends at once instead of waiting for its server.
    const unsigned worker = ++WorkerThread;
    if (newestWorkerCancel) newestWorkerCancel->Cancel();
    try {
        newestWorkerCancel = std::make_shared<platform::InternetCancel>();
        BackgroundThreadStarted();
        std::thread(GenerateWorker, worker, newestWorkerCancel).detach();
    } catch (const std::system_error&) {
        BackgroundThreadEnded();  // no thread: nothing is shown and the button stays as it is
    } catch (const std::bad_alloc&) {
        BackgroundThreadEnded();
    }
}

void OnInputKeyPressed(int keyCode, int /*modifiers*/) {
    if (keyCode == 13) GenerateCommand();
}

void GenerateWorker(unsigned worker, std::shared_ptr<platform::InternetCancel> cancel) {
    platform::BindInternetCancel(std::move(cancel));
    PostControlEnabled(worker, Control::按钮, false);
    PostControlText(worker, Control::按钮, kBusyCaption);
    Text shortUrl;
    try {
        // The address as the box holds it now, not as it was when the command was given: a
        // worker that starts late sends what the user sees.
        shortUrl = ShortenAddressWithService(SelectedService.load(), CurrentLongUrl());
    } catch (const std::bad_alloc&) {
        // Out of memory on the way (a 32-bit process holds little): no answer, as for any
        // other failure, and the program goes on.
        Text().swap(shortUrl);
    }
    PostControlText(worker, Control::编辑框2, shortUrl);
    PostControlText(worker, Control::按钮, kReadyCaption);
    PostControlEnabled(worker, Control::按钮, true);
    BackgroundThreadEnded();
}
