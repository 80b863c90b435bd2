/*
 * Runs one address through every catalogue service in parallel, one thread per service, and prints
 * the results in catalogue order once all of them have answered. Each thread fills a private copy
 * of its Row, stores it under the shared mutex and wakes the waiting caller. The caller redraws a
 * progress count on a terminal's standard error until every row is done. Only after the threads
 * are joined are the rows formatted, as an aligned table, tab-separated rows or a JSON array, and
 * the largest status among them becomes the exit status.
 */
#include "cli/all_services.h"

#include <algorithm>
#include <condition_variable>
#include <thread>
#include <vector>

#include "cli/failure_text.h"
#include "cli/terminal_text.h"

namespace {

// One service's slot in the results. done turns true only in the same locked assignment that
// stores the final answer and status, and the waiting loop counts rows by it.
struct Row {
    const Service* service = nullptr;
    Answer answer;
    int status = kExitOk;
    bool done = false;
};

// A JSON string: quotes, backslashes and control characters escaped, the rest UTF-8 as it is.
std::string JsonString(const std::string& utf8) {
    static const char kHex[] = "0123456789abcdef";
    std::string json = "\"";
    for (char c : utf8) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (b < 0x20 || b == 0x7F) {
            json += std::string("\\u00") + kHex[b >> 4] + kHex[b & 0xF];
        } else {
            json += c;
        }
    }
    return json + "\"";
}

// Columns as wide as a terminal shows them: a character of the CJK ranges takes two cells.
size_t Cells(const std::string& utf8) {
    size_t cells = 0;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the sequence length: below 0x80 one byte, below 0xE0 two, below 0xF0
        // three, otherwise four. Advancing i by that length steps over the continuation bytes.
        const size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // A sequence of three or more bytes counts as two cells and a shorter one as one, so "a"
        // followed by a three-byte character gives 3.
        cells += length >= 3 ? 2 : 1;
        i += length;
    }
    return cells;
}

std::string Padded(const std::string& text, size_t width) {
    const size_t cells = Cells(text);
    // Never truncates: text already as wide as width, or wider, gets no spaces.
    return text + std::string(cells < width ? width - cells : 0, ' ');
}

// A first pass measures every row so the second pass can pad each column to its widest entry. The
// key column is measured in bytes and the answer column in terminal cells.
void WriteTable(RunState& run, const std::vector<Row>& rows, bool aligned) {
    size_t keyWidth = 0, answerWidth = 0;
    std::vector<std::string> answers;
    for (const Row& row : rows) {
        answers.push_back(AnswerLine(ForTerminal(row.answer.result)));
        keyWidth = std::max(keyWidth, std::string(row.service->key).size());
        answerWidth = std::max(answerWidth, Cells(answers.back()));
    }
    for (size_t i = 0; i < rows.size(); i++) {
        const Row& row = rows[i];
        const std::string number = std::to_string(row.service->id);
        const std::string ms = std::to_string(row.answer.milliseconds);
        if (aligned) {
            // The number is right-aligned in two columns (7 becomes " 7") and the milliseconds in
            // six (42 becomes "    42"). Wider values are not cut; they just push the rest of the
            // line out.
            run.streams.out(std::string(number.size() < 2 ? 1 : 0, ' ') + number + "  " +
                            Padded(row.service->key, keyWidth) + "  " +
                            Padded(answers[i], answerWidth) + "  " +
                            std::string(ms.size() < 6 ? 6 - ms.size() : 0, ' ') + ms + " ms\n");
        } else {
            // Scripts get the raw fields joined by tabs, with no padding.
            run.streams.out(number + "\t" + row.service->key + "\t" + answers[i] + "\t" + ms +
                            "\n");
        }
    }
}

void WriteJson(RunState& run, const std::vector<Row>& rows) {
    std::string json = "[\n";
    for (size_t i = 0; i < rows.size(); i++) {
        const Row& row = rows[i];
        // Every object but the last is followed by a comma, so the array stays valid JSON. ok is
        // true only for kExitOk, and reason is an empty string when FailureText has nothing to
        // say.
        json += "  {\"number\": " + std::to_string(row.service->id) +
                ", \"key\": " + JsonString(row.service->key) +
                ", \"caption\": " + JsonString(row.service->caption) +
                ", \"answer\": " + JsonString(AnswerLine(ForTerminal(row.answer.result))) +
                ", \"milliseconds\": " + std::to_string(row.answer.milliseconds) +
                ", \"ok\": " + (row.status == kExitOk ? "true" : "false") +
                ", \"reason\": " + JsonString(FailureText(row.answer.report)) + "}" +
                (i + 1 < rows.size() ? ",\n" : "\n");
    }
    run.streams.out(json + "]\n");
}

}  // namespace

int TryAllServices(RunState& run, const std::string& utf8, bool json) {
    Text address;
    // A refused address returns the usage status before any thread is started.
    if (!AcceptAddress(run, utf8, utf8, address)) return kExitUsage;
    std::vector<Row> rows(kServiceCount);
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::thread> threads;
    for (int i = 0; i < kServiceCount; i++) {
        rows[i].service = &kServices[i];
        // Each thread captures its index by value and everything else by reference. rows, mutex
        // and changed outlive the threads because all of them are joined before this function
        // returns.
        threads.emplace_back([&, i] {
            // The slow request runs on a copy without the lock, so the shared row changes only in
            // the single locked assignment below.
            Row row = rows[i];
            row.answer = Ask(run, row.service->id, address);
            row.status = Judge(run, utf8, *row.service, row.answer);
            row.done = true;
            std::lock_guard<std::mutex> lock(mutex);
            rows[i] = row;
            changed.notify_all();
        });
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            // Counting under the lock sees only completed assignments. The loop recounts after
            // every notification and leaves once every row is done.
            const long answered =
                std::count_if(rows.begin(), rows.end(), [](const Row& row) { return row.done; });
            if (run.streams.errIsTerminal) {
                run.Err("\r" + std::to_string(answered) + " of " + std::to_string(kServiceCount) +
                        " services answered\x1b[K");
            }
            if (answered == kServiceCount) break;
            // wait releases the lock while asleep; a spurious wake-up only recounts and redraws.
            changed.wait(lock);
        }
        // Overwrites the progress line with spaces and returns the cursor to its start.
        if (run.streams.errIsTerminal) run.Err("\r" + std::string(40, ' ') + "\r");
    }
    // Every row is stored by now; joining only waits for the threads to exit.
    for (std::thread& thread : threads) thread.join();
    if (json) {
        WriteJson(run, rows);
    } else {
        WriteTable(run, rows, run.streams.outIsTerminal);
    }
    int status = kExitOk;
    // The largest status wins, so rows with statuses 0, 1 and 2 give 2.
    for (const Row& row : rows) status = std::max(status, row.status);
    return status;
}
