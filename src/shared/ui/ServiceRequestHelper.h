#pragma once

#include <concepts>
#include <string>
#include <utility>

namespace kelo {

// What the request shortcuts hand to a service.
struct ServiceRequest {
    int Number = 0;
    std::string TextA;
    bool FlagA = false;
    bool FlagB = false;
    std::string TextB;
};

// A service that takes a ServiceRequest through Request and answers with a
// result of its own kind.
template <class S>
concept ServiceRequestTarget = requires(S& service, ServiceRequest request) { service.Request(std::move(request)); };

// Shortcuts that fill a ServiceRequest and pass the service's answer back as
// it stands.
class ServiceRequestHelper {
public:
    // TextA and Number from the arguments; TextB empty.
    template <ServiceRequestTarget S>
    static decltype(auto) SendWithTextA(S& service, std::string text, int number, bool flagA, bool flagB) {
        return service.Request(ServiceRequest{number, std::move(text), flagA, flagB, {}});
    }

    // TextB from the arguments; TextA empty and Number 0.
    template <ServiceRequestTarget S>
    static decltype(auto) SendWithTextB(S& service, std::string text, bool flagA, bool flagB) {
        return service.Request(ServiceRequest{0, {}, flagA, flagB, std::move(text)});
    }
};

} // namespace kelo
