// The fixed list: seventeen entries, a search by name that ignores letter
// case and appends returning entries, and the running selection text.

#include "platform/core/PropertyChanged.h"
#include "platform/forms/Command.h"
#include "shared/viewmodels/FixedEntryListViewModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using kelo::FixedEntryListViewModel;

// Keeps the order of the list, so comparing two results checks the order as well as the names.
std::vector<std::string> Names(const FixedEntryListViewModel& viewModel) {
    std::vector<std::string> names;
    for (const auto& entry : *viewModel.Entries()) names.push_back(entry->EntryName());
    return names;
}

TEST(FixedEntryListViewModelTest, StartsWithAllEntriesTheFourthSelectedAndCountOne) {
    FixedEntryListViewModel viewModel;
    ASSERT_EQ(viewModel.Entries()->Count(), 17u);
    ASSERT_TRUE(viewModel.SelectedEntry());
    EXPECT_EQ(viewModel.SelectedEntry(), (*viewModel.Entries())[3]);
    EXPECT_EQ(viewModel.SelectionText(), "1. selection: Fuel filter");

    std::set<std::string> texts;
    // 17 entries with 4 texts each give 68 places. The three shared second texts checked below
    // account for all the repeats: 68 - 3 = 65 different texts.
    std::size_t places = 0;
    for (const auto& entry : *viewModel.Entries()) {
        for (const auto& text : {entry->EntryName(), entry->SecondText(), entry->ThirdText(), entry->FourthText()}) {
            texts.insert(text);
            ++places;
        }
    }
    EXPECT_EQ(places, 68u);
    EXPECT_EQ(texts.size(), 65u);
    const auto& entries = *viewModel.Entries();
    EXPECT_EQ(entries[3]->SecondText(), entries[1]->SecondText());
    EXPECT_EQ(entries[12]->SecondText(), entries[11]->SecondText());
    EXPECT_EQ(entries[13]->SecondText(), entries[10]->SecondText());

    int raised = 0;
    // The comparison adds 1 for this property and 0 for others, so changes of other properties are
    // not counted.
    viewModel.PropertyChanged.Add([&](auto&, const auto& args) { raised += args.PropertyName == "SelectionText"; });
    viewModel.UpdateSelectionCommand()->Execute({});
    EXPECT_EQ(viewModel.SelectionText(), "2. selection: Fuel filter");
    EXPECT_EQ(raised, 1);
    // Setting the entry that is already selected is no new selection: the count stays at 1.
    viewModel.SetSelectedEntry(viewModel.SelectedEntry());
    EXPECT_EQ(raised, 1);
}

TEST(FixedEntryListViewModelTest, SearchNarrowsByNameIgnoringCaseAndAppendsReturningEntries) {
    FixedEntryListViewModel viewModel;
    const auto all = Names(viewModel);

    viewModel.FilterCommand()->Execute(std::string("FILTER"));
    const std::vector<std::string> filters{"Oil filter", "Air filter", "Fuel filter", "Cabin filter"};
    EXPECT_EQ(Names(viewModel), filters);
    // The same search again, through the method and in lower case, must neither repeat nor reorder
    // the four matches.
    viewModel.FilterFixedEntries(std::string("filter"));
    EXPECT_EQ(Names(viewModel), filters);

    viewModel.FilterFixedEntries(std::string("no such entry"));
    EXPECT_EQ(viewModel.Entries()->Count(), 0u);

    // Starting from the emptied list, the four matches come back first. Dropping the search then
    // adds the other 13 behind them, which makes 17 again in a new order.
    viewModel.FilterFixedEntries(std::string("filter"));
    viewModel.FilterFixedEntries(std::nullopt);
    auto widened = Names(viewModel);
    EXPECT_EQ(widened.size(), 17u);
    EXPECT_EQ(std::vector<std::string>(widened.begin(), widened.begin() + 4), filters);
    EXPECT_NE(widened, all) << "returning entries come after those that stayed";
    // Searching is not selecting: the text and its count survive even the search that emptied the
    // list.
    EXPECT_EQ(viewModel.SelectionText(), "1. selection: Fuel filter");
}

TEST(FixedEntryListViewModelTest, EveryReadOfACommandGivesANewCommand) {
    FixedEntryListViewModel viewModel;
    // A caller that wants to use the same command twice has to keep the one it read.
    EXPECT_NE(viewModel.FilterCommand(), viewModel.FilterCommand());
    EXPECT_NE(viewModel.UpdateSelectionCommand(), viewModel.UpdateSelectionCommand());
}

} // namespace
