#include "shared/base/ObservableBase.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kelo {
namespace {

class Item : public ObservableBase {
public:
    void SetName(std::optional<std::string> value) { SetProperty(name_, std::move(value), "Name"); }
    void SetCount(int value) { SetProperty(count_, value, "Count"); }

private:
    std::optional<std::string> name_;
    int count_ = 0;
};

// Overrides the hook: sees every change before (or instead of) the event.
class HookedItem : public Item {
public:
    void OnPropertyChanged(std::string_view name) override {
        seen.emplace_back(name);
        ObservableBase::OnPropertyChanged(name);
    }
    std::vector<std::string> seen;
};

TEST(ObservableBaseTest, SetterRaisesOnceOnChangeAndNeverForAnEqualValue) {
    HookedItem item;
    std::vector<std::string> raised;
    item.PropertyChanged.Add([&](platform::core::INotifyPropertyChanged& sender,
                                 const platform::core::PropertyChangedEventArgs& e) {
        EXPECT_EQ(&sender, &item);
        raised.push_back(e.PropertyName);
    });
    item.SetName(std::string("a"));
    item.SetName(std::string("a")); // an equal text in another string object
    item.SetName(std::nullopt);
    item.SetCount(0);
    item.SetCount(5);
    item.RaisePropertyChanged("");
    EXPECT_EQ(raised, (std::vector<std::string>{"Name", "Name", "Count", ""}));
    // RaisePropertyChanged goes straight to the event, past the hook.
    EXPECT_EQ(item.seen, (std::vector<std::string>{"Name", "Name", "Count"}));
}

} // namespace
} // namespace kelo
