/*
 * Generates the slide's member definitions from the property list in its header.
 */
#include "shared/viewmodels/OnboardingItem.h"

#include "platform/forms/MemberTable.h"

namespace kelo {

KELO_DEFINE_MEMBERS(OnboardingItem, KELO_ONBOARDING_ITEM_PROPERTIES)

} // namespace kelo
