#pragma once

#include "shared/viewmodels/MediaChange.h"

namespace kelo {

// The media pages as the media view models open them.
MediaPageMakers MediaPageMakersForPages();

} // namespace kelo
