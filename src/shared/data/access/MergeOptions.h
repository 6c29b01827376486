#pragma once

// The pieces a record kind's merge options are written with (RecordKind.h);
// the merge itself is RecordMerge.h.

#include <memory>
#include <string>

namespace kelo::merge {

// A list of columns named by their record members.
template <auto... Members>
struct Columns {};

// One file a date-time merge stores for an incoming record.
struct FileCopy {
    std::string sourcePath;
    std::string folder;
    std::string subfolder;
    std::string fileName;
};

// Where in the merge the files of an incoming record are stored.
enum class FileCase {
    NewIntoEmptyTable, // the table had no rows
    NewBesideRows,     // a new record beside existing rows
    Overwrite,         // the incoming copy is newer than the local row
};

// One incoming entry: the row it becomes and, in the date-time variant, the model it came from.
template <class Traits>
struct Incoming {
    std::shared_ptr<typename Traits::Record> row;
    std::shared_ptr<typename Traits::Model> source;
};

} // namespace kelo::merge
