/*
 * Builds a table of sections and cells in code and follows one binding context down through it.
 * Cells and section titles bind by path, and setting the context on the table gives them their
 * values, while a row with its own context keeps that one. The single test reuses the same tree
 * from step to step, so later checks depend on the state the earlier ones left behind.
 */
#include "FormsTestSupport.h"

#include "platform/core/Errors.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Controls.h"
#include "platform/forms/TableView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform::forms;
using formstest::Person;

// The label sits inside the cell and gets its context through it. The path "." binds to the
// context itself, which suits rows whose context is a plain string.
std::shared_ptr<ViewCell> LabelCell(const std::string& path) {
    auto label = std::make_shared<Label>();
    label->SetBinding(Label::TextProperty, path);
    return std::make_shared<ViewCell>(label);
}

// Both casts are unchecked: the cell must be a ViewCell whose view is a Label, as LabelCell makes
// them.
std::string TextOf(const Cell& cell) {
    return std::static_pointer_cast<Label>(static_cast<const ViewCell&>(cell).View())->Text();
}

class TableViewTest : public formstest::FormsTest {};

TEST_F(TableViewTest, SectionsHoldCellsThatTakeTheTablesContextUnlessTheyHaveTheirOwn) {
    auto owner = std::make_shared<Person>();
    owner->SetName("Ann");
    owner->SetActive(true);
    TableView table;
    table.SetIntent(TableIntent::Form);
    auto details = std::make_shared<TableSection>("Details");
    auto name = LabelCell("Name");
    name->SetHeight(44);
    // This binding decides further down whether the cell takes a tap.
    name->SetBinding(Cell::IsEnabledProperty, "Active");
    details->Add(name);
    table.Root().Add(details);
    auto options = std::make_shared<TableSection>();
    options->SetBinding(TableSection::TitleProperty, "Name");
    table.Root().Add(options);
    // Set after the tree is complete, so the context has to reach cells and sections that were
    // added earlier.
    table.SetBindingContext(owner);

    EXPECT_EQ(static_cast<int>(table.Intent()), 2);
    EXPECT_EQ(TextOf(*table.Root()[0]->operator[](0)), "Ann");
    EXPECT_EQ(options->Title(), "Ann");
    EXPECT_EQ(name->Height(), 44);

    // Option rows are rebuilt in code, each with an option as its context.
    for (int round = 0; round < 2; ++round) {
        // Without the clearing, two rounds would leave four rows instead of two.
        options->Clear();
        for (const char* option : {"Daily", "Weekly"}) {
            auto row = LabelCell(".");
            // The row has its own context before it joins the section, so the owner set on the
            // table does not replace it.
            row->SetBindingContext(std::string(option));
            options->Add(row);
        }
    }
    ASSERT_EQ(options->Count(), 2u);
    EXPECT_EQ(TextOf(*(*options)[1]), "Weekly");
    EXPECT_EQ((*options)[1]->Parent(), options.get());

    // A row bound disabled takes no tap.
    int taps = 0;
    name->Tapped.Add([&](Cell&) { ++taps; });
    // The result tells whether the tap was taken. After Active turns false the second call returns
    // false, and the count stays at 1.
    EXPECT_TRUE(name->SendTapped());
    owner->SetActive(false);
    EXPECT_FALSE(name->SendTapped());
    EXPECT_EQ(taps, 1);

    // The tree runs table, root, sections, cells, views.
    const auto children = table.LogicalChildren();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0]->LogicalChildren().size(), 2u);
    EXPECT_EQ(details->LogicalChildren(), std::vector<Element*>{name.get()});

    // Another root takes the table's context; the old one is let go.
    auto root = std::make_shared<TableRoot>();
    table.SetRoot(root);
    EXPECT_EQ(details->RealParent(), nullptr);
    EXPECT_EQ(root->BindingContext(), Value(owner));
    EXPECT_THROW(table.SetRoot(nullptr), platform::core::ArgumentNullException);
}

} // namespace
