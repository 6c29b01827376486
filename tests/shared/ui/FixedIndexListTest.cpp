#include "shared/ui/FixedIndexList.h"

#include "shared/app/AppResources.h"

#include "platform/core/CultureInfo.h"
#include "platform/forms/Binding.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MemberTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kelo {
namespace {

using platform::core::CultureInfo;

class FixedIndexListTest : public ::testing::Test {
protected:
    ~FixedIndexListTest() override { AppResources::SetCulture(saved_); }

private:
    std::optional<CultureInfo> saved_ = AppResources::Culture();
};

TEST_F(FixedIndexListTest, NineDistinctTextsWithTheIndexesZeroToEightInOrder) {
    const auto items = FixedIndexList::Create();
    ASSERT_EQ(items.Count(), 9u);
    std::set<std::string> texts;
    for (std::size_t k = 0; k < items.Count(); ++k) {
        EXPECT_EQ(items[k]->Index, static_cast<int>(k));
        EXPECT_FALSE(items[k]->Text.empty()) << k;
        texts.insert(items[k]->Text);
    }
    EXPECT_EQ(texts.size(), 9u) << "two kinds must not read alike";
    EXPECT_EQ(items[1]->Text, AppResources::ReminderKind1Text());
    EXPECT_EQ(items[8]->Text, AppResources::ReminderKind8Text());
}

TEST_F(FixedIndexListTest, EachCallMakesNewItemsInTheLanguageOfThatTime) {
    AppResources::SetCulture(CultureInfo::GetCultureInfo("en"));
    const auto english = FixedIndexList::Create();
    AppResources::SetCulture(CultureInfo::GetCultureInfo("de"));
    const auto german = FixedIndexList::Create();
    EXPECT_NE(english[0], german[0]);
    EXPECT_EQ(english[0]->Text, "None");
    EXPECT_EQ(german[0]->Text, "Keine");
    EXPECT_EQ(english[2]->Text, "5 minutes before") << "an earlier list keeps its texts";
}

TEST_F(FixedIndexListTest, APickerShowsTheTextsAndSelectsAnItemByIndex) {
    auto items = std::make_shared<platform::core::ObservableCollection<std::shared_ptr<IndexedTextItem>>>(
        FixedIndexList::Create());
    platform::forms::Picker picker;
    picker.SetItemDisplayBinding(platform::forms::Binding("Text"));
    picker.SetItemsSource(platform::forms::Value(items));
    ASSERT_EQ(picker.Items().size(), 9u);
    EXPECT_EQ(picker.Items()[3], (*items)[3]->Text);
    picker.SetSelectedIndex(1);
    EXPECT_EQ(picker.SelectedItem().AsPointer<IndexedTextItem>(), (*items)[1]);
}

} // namespace
} // namespace kelo
