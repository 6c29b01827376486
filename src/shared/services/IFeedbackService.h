#pragma once

namespace kelo {

// A short signal to the owner (a tap of the device, a click) that the
// editors give before every write.
class IFeedbackService {
public:
    virtual ~IFeedbackService() = default;
    virtual void Notify() = 0;
};

} // namespace kelo
