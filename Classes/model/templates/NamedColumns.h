#pragma once

#include "model/templates/TemplateRow.h"

#include <initializer_list>

// The tables whose columns are named after their record's fields: the key of
// a field is its name with the first letter in upper case ("walkSpeed" reads
// "WalkSpeed"), and a column that a row lacks reads 0 or "".
//
//     fillNamedColumns(row, skill, {{"desc", "Description"}, {"pauseAnim", nullptr}});

// A field whose column is not named by that rule; a null key means that no
// column fills the field.
struct RenamedColumn {
    const char* field;
    const char* key;
};

// Fills every singular field of `record` except the bool ones, which each
// table reads in its own way, from its column (see TemplateRow::fill for the
// types a column must hold). Fields with a null key in `renamed` are left to
// the caller as well.
void fillNamedColumns(TemplateRow& row, google::protobuf::Message& record,
                      std::initializer_list<RenamedColumn> renamed = {});
