#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace platform::async {

template <class T = void>
class Task;
template <class T = void>
class TaskCompletionSource;

namespace detail {

// Resumes a suspended coroutine on this thread and, in the same loop, every
// coroutine whose turn is handed over by a finishing task. Completions thus
// run one after another instead of nesting on the stack: g++ makes the
// symmetric transfer of final_suspend a tail call only when optimising, so
// relying on it would overflow the stack on long chains in debug builds.
void Resume(std::coroutine_handle<> coroutine);

// Resumes every waiting coroutine inline, in the order they began to wait.
void ResumeAll(std::vector<std::coroutine_handle<>> waiting);

// Called by a finishing task: resumes the waiting coroutines, passing the
// last one to the resume loop that is running the finishing task if possible.
void ContinueAfterCompletion(std::vector<std::coroutine_handle<>> waiting) noexcept;

// Out of line so that this header need not pull in the error classes.
[[noreturn]] void ThrowEmptyTask();
[[noreturn]] void ThrowNotCompleted();
[[noreturn]] void ThrowNullException();
[[noreturn]] void ThrowAlreadyCompleted();

struct Unit {};

// What every copy of a Task refers to: the outcome and the coroutines waiting for it.
// Tasks live on the dispatcher thread; nothing here is synchronised.
template <class T>
struct TaskState {
    using Value = std::conditional_t<std::is_void_v<T>, Unit, T>;
    static constexpr std::size_t ValueIndex = 1;
    static constexpr std::size_t ErrorIndex = 2;

    // Index 0: still running.
    std::variant<std::monostate, Value, std::exception_ptr> outcome;
    std::vector<std::coroutine_handle<>> continuations;

    bool IsCompleted() const noexcept {
        // A value whose construction threw leaves the variant valueless: not completed.
        return outcome.index() == ValueIndex || outcome.index() == ErrorIndex;
    }
    bool IsFaulted() const noexcept { return outcome.index() == ErrorIndex; }

    void RethrowIfFaulted() const {
        if (IsFaulted()) std::rethrow_exception(std::get<ErrorIndex>(outcome));
    }

    // Moves the value out when nobody else can see it any more; copies it
    // otherwise, so that other holders of the task keep their result. A
    // move-only value is always moved.
    Value TakeValue(bool soleOwner) {
        if constexpr (std::is_copy_constructible_v<Value>) {
            if (!soleOwner) return std::get<ValueIndex>(outcome);
        }
        return std::move(std::get<ValueIndex>(outcome));
    }

    // Completes a task produced by a completion source and resumes its
    // awaiting coroutines inline. Returns false when it was already complete.
    template <std::size_t Index, class... Args>
    bool TryComplete(Args&&... args) {
        if (IsCompleted()) return false;
        outcome.template emplace<Index>(std::forward<Args>(args)...);
        ResumeAll(std::exchange(continuations, {}));
        return true;
    }
};

// The awaiter of `co_await task`. With MoveResult (an rvalue task) the result
// is moved out where possible; otherwise it is copied.
template <class T, bool MoveResult>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) noexcept : state_(std::move(state)) {}
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;

    bool await_ready() const noexcept { return state_->IsCompleted(); }

    void await_suspend(std::coroutine_handle<> awaiting) { state_->continuations.push_back(awaiting); }

    T await_resume() {
        state_->RethrowIfFaulted();
        if constexpr (!std::is_void_v<T>) {
            if constexpr (MoveResult) {
                return state_->TakeValue(state_.use_count() == 1);
            } else {
                static_assert(std::is_copy_constructible_v<T>,
                              "a move-only result can only be awaited from an rvalue: co_await std::move(task)");
                return std::get<TaskState<T>::ValueIndex>(state_->outcome);
            }
        }
    }

private:
    std::shared_ptr<TaskState<T>> state_;
};

template <class T>
class TaskPromiseBase {
public:
    TaskPromiseBase() : state_(std::make_shared<TaskState<T>>()) {}
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    ~TaskPromiseBase() {
        // The frame is destroyed while suspended: its dispatcher was destroyed
        // with the continuation still queued. Nothing can complete this task
        // any more, so the coroutines awaiting it are destroyed too rather
        // than leaked.
        if (state_ && !state_->IsCompleted()) {
            for (auto awaiting : std::exchange(state_->continuations, {})) awaiting.destroy();
        }
    }

    Task<T> get_return_object();

    // Tasks start eagerly, like .NET tasks.
    std::suspend_never initial_suspend() const noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }

        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> self) const noexcept {
            // The frame owns itself: free it first, so that the awaiting
            // coroutines continue after it is gone, then hand control on.
            std::shared_ptr<TaskState<T>> state = std::move(self.promise().state_);
            self.destroy();
            auto waiting = std::exchange(state->continuations, {});
            // The awaiters hold the state from here on; a sole awaiter may
            // then move the result out even when resumed right here.
            state.reset();
            ContinueAfterCompletion(std::move(waiting));
        }

        void await_resume() const noexcept {}
    };

    FinalAwaiter final_suspend() const noexcept { return {}; }

    void unhandled_exception() noexcept {
        state_->outcome.template emplace<TaskState<T>::ErrorIndex>(std::current_exception());
    }

protected:
    std::shared_ptr<TaskState<T>> state_;
};

template <class T>
class TaskPromise : public TaskPromiseBase<T> {
public:
    template <class U = T>
        requires std::is_constructible_v<T, U&&>
    void return_value(U&& value) {
        this->state_->outcome.template emplace<TaskState<T>::ValueIndex>(std::forward<U>(value));
    }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    void return_void() { state_->outcome.emplace<TaskState<void>::ValueIndex>(); }
};

} // namespace detail

// Writing coroutines that return Task: g++ 12 miscompiles two forms, so
// - never co_await inside an if/while condition or as an operand of && or ||:
//   await into a local first, then test the local;
// - never build a lambda (closure) or an aggregate temporary inside a co_await
//   expression, such as `co_await Run([&] { ... })` or `co_await F({a, b})`:
//   g++ destroys that temporary twice. Make it, or the task, in a statement of
//   its own and await the local.
//
// The result of an asynchronous operation, and the return type of coroutines.
// The coroutine starts when called and runs synchronously until its first
// real suspension. A Task is a cheap handle to shared state: copies refer to
// the same operation, and any number of coroutines may await it. Dropping
// every handle does not stop the operation; its frame is freed when it ends.
// A default-constructed Task is empty: every operation on it throws
// InvalidOperationException.
template <class T>
class [[nodiscard]] Task {
    static_assert(!std::is_reference_v<T>, "a task carries a value, not a reference");

public:
    using promise_type = detail::TaskPromise<T>;
    using ConstResultType = std::conditional_t<std::is_void_v<T>, void, std::add_lvalue_reference_t<const T>>;

    Task() noexcept = default;

    bool IsCompleted() const { return State().IsCompleted(); }
    // Completed with an exception.
    bool IsFaulted() const { return State().IsFaulted(); }

    // The result of the finished task; rethrows its exception. Throws
    // InvalidOperationException while the task is unfinished.
    ConstResultType Result() const& {
        [[maybe_unused]] const auto& state = Finished();
        if constexpr (!std::is_void_v<T>) return std::get<detail::TaskState<T>::ValueIndex>(state.outcome);
    }
    // As above, but moves the result out unless other copies of the task (or
    // its completion source) remain; a move-only result is always moved.
    T Result() && {
        [[maybe_unused]] auto& state = Finished();
        if constexpr (!std::is_void_v<T>) return state.TakeValue(state_.use_count() == 1);
    }

    // The exception of a faulted task; null otherwise.
    std::exception_ptr Exception() const {
        const auto& state = State();
        return state.IsFaulted() ? std::get<detail::TaskState<T>::ErrorIndex>(state.outcome) : nullptr;
    }

    template <class U = T>
        requires(!std::is_void_v<T> && std::is_constructible_v<T, U &&>)
    static Task FromResult(U&& value) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->outcome.template emplace<detail::TaskState<T>::ValueIndex>(std::forward<U>(value));
        return Task(std::move(state));
    }

    static Task CompletedTask()
        requires std::is_void_v<T>
    {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->outcome.template emplace<detail::TaskState<T>::ValueIndex>();
        return Task(std::move(state));
    }

    // Throws ArgumentNullException for a null exception.
    static Task FromException(std::exception_ptr error) {
        if (!error) detail::ThrowNullException();
        auto state = std::make_shared<detail::TaskState<T>>();
        state->outcome.template emplace<detail::TaskState<T>::ErrorIndex>(std::move(error));
        return Task(std::move(state));
    }

    // Awaiting a finished task continues at once. An lvalue task gives a copy
    // of its result. An rvalue task (`co_await SomeAsync()`) leaves the handle
    // empty and gives the result as Result() && does: moved out, unless other
    // holders of the task could still read it.
    detail::TaskAwaiter<T, false> operator co_await() const& {
        if (!state_) detail::ThrowEmptyTask();
        return detail::TaskAwaiter<T, false>(state_);
    }
    detail::TaskAwaiter<T, true> operator co_await() && {
        if (!state_) detail::ThrowEmptyTask();
        return detail::TaskAwaiter<T, true>(std::move(state_));
    }

private:
    friend class detail::TaskPromiseBase<T>;
    friend class TaskCompletionSource<T>;

    explicit Task(std::shared_ptr<detail::TaskState<T>> state) noexcept : state_(std::move(state)) {}

    detail::TaskState<T>& State() const {
        if (!state_) detail::ThrowEmptyTask();
        return *state_;
    }
    detail::TaskState<T>& Finished() const {
        auto& state = State();
        if (!state.IsCompleted()) detail::ThrowNotCompleted();
        state.RethrowIfFaulted();
        return state;
    }

    std::shared_ptr<detail::TaskState<T>> state_;
};

template <class T>
Task<T> detail::TaskPromiseBase<T>::get_return_object() {
    return Task<T>(state_);
}

} // namespace platform::async
