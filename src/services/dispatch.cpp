/*
 * Looks up the catalogue row for a service number, falling back to the catalogue's default row,
 * and calls the adapter for that row's family. Aggregators get the row's site value, and every
 * other family gets its host.
 */
#include "services/dispatch.h"

#include "services/adapters.h"
#include "services/catalogue.h"

Text ShortenAddressWithService(int serviceId, const Text& longUrl) {
    const Service& service = ServiceForRequest(serviceId);
    switch (service.family) {
        case ServiceFamily::kToolPage:
            return ShortenViaToolPage(longUrl, service.host);
        case ServiceFamily::kAggregator:
            return ShortenViaAggregator(longUrl, service.site);
        case ServiceFamily::kHtmlPage:
            return ShortenViaHtmlPage(longUrl, service.host);
        case ServiceFamily::kPlainApi:
            return ShortenViaPlainApi(longUrl, service.host);
        case ServiceFamily::kJsonApi:
            return ShortenViaJsonApi(longUrl, service.host);
    }
    // Reached only for a family value outside the enumerators; the caller then gets empty text.
    return Text();
}
