// The links built from fixed texts: what each operation asks to open, with
// the text kept as one part of the address, and a link that cannot be
// opened dropped without a word to the caller. The settings action opens
// nothing: it explains where the browser keeps the site's settings.

#include "head/native/ContextMenuPreviewHelper.h"

#include "head/app/LinkOpener.h"
#include "platform/async/Dispatcher.h"
#include "platform/core/Errors.h"
#include "shared/app/AppResources.h"
#include "shared/services/ILinkOpener.h"
#include "support/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using kelo::head::ContextMenuPreviewHelper;

// Opens what the head's opener lets through; fails on demand.
class CheckingLinkOpener final : public kelo::ILinkOpener {
public:
    platform::async::Task<bool> OpenAsync(std::string uri) override {
        if (failing) throw platform::core::InvalidOperationException("no tab");
        asked.push_back(uri);
        co_return kelo::head::LinkOpener::IsAllowed(uri);
    }
    std::vector<std::string> asked;
    bool failing = false;
};

TEST(ContextMenuPreviewHelperTest, EachLinkIsItsFixedTextsAroundTheEncodedText) {
    enum class Kind { Affixes, Prefix };
    struct Case {
        Kind kind;
        std::string text;
        std::string link;
        bool opens;
    };
    const Case cases[] = {
        {Kind::Affixes, "kelo.example.org", "https://kelo.example.org/", true},
        {Kind::Prefix, "kelo.example.org", "https://kelo.example.org", true},
        // The text never adds a path, a query or another host.
        {Kind::Prefix, "evil.example/x?y#z", "https://evil.example%2Fx%3Fy%23z", true},
        {Kind::Affixes, "a b@c", "https://a%20b%40c/", true},
        // Nothing to name a host: the opener refuses it, and that is all.
        {Kind::Affixes, "", "https:///", false},
        {Kind::Prefix, "", "https://", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const auto links = std::make_shared<CheckingLinkOpener>();
        ContextMenuPreviewHelper helper(links);
        EXPECT_NO_THROW({
            if (c.kind == Kind::Affixes) helper.OpenLinkWithAffixes(c.text);
            else helper.OpenLinkWithPrefix(c.text);
        });
        platform::async::Dispatcher::Main().RunUntilIdle();
        EXPECT_EQ(links->asked, std::vector<std::string>{c.link});
        EXPECT_EQ(kelo::head::LinkOpener::IsAllowed(c.link), c.opens);
    }
}

TEST(ContextMenuPreviewHelperTest, AFailingOpenerRaisesNothing) {
    const auto links = std::make_shared<CheckingLinkOpener>();
    ContextMenuPreviewHelper helper(links);
    links->failing = true;
    EXPECT_NO_THROW(helper.OpenLinkWithPrefix("kelo.example.org"));
    EXPECT_NO_THROW(platform::async::Dispatcher::Main().RunUntilIdle());
}

class SettingsActionTest : public testsupport::ViewModelTest {};

TEST_F(SettingsActionTest, TheSettingsActionExplainsTheSiteSettingsAndOpensNoLink) {
    const auto links = std::make_shared<CheckingLinkOpener>();
    ContextMenuPreviewHelper helper(links);
    helper.RunAppAction();
    Settle();
    EXPECT_EQ(links->asked, std::vector<std::string>{});
    const std::string shown = driver.Alerts().DescribePending();
    EXPECT_NE(shown.find(kelo::AppResources::AppActionText()), std::string::npos) << shown;
    EXPECT_NE(shown.find(kelo::AppResources::SiteSettingsText()), std::string::npos) << shown;
    driver.Press(kelo::AppResources::OkButtonText());
    EXPECT_FALSE(driver.Alerts().HasPending());
}

} // namespace
