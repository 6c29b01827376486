// What may be opened, and the addresses built for maps and mail: every part
// encoded so that no text can change what the address does.
#include "head/app/LinkOpener.h"

#include "head/app/MailDraft.h"
#include "head/app/TabEffects.h"
#include "platform/async/Dispatcher.h"
#include "platform/core/DependencyService.h"
#include "platform/core/Log.h"
#include "platform/forms/Page.h"
#include "shared/data/facades/ShopFacade.h"
#include "shared/data/models/ShopModel.h"
#include "shared/viewmodels/ShopListViewModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using kelo::head::LinkOpener;

TEST(LinkOpenerTest, OpensOnlyWebMailAndTelephoneLinks) {
    const struct {
        std::string uri;
        bool allowed;
    } cases[] = {
        {"https://www.openstreetmap.org/search?query=K%C3%B6ln", true},
        {"http://example.org", true},
        {"HTTPS://example.org/", true},
        {"mailto:fuel@example.org?subject=Hi", true},
        {"tel:%2B4930123", true},
        {"javascript:alert(1)", false},
        {"JavaScript://example.org/%0Aalert(1)", false},
        {"data:text/html,<script>", false},
        {"file:///etc/passwd", false},
        {"ftp://example.org", false},
        {"https:///etc/passwd", false},
        {"http:example.org", false},
        {"tel:", false},
        {"https://example.org/a b", false},
        {"https://example.org/\r\nx", false},
        {"tel:123\x7f", false},
        {"https://exämple.org", false},
        {"example.org", false},
        {"", false},
    };
    std::vector<std::string> logged;
    // The sink is global and writes into the local list above. The one it replaces is kept so that
    // it can be put back at the end.
    const auto previous = platform::core::Log::SetSink(
        [&](platform::core::LogLevel, std::string_view message) { logged.emplace_back(message); });
    LinkOpener links(std::make_shared<kelo::head::TabEffects>());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        EXPECT_EQ(LinkOpener::IsAllowed(c.uri), c.allowed);
        // Emptied for each case, so the count below belongs to this link alone.
        logged.clear();
        // No tab here: an allowed link reaches none, a refused one is logged.
        EXPECT_FALSE(links.Open(c.uri));
        // A refusal logs exactly one message and an allowed link none. That tells the two apart,
        // since Open returns false for both here.
        EXPECT_EQ(logged.size(), c.allowed ? 0u : 1u);
    }
    // The lambda refers to logged, so it must be out of use before that list is destroyed.
    platform::core::Log::SetSink(previous);
}

TEST(LinkOpenerTest, MapSearchEncodesEachAddressPart) {
    kelo::Placemark place;
    place.Thoroughfare = "Rue d'Alésia & Fils";
    place.SubThoroughfare = "12/3";
    place.PostalCode = "75014";
    place.Locality = "Paris";
    place.CountryName = "France";
    kelo::MapLaunchOptions options{"Garage #1", kelo::NavigationMode::Driving};
    // Street and house number are joined by a space, the other parts by a comma and a space, which
    // become %2C%20. Encoding works on UTF-8 bytes, so é turns into %C3%A9, and the slash in 12/3
    // becomes %2F. The place's name and the driving mode leave no trace in the address.
    EXPECT_EQ(kelo::head::MapLauncher::SearchAddress(place, options),
              "https://www.openstreetmap.org/search?query=Rue%20d%27Al%C3%A9sia%20%26%20Fils%2012%2F3%2C%2075014%2C%20Paris%2C%20France");
    // Without an address the place's name is searched.
    EXPECT_EQ(kelo::head::MapLauncher::SearchAddress({}, options),
              "https://www.openstreetmap.org/search?query=Garage%20%231");
    // The result must pass the opener's own check, which refuses raw spaces and letters outside
    // ASCII.
    EXPECT_TRUE(LinkOpener::IsAllowed(kelo::head::MapLauncher::SearchAddress(place, options)));
}

// The map search a shop's address gives: the view model's parts, each encoded.
TEST(LinkOpenerTest, AShopsMapSearchEncodesEachOfItsAddressParts) {
    // Stands in for the real launcher and keeps the address it would have opened, so the test can
    // compare it. Both arguments are taken by value, so the coroutine owns them.
    struct Recording final : kelo::IMapLauncher {
        platform::async::Task<> OpenAsync(kelo::Placemark place, kelo::MapLaunchOptions options) override {
            addresses.push_back(kelo::head::MapLauncher::SearchAddress(place, options));
            co_return;
        }
        std::vector<std::string> addresses;
    };
    // Empty parts are left out together with their comma: a street and a city alone give one
    // separator. The postal code does not enter the query, and a shop with nothing but a postal
    // code is searched by its name, as the last case shows.
    const struct {
        const char* name;
        const char* street;
        const char* city;
        const char* region;
        const char* country;
        const char* postalCode;
        std::string query;
    } cases[] = {
        {"Rapid", "Mill Road 4", "Leeds", "West Yorkshire", "United Kingdom", "LS1 4AB",
         "Mill%20Road%204%2C%20Leeds%2C%20West%20Yorkshire%2C%20United%20Kingdom"},
        {"Rapid", "Rue d'Al\xc3\xa9sia 12/3", "Paris", "", "France", "",
         "Rue%20d%27Al%C3%A9sia%2012%2F3%2C%20Paris%2C%20France"},
        {"Rapid", "a&b=c?d#e", "x+y", "", "", "", "a%26b%3Dc%3Fd%23e%2C%20x%2By"},
        {"Rapid", "", "", "", "Norway", "", "Norway"},
        {"Garage #1", "", "", "", "", "0150", "Garage%20%231"},
    };
    const auto maps = std::make_shared<Recording>();
    // The view model is never handed this launcher but reaches it through the global service, so
    // it has to be registered before a map is asked for.
    platform::core::DependencyService::Register<kelo::IMapLauncher>(maps);
    platform::forms::ContentPage page;
    kelo::ShopListViewModel list(std::make_shared<kelo::ShopFacade>(), page.Navigation());
    for (const auto& c : cases) {
        auto shop = std::make_shared<kelo::ShopModel>();
        shop->SetName(std::string(c.name));
        // The setters' names do not tell what they hold: Detail3 is the street, Text1 the city and
        // Text2 the region, then Text4 the country and Text3 the postal code.
        shop->SetDetail3(std::string(c.street));
        shop->SetText1(std::string(c.city));
        shop->SetText2(std::string(c.region));
        shop->SetText4(std::string(c.country));
        shop->SetText3(std::string(c.postalCode));
        maps->addresses.clear();
        (void)list.ShowOnMapAsync(shop);
        // The task returned above is dropped, so the main dispatcher is run until nothing is left;
        // only then can the launcher's record be checked.
        platform::async::Dispatcher::Main().RunUntilIdle();
        ASSERT_EQ(maps->addresses.size(), 1u);
        EXPECT_EQ(maps->addresses[0], "https://www.openstreetmap.org/search?query=" + c.query) << c.street;
        EXPECT_TRUE(LinkOpener::IsAllowed(maps->addresses[0]));
    }
    // The registration is global and would otherwise outlast this test, leaving the recorder in
    // place for later ones.
    platform::core::DependencyService::Unregister<kelo::IMapLauncher>();
}

TEST(LinkOpenerTest, MailtoLinksEncodeRecipientsSubjectAndBody) {
    using kelo::head::MailtoLink;
    // Recipients keep their "+" and "@" and are joined by a plain comma, while subject and body
    // are encoded in full. A single line feed in the body becomes %0D%0A, the line break that
    // mailto links use.
    EXPECT_EQ(MailtoLink({"fuel+log@example.org", "b@example.org"}, "Tank & Öl?", "Line 1\nLine 2"),
              "mailto:fuel+log@example.org,b@example.org?subject=Tank%20%26%20%C3%96l%3F&body=Line%201%0D%0ALine%202");
    // An empty body (and subject) is left out; a recipient cannot add fields.
    EXPECT_EQ(MailtoLink({"a@example.org?cc=x@example.org"}, "", ""), "mailto:a@example.org%3Fcc%3Dx@example.org");
    // Without a subject the body is the first field, so it follows "?" and not "&".
    EXPECT_EQ(MailtoLink({"a@example.org"}, "", "Hi"), "mailto:a@example.org?body=Hi");
    // The umlaut and the line break would each be refused raw, so this passes only because both
    // are encoded.
    EXPECT_TRUE(LinkOpener::IsAllowed(MailtoLink({"a@example.org"}, "Ä b", "c\r\nd")));
}

} // namespace
