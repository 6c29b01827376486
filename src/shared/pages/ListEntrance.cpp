/*
 * Shifts a list down at once and hangs the animation that brings it back on the page's Appearing
 * event.
 */
#include "shared/pages/ListEntrance.h"

#include "platform/forms/Triggers.h"

#include <vector>

namespace kelo {

using namespace platform::forms;

std::shared_ptr<Storyboard> ListEntrance::Attach(Page& page, const std::shared_ptr<ListView>& list) {
    // Shifted before the trigger exists, so the slide has a distance of 150 to cover.
    list->SetTranslationY(Offset);
    auto entrance = std::make_shared<Storyboard>(
        list, std::vector<TranslateAnimation>{TranslateAnimation(TranslationAxis::Y, 0.0, Easing::CubicOut, Duration)});
    page.Triggers().Add(std::make_shared<EventTrigger>(
        ElementEvent(&Page::Appearing), std::vector<std::shared_ptr<TriggerAction>>{std::make_shared<BeginStoryboard>(entrance)}));
    return entrance;
}

} // namespace kelo
