#pragma once

#include "platform/async/Task.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Page.h"
#include "platform/forms/Value.h"

#include <cstdint>
#include <memory>

namespace kelo {

class ListPageScaffold;
class RecordT11EditViewModel;
class RecordT11ListViewModel;
class RecordT11Model;

// The log entries of the main menu: the chosen vehicle's entries by year
// under the summary header. The toolbar's add and a tapped card open the
// entry's sheet; a card's delete action asks first. Each appearance reloads.
class RecordT11ListPage : public platform::forms::ContentPage {
public:
    RecordT11ListPage();
    ~RecordT11ListPage() override;

    const std::shared_ptr<RecordT11ListViewModel>& ViewModel() const noexcept { return viewModel_; }
    const std::shared_ptr<platform::forms::ListView>& RecordsList() const noexcept { return list_; }

protected:
    void OnAppearing() override;

private:
    platform::async::Task<> ReloadAsync();
    platform::async::Task<> ShowEditorAsync(std::uint8_t mode, std::shared_ptr<RecordT11Model> record);

    std::shared_ptr<RecordT11ListViewModel> viewModel_;
    std::shared_ptr<platform::forms::ListView> list_;
    std::unique_ptr<ListPageScaffold> scaffold_;
};

// The sheet of one log entry; the form shows once the vehicles are loaded.
// The info item explains how the result is made.
class RecordT11EditPage : public platform::forms::ContentPage {
public:
    RecordT11EditPage(std::uint8_t mode, std::shared_ptr<RecordT11Model> record);
    ~RecordT11EditPage() override;

    const std::shared_ptr<RecordT11EditViewModel>& ViewModel() const noexcept { return viewModel_; }

protected:
    void OnAppearing() override;

private:
    std::shared_ptr<RecordT11EditViewModel> viewModel_;
    std::shared_ptr<platform::forms::Button> saveButton_;
};

} // namespace kelo
