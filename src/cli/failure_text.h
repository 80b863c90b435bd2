// Why a shortening gave no answer, in the words quenlov-cli prints on standard error.
#pragma once

#include <string>

#include "http/web_request.h"

// "connection refused", "no complete reply within the time limit", ...; for a request that did
// not fail but whose reply had an error status, "the service answered HTTP 500"; empty when
// there is nothing to say.
std::string FailureText(const RequestReport& report);
