/*
 * Keeps a copy of 编辑框1's text that worker threads read under a mutex, and lets a radio button make
 * its service the selected one. The handlers write this state and the workers read it back through
 * CurrentLongUrl.
 */
#include "app/handlers.h"

#include <mutex>

#include "app/app_state.h"
#include "services/catalogue.h"

namespace {

std::mutex longUrlMutex;
Text* longUrl = new Text;  // never released: workers may read it while the program ends

}  // namespace

void OnServiceRadioClicked(Control radio) {
    const Service* service = ServiceById(ServiceOfRadio(radio));
    if (!service) return;
    WindowPort* window = MainWindow.load();
    if (!window->IsControlSelected(radio)) return;
    window->SetControlVisible(Control::标签1, service->overseas);
    SelectedService = service->id;
}

void OnInputTextChanged() {
    WindowPort* window = MainWindow.load();
    Text typed = window->ControlText(Control::编辑框1);
    {
        std::lock_guard<std::mutex> lock(longUrlMutex);
        *longUrl = typed;
    }
    window->SetControlText(Control::编辑框2, Text());
}

Text CurrentLongUrl() {
    std::lock_guard<std::mutex> lock(longUrlMutex);
    // The text is returned by value, so the caller keeps nothing that points into the shared text
    // once the lock is released.
    return *longUrl;
}
