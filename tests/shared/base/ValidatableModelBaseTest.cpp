/*
 * Exercises a model base that keeps a list of errors for each property name and raises change
 * notifications. SampleModel supplies the rules. Its Validate runs them one by one, and each run
 * files an error or withdraws the one with the same message, after which the base raises a single
 * notification. Messages and Names reduce the error dictionary to comparable lists, and
 * ModelChangeLog records what was raised. An entry is identified by its name and message text,
 * which explains most of the cases below.
 */
#include "shared/base/ValidatableModelBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelo {
namespace {

// A small model in the shape of the record models: prepared lists for two
// properties, two rules on Name (one message each) and one on Count.
class SampleModel : public ValidatableModelBase {
public:
    // Creates both lists before any rule has run, which also fixes their order: Name comes before
    // Count in the results of Names.
    SampleModel() { EnsureErrorLists({"Name", "Count"}); }

    const std::optional<std::string>& Name() const { return name_; }
    // SetProperty raises "Name" only if the value differs from the stored one. It does not run the
    // rules, so errors stay as they are until Validate is called.
    void SetName(std::optional<std::string> value) { SetProperty(name_, std::move(value), "Name"); }
    int Count() const { return count_; }
    void SetCount(int value) { SetProperty(count_, value, "Count"); }

    // Declaring this overload hides the base's overloads of the same name; the using declaration
    // below makes them callable on the model again. The two rules on Name need different messages,
    // since a passing rule withdraws the entry that carries its message.
    void Validate() override {
        Validate(RequiredText, name_, "name missing", "Name");
        Validate(ShortText, name_, "name too long", "Name");
        Validate(Positive, count_, "count not positive", "Count");
        // Comes last because it raises the notification for all properties, and listeners should
        // then find the results of the rules in place.
        ValidatableModelBase::Validate();
    }
    using ValidatableModelBase::Validate;

private:
    // A rule answers null when the value passes. A missing name and an empty one both fail here.
    static ValidationErrorPtr RequiredText(const std::optional<std::string>& value, std::string message) {
        if (value && !value->empty()) return nullptr;
        return std::make_shared<ValidationError>(std::move(message));
    }
    // Takes one more text than the other rules, so Validate has to accept both signatures. A
    // missing value passes, which leaves it to RequiredText and avoids two messages for one cause.
    // Five characters pass, six fail.
    static ValidationErrorPtr ShortText(const std::optional<std::string>& value, std::string, std::string message) {
        if (!value || value->size() <= 5) return nullptr;
        return std::make_shared<ValidationError>(std::move(message));
    }
    // Zero fails, so a new model, whose count_ starts at 0, has an error on Count after its first
    // validation.
    static ValidationErrorPtr Positive(int value, std::string message) {
        return value > 0 ? nullptr : std::make_shared<ValidationError>(std::move(message));
    }

    std::optional<std::string> name_;
    int count_ = 0;
};

// An error type of its own, for HasErrors<T>.
class OtherError final : public IValidationError {
public:
    // Shares just the interface with ValidationError, not a base class with content, so a lookup
    // by type can tell the two apart.
    explicit OtherError(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const override { return message_; }

private:
    std::string message_;
};

// Gives an empty result for an empty list and for a missing one alike. Tests that need the
// difference ask Names or Contains.
std::vector<std::string> Messages(const ValidatableModelBase& model, std::string_view name) {
    std::vector<std::string> result;
    if (const auto* list = model.Errors().Find(name))
        for (const auto& error : *list) result.push_back(error->Message());
    return result;
}

// Includes names whose lists are empty and keeps the dictionary's order, so the expected values
// also pin where a new name is placed.
std::vector<std::string> Names(const ValidatableModelBase& model) {
    std::vector<std::string> result;
    for (const auto& [name, list] : model.Errors()) result.push_back(name);
    return result;
}

// Records the names of the raised changes.
struct ModelChangeLog {
    // The handler keeps the address of this log, so the log must stay in place and alive while the
    // model raises changes.
    explicit ModelChangeLog(ValidatableModelBase& model) {
        model.PropertyChanged.Add([this](platform::core::INotifyPropertyChanged&,
                                         const platform::core::PropertyChangedEventArgs& e) {
            names.push_back(e.PropertyName);
        });
    }
    std::vector<std::string> names;
};

TEST(ValidatableModelBaseTest, PreparedEmptyListsAreNoErrors) {
    SampleModel model;
    EXPECT_EQ(Names(model), (std::vector<std::string>{"Name", "Count"}));
    // HasErrors looks for entries; a list that merely exists does not count.
    EXPECT_FALSE(model.HasErrors("Name"));
    EXPECT_FALSE(model.HasErrors());
}

TEST(ValidatableModelBaseTest, ValidateFilesOneEntryPerFailedRuleAndWithdrawsItWhenTheRulePasses) {
    SampleModel model;
    // The text has 19 characters, so RequiredText passes and ShortText fails, which leaves one
    // message.
    model.SetName(std::string("a name far too long"));
    model.Validate();
    model.Validate(); // idempotent: still one entry per failed rule
    EXPECT_EQ(Messages(model, "Name"), std::vector<std::string>{"name too long"});
    EXPECT_EQ(Messages(model, "Count"), std::vector<std::string>{"count not positive"});
    EXPECT_TRUE(model.HasErrors("Name"));
    EXPECT_TRUE(model.HasErrors());

    // Now the rules change places: RequiredText fails and files its message, while ShortText
    // passes and withdraws the earlier one.
    model.SetName(std::nullopt);
    model.Validate();
    EXPECT_EQ(Messages(model, "Name"), std::vector<std::string>{"name missing"});

    model.SetName(std::string("ok"));
    model.SetCount(3);
    model.Validate();
    // Valid again: the lists stay, empty, and the model counts as valid.
    EXPECT_EQ(Names(model), (std::vector<std::string>{"Name", "Count"}));
    EXPECT_TRUE(Messages(model, "Name").empty());
    EXPECT_FALSE(model.HasErrors("Name"));
    EXPECT_FALSE(model.HasErrors());
}

TEST(ValidatableModelBaseTest, ValidateRaisesAllChangedAfterTheRulesAndReturnsTheRulesResult) {
    SampleModel model;
    ModelChangeLog log(model);
    model.Validate();
    // The empty name stands for all properties. A single entry shows that filing the error on
    // Count raised nothing of its own.
    EXPECT_EQ(log.names, std::vector<std::string>{""});

    // This rule receives the message without a value. The name "Other" has no prepared list, so
    // filing the error also creates one.
    const auto failed = model.ValidateMessage([](std::string m) { return std::make_shared<ValidationError>(m); },
                                              "always", "Other");
    // Fatal, because the next check dereferences the pointer.
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->Message(), "always");
    // Compares pointers: the list holds the very object that was returned to the caller.
    EXPECT_EQ(model.Errors().Find("Other")->front(), failed);
    // The error operations themselves raise nothing.
    EXPECT_EQ(log.names.size(), 1u);
}

TEST(ValidatableModelBaseTest, AddErrorKeepsOneEntryPerMessage) {
    SampleModel model;
    // Two separate objects with the same text still make one entry, because the message decides
    // and not the identity of the object.
    model.AddError(std::make_shared<ValidationError>("same"), "Name");
    model.AddError(std::make_shared<ValidationError>("same"), "Name");
    auto shared = std::make_shared<ValidationError>("other");
    model.AddError(shared, "Name");
    model.AddError(shared, "Name");
    EXPECT_EQ(Messages(model, "Name"), (std::vector<std::string>{"same", "other"}));

    // An error without a name and a null error are both ignored. The dictionary keeps its two
    // prepared lists, and no list for the empty name appears.
    model.AddError(std::make_shared<ValidationError>("ignored"), "");
    model.AddError(nullptr, "Name");
    EXPECT_EQ(model.Errors().Size(), 2u);
    EXPECT_EQ(Messages(model, "Name").size(), 2u);
}

TEST(ValidatableModelBaseTest, AddErrorCreatesTheListOfAnUnknownNameAtTheEnd) {
    SampleModel model;
    model.AddError(std::make_shared<ValidationError>("period"), "DateRange");
    EXPECT_EQ(Names(model), (std::vector<std::string>{"Name", "Count", "DateRange"}));
    EXPECT_TRUE(model.HasErrors("DateRange"));
}

TEST(ValidatableModelBaseTest, RemoveErrorRemovesOnlyTheFirstMatchingEntry) {
    SampleModel model;
    model.AddError(std::make_shared<ValidationError>("a"), "Name");
    model.AddError(std::make_shared<ValidationError>("b"), "Name");
    // Three calls that match nothing: an unknown message, an unknown name and an empty name. None
    // of them changes the entries of Name.
    model.RemoveError("unknown", "Name");
    model.RemoveError("a", "Missing");
    model.RemoveError("a", "");
    EXPECT_EQ(Messages(model, "Name"), (std::vector<std::string>{"a", "b"}));

    model.RemoveError("a", "Name");
    EXPECT_EQ(Messages(model, "Name"), std::vector<std::string>{"b"});
    model.RemoveError("b", "Name");
    // Removing the last entry leaves the empty list in place, and the earlier attempt on "Missing"
    // did not create one.
    EXPECT_TRUE(model.Errors().Contains("Name"));
    EXPECT_FALSE(model.Errors().Contains("Missing"));
}

TEST(ValidatableModelBaseTest, TwoRulesWithOneMessageShareOneEntry) {
    SampleModel model;
    auto fails = [](const int&, std::string m) { return std::make_shared<ValidationError>(std::move(m)); };
    auto passes = [](const int&, std::string) -> ValidationErrorPtr { return nullptr; };
    model.Validate(fails, 0, "shared", "Count");
    // The passing rule withdraws by message and so removes the entry that the other rule filed.
    // With a shared message, the rule that runs last decides.
    model.Validate(passes, 0, "shared", "Count");
    EXPECT_FALSE(model.HasErrors("Count"));
}

TEST(ValidatableModelBaseTest, AnEntryInAFormerLanguageStaysUntilCleared) {
    SampleModel model;
    model.Validate(); // Count fails with "count not positive"
    model.AddError(std::make_shared<ValidationError>("Anzahl fehlt"), "Count");
    model.SetCount(1);
    // The Positive rule passes for 1 and withdraws "count not positive". The other entry has a
    // text that no rule uses, so nothing withdraws it.
    model.Validate();
    EXPECT_EQ(Messages(model, "Count"), std::vector<std::string>{"Anzahl fehlt"});

    // Unlike RemoveError, this drops the name together with its list.
    model.ClearErrors("Count");
    EXPECT_FALSE(model.Errors().Contains("Count"));
    EXPECT_FALSE(model.HasErrors("Count"));
    model.ClearErrors("Count"); // absent: nothing
    model.ClearErrors("");
    EXPECT_EQ(Names(model), std::vector<std::string>{"Name"});
}

TEST(ValidatableModelBaseTest, HasErrorsOfATypeLooksAtEveryList) {
    SampleModel model;
    model.AddError(std::make_shared<OtherError>("other"), "Count");
    EXPECT_TRUE(model.HasErrors<OtherError>());
    // The typed query ignores errors of other types, whereas the plain HasErrors in the next line
    // counts them.
    EXPECT_FALSE(model.HasErrors<ValidationError>());
    EXPECT_TRUE(model.HasErrors());

    model.ClearErrors("Count");
    EXPECT_FALSE(model.HasErrors<OtherError>());
    EXPECT_FALSE(model.HasErrors("Count"));
}

TEST(ValidatableModelBaseTest, ErrorsSetterNotifiesAndTheQuietOneDoesNot) {
    SampleModel model;
    ModelChangeLog log(model);
    // Replaces the whole dictionary, so the prepared lists are gone too.
    model.SetErrorsQuietly(ErrorDictionary{});
    EXPECT_TRUE(log.names.empty());
    EXPECT_TRUE(model.Errors().Empty());

    ErrorDictionary errors;
    errors.GetOrAdd("Name").push_back(std::make_shared<ValidationError>("x"));
    model.SetErrors(std::move(errors));
    // One notification for the property as a whole, not one for each name inside the new
    // dictionary.
    EXPECT_EQ(log.names, std::vector<std::string>{"Errors"});
    EXPECT_TRUE(model.HasErrors("Name"));
}

TEST(ValidatableModelBaseTest, NotifyingSetterRaisesOnlyOnChange) {
    SampleModel model;
    ModelChangeLog log(model);
    // The count starts at 0, so this sets an equal value and raises nothing. Of the five calls,
    // two change something.
    model.SetCount(0);
    model.SetCount(2);
    model.SetCount(2);
    model.SetName(std::string("x"));
    model.SetName(std::string("x"));
    EXPECT_EQ(log.names, (std::vector<std::string>{"Count", "Name"}));
}

TEST(ValidatableModelBaseTest, EnsureErrorListsKeepsExistingErrors) {
    SampleModel model;
    model.AddError(std::make_shared<ValidationError>("kept"), "Name");
    // "Name" already has a list and keeps both its entry and its position; "Extra" is appended
    // although it is passed first.
    model.EnsureErrorLists({"Extra", "Name"});
    EXPECT_EQ(Names(model), (std::vector<std::string>{"Name", "Count", "Extra"}));
    EXPECT_EQ(Messages(model, "Name"), std::vector<std::string>{"kept"});
}

} // namespace
} // namespace kelo
