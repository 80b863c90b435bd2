/*
 * Wraps the toolkit's window so that each change of a control's text, enabled or visible state,
 * and each error or question, is also written to a trace file as one line "what name value".
 * WriteLayoutReport prints the client area and then every control's rectangle in kControls order.
 * TraceValue converts the text to UTF-8 and writes CR and LF as \r and \n, so a value never splits
 * a record across lines.
 */
#include "window/window_trace.h"

#include "text/encoding.h"
#include "ui/window.h"

std::string TraceValue(const Text& gbk) {
    std::string out;
    for (char c : TextToUtf8(gbk)) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

void TracedWindow::Write(const char* what, const char* name, const Text& value) {
    // The lock keeps records from different threads whole, and the flush puts each record in the
    // file as soon as it is written.
    std::lock_guard<std::mutex> lock(mutex_);
    std::fprintf(trace_, "%s %s %s\n", what, name, TraceValue(value).c_str());
    std::fflush(trace_);
}

void TracedWindow::SetControlText(Control control, const Text& text) {
    window_->SetControlText(control, text);
    // The value written is what the window holds afterwards, read back, not the text that was
    // passed in.
    Write("text", SpecOf(control).name, window_->ControlText(control));
}

void TracedWindow::SetControlEnabled(Control control, bool enabled) {
    window_->SetControlEnabled(control, enabled);
    Write("enabled", SpecOf(control).name, enabled ? "1" : "0");
}

void TracedWindow::SetControlVisible(Control control, bool visible) {
    window_->SetControlVisible(control, visible);
    Write("visible", SpecOf(control).name, visible ? "1" : "0");
}

void TracedWindow::ShowError(const Text& message, const Text& title) {
    // The record is written before the dialog opens, so it is already in the file while the dialog
    // blocks.
    Write("error", "-", message);
    window_->ShowError(message, title);
}

bool TracedWindow::AskYesNo(const Text& question, const Text& title) {
    Write("question", "-", question);
    return window_->AskYesNo(question, title);
}

void WriteLayoutReport(std::FILE* out) {
    const Rect client = platform::ReportedClientArea();
    std::fprintf(out, "client %d %d\n", client.width, client.height);
    for (const ControlSpec& spec : kControls) {
        const Rect r = platform::ReportedControlRect(spec.control);
        std::fprintf(out, "%s %d %d %d %d\n", spec.name, r.x, r.y, r.width, r.height);
    }
    std::fflush(out);
}
