#include "http/web_request.h"

#include "http/cookies.h"
#include "http/request_parts.h"
#include "http/url.h"
#include "platform/internet.h"

namespace {

// A read takes what has arrived, up to this much: a large body in a few calls, not thousands.
constexpr uint32_t kReadSize = 16 << 10;

thread_local RequestReport lastReport;

Bytes Failed(RequestFailure failure) {
    lastReport.failure = failure;
    return Bytes();
}
constexpr uint32_t kHeaderAreaSize = 5000;

uint32_t RequestFlags(bool cookiesSupplied, bool noRedirect, bool https) {
    uint32_t flags = platform::kFlagReload | platform::kFlagNeedFile;
    if (cookiesSupplied) flags |= platform::kFlagNoCookies;
    if (noRedirect) flags |= platform::kFlagNoAutoRedirect;
    flags |= https ? platform::kFlagSecure : platform::kFlagIgnoreRedirectToHttps;
    return flags;
}

platform::InternetHandle OpenInternetFor(const Text& url, const Text& extraHeaders,
                                         const Text& proxy) {
    const Text agent = ChooseUserAgent(extraHeaders);
    if (proxy.empty()) {
        return platform::OpenInternet(agent.c_str(), platform::kOpenTypeDirect, "", "", 0);
    }
    // Without a scheme of its own, the proxy serves plain HTTP only.
    const Text proxyText = IsHttpsAddress(url) ? proxy : "http=" + proxy;
    return platform::OpenInternet(agent.c_str(), platform::kOpenTypeProxy, proxyText.c_str(), "",
                                  0);
}

// The whole body, or false with the reason when a read failed or the body outgrew the limit:
// a body that is not whole is no answer.
bool ReadBody(platform::InternetHandle request, Bytes& body, RequestFailure& failure) {
    char buffer[kReadSize];
    uint32_t delivered = 0;
    do {
        delivered = 0;
        if (!platform::ReadInternetFile(request, buffer, kReadSize, &delivered)) {
            failure = platform::LastInternetError();
            if (failure == RequestFailure::kNone) failure = RequestFailure::kCutShort;
            return false;
        }
        if (delivered > platform::kLimits.maxBodyBytes - body.size()) {
            failure = RequestFailure::kTooLarge;
            return false;
        }
        body.append(buffer, delivered);
    } while (delivered > 0);
    return true;
}

// What the request itself needs of the reply's header block, read in one pass over it: the
// status code of its status line (0 when it has none) and the length it announces for the body
// (0 when it announces none; only a hint of how much room the body will take: what arrives is
// what counts).
struct ReplyHead {
    int status = 0;
    size_t announcedLength = 0;
};

ReplyHead ReadReplyHead(const Text& block) {
    ReplyHead head;
    if (block.compare(0, 5, "HTTP/") == 0) {
        const size_t space = block.find(' ');
        for (size_t i = space + 1; space != Text::npos && i < block.size() && i < space + 4; i++) {
            if (block[i] < '0' || block[i] > '9') {
                head.status = 0;
                break;
            }
            head.status = head.status * 10 + (block[i] - '0');
        }
    }
    static const Text kName = "\r\ncontent-length:";
    const int at = FindText(block, kName, 1, true);
    if (at == kNotFound) return head;
    size_t i = static_cast<size_t>(at) - 1 + kName.size();
    while (i < block.size() && block[i] == ' ') i++;
    for (; i < block.size() && block[i] >= '0' && block[i] <= '9'; i++) {
        head.announcedLength = head.announcedLength * 10 + static_cast<size_t>(block[i] - '0');
        if (head.announcedLength > platform::kLimits.maxBodyBytes) {
            head.announcedLength = 0;
            break;
        }
    }
    return head;
}

// The raw header block; 5000 blanks when none could be had. A block larger than the usual area
// is asked for again with the size the platform reports.
Text ReadHeaderBlock(platform::InternetHandle request) {
    Bytes area(kHeaderAreaSize, ' ');
    uint32_t length = kHeaderAreaSize;
    if (!platform::QueryHttpInfo(request, platform::kQueryRawHeadersCrlf, &area[0], &length,
                                 nullptr) &&
        length > kHeaderAreaSize && length <= platform::kLimits.maxHeaderBlock + 1) {
        Bytes larger(length, ' ');
        if (platform::QueryHttpInfo(request, platform::kQueryRawHeadersCrlf, &larger[0], &length,
                                    nullptr)) {
            area.swap(larger);
        }
    }
    return AsText(area);
}

}  // namespace

Bytes WebRequest(const Text& url, int method, const Text& postText, Text* sendCookies,
                 Text* replyCookies, Text* extraHeaders, Text* replyHeaders, bool noRedirect,
                 Bytes* postBytes, const Text& proxy) {
    lastReport = RequestReport();
    // Line breaks in the address or the cookies would end up as header lines of their own, and
    // a port the platform's 16 bits cannot hold would be taken for another.
    const int port = UrlPort(url);
    if (!IsSafeAddress(url) || (sendCookies && !IsSafeCookieText(*sendCookies)) || port < 0 ||
        port > 65535) {
        return Failed(RequestFailure::kRefusedInput);
    }

    Text noHeaders, noReplyHeaders, noReplyCookies;
    Bytes noPostBytes;
    Text& headers = extraHeaders ? *extraHeaders : noHeaders;
    Text& replyBlock = replyHeaders ? *replyHeaders : noReplyHeaders;
    Text& cookiesOut = replyCookies ? *replyCookies : noReplyCookies;
    Bytes& bodyOut = postBytes ? *postBytes : noPostBytes;
    const Text verb = RequestVerb(method);
    const bool https = IsHttpsAddress(url);

    platform::InternetHandle internet = OpenInternetFor(url, headers, proxy);
    if (!internet) return Failed(platform::LastInternetError());
    platform::InternetHandle connection = platform::ConnectInternet(
        internet, UrlHost(url).c_str(), port, "", "", platform::kServiceHttp, 0);
    if (!connection) {
        const RequestFailure failure = platform::LastInternetError();
        platform::CloseInternetHandle(internet);
        return Failed(failure);
    }
    const Text target = EncodeRequestTarget(UrlPath(url));
    platform::InternetHandle request =
        platform::OpenHttpRequest(connection, verb.c_str(), target.c_str(), "HTTP/1.1", "", nullptr,
                                  RequestFlags(sendCookies != nullptr, noRedirect, https));
    if (!request) {
        const RequestFailure failure = platform::LastInternetError();
        platform::CloseInternetHandle(connection);
        platform::CloseInternetHandle(internet);
        return Failed(failure);
    }

    headers = BuildHeaderBlock(headers, url, sendCookies ? *sendCookies : Text());
    if (verb != "GET" && bodyOut.empty()) bodyOut = postText;
    static const Bytes kNoBody;
    const Bytes& body = verb == "GET" ? kNoBody : bodyOut;
    platform::SetLastInternetError(RequestFailure::kNone);
    RequestFailure failure = RequestFailure::kNone;
    Bytes reply;
    const bool sent = platform::SendHttpRequest(
        request, headers.data(), static_cast<uint32_t>(headers.size()),
        body.empty() ? nullptr : body.data(), static_cast<uint32_t>(body.size()));
    // The headers are in once the request is sent (or as far as they came before it failed).
    const Text block = ReadHeaderBlock(request);
    const ReplyHead head = ReadReplyHead(block);
    if (!sent) {
        failure = platform::LastInternetError();
        if (failure == RequestFailure::kNone) failure = RequestFailure::kBadReply;
    } else {
        // The body's room is taken at once.
        reply.reserve(head.announcedLength);
        if (!ReadBody(request, reply, failure)) Bytes().swap(reply);
    }
    replyBlock = NormaliseSetCookie(block);
    platform::CloseInternetHandle(request);
    platform::CloseInternetHandle(connection);
    platform::CloseInternetHandle(internet);

    Text collected = CollectCookies(replyBlock);
    cookiesOut = sendCookies ? MergeCookies(*sendCookies, collected) : collected;
    lastReport.status = head.status;
    lastReport.failure = failure;
    return reply;
}

RequestReport LastRequestReport() {
    return lastReport;
}
