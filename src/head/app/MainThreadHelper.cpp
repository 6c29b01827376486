/*
 * Queues an action on a dispatcher; the overload that names no dispatcher passes the main one to
 * the other overload.
 */
#include "head/app/MainThreadHelper.h"

#include "platform/async/Dispatcher.h"

#include <utility>

namespace kelo::head {

void MainThreadHelper::RunOnMainThread(std::function<void()> action) {
    RunOnMainThread(platform::async::Dispatcher::Main(), std::move(action));
}

void MainThreadHelper::RunOnMainThread(platform::async::Dispatcher& mainThread, std::function<void()> action) {
    mainThread.Post(std::move(action));
}

} // namespace kelo::head
