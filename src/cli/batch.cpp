#include "cli/batch.h"

#include <algorithm>
#include <deque>
#include <future>
#include <thread>
#include <utility>

#include "cli/terminal_text.h"

namespace {

struct Done {
    std::string line;  // the output line, without its end
    int status = kExitOk;
};

struct Input {
    std::string utf8;
    std::string where;  // names it in messages: the address, or its line of standard input
    bool line;          // a line of standard input: a blank one is passed over quietly
};

Done One(RunState& run, int serviceId, const Input& input) {
    const std::string& utf8 = input.utf8;
    const std::string& where = input.where;
    if (input.line && utf8.find_first_not_of(" \t") == std::string::npos) return Done();
    Text address;
    if (!AcceptAddress(run, utf8, where, address)) return Done{"", kExitUsage};
    Answer answer = Ask(run, serviceId, address);
    const int status = Judge(run, where, ServiceForRequest(serviceId), answer);
    // A long answer is worked on where it lies, not copied at each step.
    return Done{AnswerLine(ForTerminal(std::move(answer.result))), status};
}

// Runs the inputs `jobs` at a time and writes their lines in input order as they are done.
class InOrder {
  public:
    InOrder(RunState& run, int jobs) : run_(run), jobs_(static_cast<size_t>(jobs)) {}
    ~InOrder() { Drain(0); }

    void Add(int serviceId, Input input) {
        Drain(jobs_ - 1);
        RunState& run = run_;
        if (jobs_ == 1) {
            Write(One(run, serviceId, input));
            return;
        }
        std::packaged_task<Done()> task(
            [&run, serviceId, input] { return One(run, serviceId, input); });
        pending_.push_back(task.get_future());
        std::thread(std::move(task)).detach();
    }

    int Status() {
        Drain(0);
        return status_;
    }

  private:
    void Drain(size_t keep) {
        while (pending_.size() > keep) {
            Write(pending_.front().get());
            pending_.pop_front();
        }
    }
    void Write(const Done& done) {
        // The line and its end apart: joined, a long line would be copied whole to add a byte.
        run_.streams.out(done.line);
        run_.streams.out("\n");
        status_ = std::max(status_, done.status);
    }

    RunState& run_;
    size_t jobs_;
    std::deque<std::future<Done>> pending_;
    int status_ = kExitOk;
};

}  // namespace

int RunBatch(RunState& run, const CliOptions& options) {
    InOrder order(run, options.jobs);
    if (!options.addresses.empty()) {
        for (const std::string& address : options.addresses) {
            order.Add(options.service, Input{address, address, false});
        }
        return order.Status();
    }
    std::string line;
    for (long number = 1; run.streams.readLine(line); number++) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A byte-order mark that an editor put in front of the first line is not the address's.
        if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        order.Add(options.service, Input{line, "line " + std::to_string(number), true});
    }
    return order.Status();
}
