/*
 * Parses the argument list with getopt_long into a CliOptions value, recording the first error as
 * text instead of printing it. The arguments are first copied into mutable strings with a program
 * name in front, because getopt works on a C-style argv that it may reorder. Parsing stops at the
 * first error, and the remaining operands become the addresses only when there was none. Service
 * numbers, job counts and timeouts are checked here; conflicts between options are checked by the
 * caller.
 */
#include "cli/options.h"

#include <getopt.h>

#include <cstdlib>

#include "services/catalogue.h"

namespace {

// Long-only options get codes from 1000 up, above every character code, so they cannot clash with
// short options and OptionName can tell them apart by being 256 or more.
enum LongOnly { kAll = 1000, kExpand, kConnectTo, kDemo, kTimeout, kJson };

const option kOptions[] = {
    {"service", required_argument, nullptr, 's'},
    {"jobs", required_argument, nullptr, 'j'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"all", no_argument, nullptr, kAll},
    {"expand", no_argument, nullptr, kExpand},
    {"connect-to", required_argument, nullptr, kConnectTo},
    {"demo", no_argument, nullptr, kDemo},
    {"timeout", required_argument, nullptr, kTimeout},
    {"json", no_argument, nullptr, kJson},
    {nullptr, 0, nullptr, 0},
};

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// A service's number (with no more digits than the highest has) or its radio key in any case;
// 0 when it is neither.
int ServiceFromArgument(const std::string& value) {
    // A key match is tried first, in lowercase. A number is then accepted only as plain digits no
    // longer than the highest service number, so with a two-digit highest number "007" is refused
    // before atoi sees it.
    if (const Service* byKey = ServiceByKey(Lower(value))) return byKey->id;
    if (value.empty() || value.size() > std::to_string(kServiceCount).size() ||
        value.find_first_not_of("0123456789") != value.npos) {
        return 0;
    }
    const Service* byNumber = ServiceById(std::atoi(value.c_str()));
    // A number with no such service, such as 0, gives 0.
    return byNumber ? byNumber->id : 0;
}

// Seconds from 0.1 to 3600; -1 when it is not that.
double TimeoutFromArgument(const std::string& value) {
    char* end = nullptr;
    const double seconds = std::strtod(value.c_str(), &end);
    // The whole string must parse: "5s" leaves end on 's' and is refused. A NaN fails the range
    // test, since every comparison with it is false.
    if (value.empty() || *end != '\0' || !(seconds >= 0.1 && seconds <= 3600)) return -1;
    return seconds;
}

// The option as the user wrote it, for a message.
std::string OptionName(int code, const char* written) {
    for (const option& o : kOptions) {
        if (o.name && o.val == code) {
            // Short options are named both ways, e.g. "-s/--service"; long-only ones by their long
            // name alone.
            return o.val < 256 ? std::string("-") + static_cast<char>(o.val) + "/--" + o.name
                               : std::string("--") + o.name;
        }
    }
    // An option not in the table is named by the argument as written.
    return written ? written : "?";
}

}  // namespace

CliOptions ParseCliOptions(const std::vector<std::string>& arguments) {
    CliOptions options;
    std::vector<std::string> copies;
    copies.reserve(arguments.size() + 1);
    // Stands in the program-name slot, which getopt skips.
    copies.push_back("quenlov-cli");
    copies.insert(copies.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers stay valid because copies is not changed after this point.
    for (std::string& copy : copies) argv.push_back(&copy[0]);
    // argv ends with a null pointer, as a C argv does.
    argv.push_back(nullptr);
    const int argc = static_cast<int>(copies.size());

    // Both glibc's and MinGW-w64's getopt start over when optind is 0; messages are ours.
    optind = 0;
    opterr = 0;
    int code;
    while (options.error.empty() &&
           (code = getopt_long(argc, argv.data(), ":s:j:hV", kOptions, nullptr)) != -1) {
        const std::string value = optarg ? optarg : "";
        switch (code) {
            case 's':
                options.service = ServiceFromArgument(value);
                if (!options.service) options.error = "unknown service: " + value;
                break;
            case 'j':
                options.jobs = std::atoi(value.c_str());
                // The value must be digits only and between 1 and 64; atoi alone would take "4x"
                // as 4.
                if (value.find_first_not_of("0123456789") != std::string::npos ||
                    options.jobs < 1 || options.jobs > 64) {
                    options.error = "-j/--jobs takes a number from 1 to 64";
                }
                break;
            case 'h':
                options.mode = CliMode::kHelp;
                break;
            case 'V':
                options.mode = CliMode::kVersion;
                break;
            case kAll:
                options.mode = CliMode::kAll;
                break;
            case kExpand:
                options.mode = CliMode::kExpand;
                break;
            case kConnectTo:
                options.connectTo = value;
                break;
            case kDemo:
                options.demo = true;
                break;
            case kTimeout:
                // An unusable value is stored as -1 and reported by the caller's checks.
                options.timeoutSeconds = TimeoutFromArgument(value);
                break;
            case kJson:
                options.json = true;
                break;
            case ':':
                // argv[optind - 1] is the word just consumed, used when the code is not in
                // kOptions.
                options.error = OptionName(optopt, argv[optind - 1]) + " needs an argument";
                break;
            default:
                // An unknown short option is named by its character; a long one, with optopt 0, by
                // the word as written.
                options.error =
                    std::string("unknown option: ") +
                    (optopt && optopt < 256 ? std::string("-") + static_cast<char>(optopt)
                                            : std::string(argv[optind - 1]));
                break;
        }
    }
    if (options.error.empty()) {
        // The operands left after the options, which getopt has moved to the end, become the
        // addresses.
        for (int i = optind; i < argc; i++) options.addresses.push_back(argv[i]);
    }
    return options;
}
