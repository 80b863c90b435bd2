// The short-link services: their numbers, radio keys, captions and how each is reached. What
// the rest of the program knows of a service, it reads here.
#pragma once

#include "text/text.h"

enum class ServiceFamily {
    kToolPage,    // a web tool page that answers with the bare short address
    kAggregator,  // one aggregator for several services, told apart by the "site" value
    kHtmlPage,    // an HTML page with the short address in a span
    kPlainApi,    // "/api.php?url=" answering with the bare short address
    kJsonApi,     // "/create.aspx" answering with JSON
};

struct Service {
    int id;               // from 1, the reading order of the radio buttons
    const char* key;      // the radio control's key: 单选框_<key>
    const char* caption;  // the service's short-link domain, shown on its radio button
    ServiceFamily family;
    const char* host;  // where its requests go
    const char* site;  // the aggregator's "site" value; empty for the others
    bool overseas;     // meant for users outside mainland China: the window says so when chosen
};

constexpr int kServiceCount = 12;
extern const Service kServices[kServiceCount];

extern const char kAggregatorHost[];

// The service of a number, or of a radio key; null when there is none.
const Service* ServiceById(int id);
const Service* ServiceByKey(const Text& key);

// The service a request for number `id` goes to: its own, or for a number that names none, the
// one the program has always sent such requests to.
const Service& ServiceForRequest(int id);
