#pragma once

#include "platform/async/Task.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Page.h"
#include "shared/data/facades/RecordT01Facade.h"

#include <memory>

namespace kelo {

class RecordT01ListViewModelB;
class RecordT01Model;

// The current messages. A tap marks a message read and writes it back;
// then a message of kind 0 opens its text, one of kind 2 hands a fixed
// text to the shared platform service. Each row can be deleted.
class RecordT01ListPage : public platform::forms::ContentPage {
public:
    RecordT01ListPage();
    ~RecordT01ListPage() override;

    const std::shared_ptr<RecordT01ListViewModelB>& ViewModel() const noexcept { return viewModel_; }

    // The rows' operations; each reports its own failure to the owner.
    platform::async::Task<> DeleteRecordAsync(std::shared_ptr<RecordT01Model> item);
    platform::async::Task<> UpdateRecordAsync(std::shared_ptr<RecordT01Model> item);

protected:
    void OnAppearing() override;

private:
    platform::async::Task<> OnRecordTappedAsync(platform::forms::Value tapped);

    RecordT01Facade facade_;
    std::shared_ptr<RecordT01ListViewModelB> viewModel_;
    std::shared_ptr<platform::forms::ListView> list_;
};

} // namespace kelo
