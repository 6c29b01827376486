#include "shared/base/ValidatableModelBase.h"

#include <algorithm>

namespace kelo {

namespace {

// Two errors are the same when they are one object or carry equal messages.
bool SameError(const ValidationErrorPtr& a, const ValidationErrorPtr& b) {
    return a == b || (a && b && a->Message() == b->Message());
}

} // namespace

std::vector<ValidationErrorPtr>* ErrorDictionary::Find(std::string_view name) {
    for (auto& [key, list] : entries_)
        if (key == name) return &list;
    return nullptr;
}

const std::vector<ValidationErrorPtr>* ErrorDictionary::Find(std::string_view name) const {
    for (const auto& [key, list] : entries_)
        if (key == name) return &list;
    return nullptr;
}

std::vector<ValidationErrorPtr>& ErrorDictionary::GetOrAdd(std::string_view name) {
    if (auto* list = Find(name)) return *list;
    entries_.emplace_back(std::string(name), std::vector<ValidationErrorPtr>{});
    return entries_.back().second;
}

bool ErrorDictionary::Remove(std::string_view name) {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == name; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

void ValidatableModelBase::SetErrors(ErrorDictionary errors) {
    errors_ = std::move(errors);
    OnPropertyChanged("Errors");
}

void ValidatableModelBase::EnsureErrorLists(std::initializer_list<std::string_view> propertyNames) {
    // Every row model of a list does this in its constructor: one allocation
    // for all the names rather than one growth of the list per few names.
    errors_.Reserve(errors_.Size() + propertyNames.size());
    for (std::string_view name : propertyNames) errors_.GetOrAdd(name);
}

void ValidatableModelBase::AddError(ValidationErrorPtr error, std::string_view propertyName) {
    // A null error carries no message to show or to withdraw later.
    if (propertyName.empty() || !error) return;
    auto& list = errors_.GetOrAdd(propertyName);
    if (std::any_of(list.begin(), list.end(), [&](const ValidationErrorPtr& e) { return SameError(e, error); }))
        return;
    list.push_back(std::move(error));
}

void ValidatableModelBase::RemoveError(std::string_view message, std::string_view propertyName) {
    if (propertyName.empty()) return;
    auto* list = errors_.Find(propertyName);
    if (!list) return;
    const auto it = std::find_if(list->begin(), list->end(),
                                 [&](const ValidationErrorPtr& e) { return e && e->Message() == message; });
    // The name stays even when its list becomes empty.
    if (it != list->end()) list->erase(it);
}

void ValidatableModelBase::ClearErrors(std::string_view propertyName) {
    if (propertyName.empty()) return;
    errors_.Remove(propertyName);
}

ValidationErrorPtr ValidatableModelBase::Apply(ValidationErrorPtr result, std::string_view message,
                                               std::string_view propertyName) {
    if (result)
        AddError(result, propertyName);
    else
        RemoveError(message, propertyName);
    return result;
}

} // namespace kelo
