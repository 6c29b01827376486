#pragma once

#include "platform/forms/CarouselView.h"
#include "platform/forms/Page.h"
#include "shared/viewmodels/MediaChange.h"

#include <memory>
#include <vector>

namespace kelo {

class RecordT16ItemListViewModel;

// The media items as cards swiped sideways: picture, name, busy row, date
// and caption. A tap on the picture switches full screen on and off (the
// bar hidden, the page dark); the bar's items rename, share, delete (after
// the question) and close.
// Every showing brings the first item back into view.
class RecordT16ListPage : public platform::forms::ContentPage {
public:
    RecordT16ListPage(std::vector<MediaModelPtr> items, MediaModelPtr first, std::shared_ptr<IMediaListOwner> opener);
    ~RecordT16ListPage() override;

    const std::shared_ptr<RecordT16ItemListViewModel>& ViewModel() const noexcept { return viewModel_; }
    const std::shared_ptr<platform::forms::CarouselView>& SlidesCarousel() const noexcept { return slidesCarousel_; }

    // Full screen (the bar hidden, the page dark) and back; read from the bar.
    void ToggleFullScreen();

protected:
    void OnAppearing() override;

private:
    std::shared_ptr<RecordT16ItemListViewModel> viewModel_;
    std::shared_ptr<platform::forms::CarouselView> slidesCarousel_;
};

} // namespace kelo
