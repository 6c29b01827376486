#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Guid.h"
#include "shared/base/Properties.h"
#include "shared/base/ValidatableModelBase.h"
#include "shared/data/models/ModelTypes.h"

#include <optional>
#include <string>
#include <utility>

namespace kelo {

#define KELO_SUPPORTING_DOCUMENT_MODEL_PROPERTIES(PLAIN, NOTIFYING)            \
    /* 0: not yet in the cloud, to be created there; 1: newer here than the */ \
    /* cloud copy, to be updated there. */                                     \
    PLAIN(int, ChangeKind)                                                     \
    /* The path of a file holding the document's content, given with a */      \
    /* document that came from the cloud; empty otherwise. */                  \
    PLAIN(std::optional<std::string>, FileSourcePath)                          \
    PLAIN(platform::core::Guid, Extra1)                                        \
    PLAIN(std::optional<std::string>, Detail7)                                 \
    PLAIN(ObjectRef, Extra2)                                                   \
    PLAIN(int, Extra3)                                                         \
    PLAIN(bool, Extra4)                                                        \
    PLAIN(bool, Extra5)                                                        \
    PLAIN(ObjectRef, Extra6)                                                   \
    PLAIN(std::optional<std::string>, Extra7)                                  \
    PLAIN(bool, Extra8)                                                        \
    PLAIN(std::optional<platform::core::Guid>, MaintenanceId)                  \
    PLAIN(std::optional<platform::core::Guid>, Extra9)                         \
    PLAIN(std::optional<platform::core::Guid>, Extra10)                        \
    PLAIN(ObjectRef, Extra11)                                                  \
    PLAIN(int, Extra12)                                                        \
    NOTIFYING(platform::core::Guid, Id)                                        \
    NOTIFYING(std::optional<std::string>, Name)                                \
    NOTIFYING(std::optional<std::string>, Detail6)                             \
    NOTIFYING(std::optional<std::string>, ExtraText2)                          \
    NOTIFYING(std::optional<std::string>, Text1)                               \
    NOTIFYING(std::optional<std::string>, ExtraText3)                          \
    NOTIFYING(std::optional<std::string>, ExtraText4)                          \
    NOTIFYING(std::optional<std::string>, ExtraText1)                          \
    NOTIFYING(platform::core::DateTime, Date)                                  \
    NOTIFYING(std::optional<std::string>, SummaryText)                         \
    NOTIFYING(int, ExtraNumber1)                                               \
    NOTIFYING(int, Number2)                                                    \
    NOTIFYING(int, ExtraNumber2)                                               \
    NOTIFYING(platform::core::DateTime, ChangeStamp)

// The bindable copy of one SupportingDocument record, with the properties the
// document pages keep beside it. MaintenanceId is empty for a document that
// belongs to no maintenance. The change stamp is a date-time here.
// Rules: Name and Detail6 required.
class SupportingDocumentModel : public ValidatableModelBase {
public:
    // Everything starts empty; the error lists appear on the first failure.
    SupportingDocumentModel() = default;

    // Runs every rule in order, then raises the change of every property.
    void Validate() override;
    using ValidatableModelBase::Validate;

    // Name = the empty text.
    void Reset();

    KELO_PROPERTIES(SupportingDocumentModel, KELO_SUPPORTING_DOCUMENT_MODEL_PROPERTIES)
};

} // namespace kelo
