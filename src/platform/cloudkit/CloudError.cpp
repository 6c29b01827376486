/*
 * Gives cloud errors their text: a description passed in is kept, and an empty one is replaced by
 * a sentence chosen from the code. The exception passes that text to its base and keeps the whole
 * error, so a catcher can still read the code.
 */
#include "platform/cloudkit/CloudError.h"

#include <utility>

namespace platform::cloudkit {

namespace {

std::string StandardDescription(int code) {
    switch (code) {
    case ErrorCode::InternalError: return "An internal error occurred in the cloud database.";
    case ErrorCode::UnknownItem: return "The record was not found.";
    case ErrorCode::InvalidArguments: return "The request was not valid.";
    case ErrorCode::ServerRecordChanged: return "The record was changed on the server since it was read.";
    case ErrorCode::AssetFileNotFound: return "The asset's file was not found.";
    case ErrorCode::ZoneNotFound: return "The record zone was not found.";
    case ErrorCode::AccountTemporarilyUnavailable: return "The account is temporarily unavailable.";
    // Codes outside the list keep their number in the text, so 99 ends in "(error 99)".
    default: return "The operation could not be completed (error " + std::to_string(code) + ").";
    }
}

} // namespace

CloudError::CloudError(int code, std::string localizedDescription)
    : code_(code),
      description_(localizedDescription.empty() ? StandardDescription(code) : std::move(localizedDescription)) {}

CloudErrorException::CloudErrorException(CloudError error)
    : core::Exception(error.LocalizedDescription()), error_(std::move(error)) {}

} // namespace platform::cloudkit
