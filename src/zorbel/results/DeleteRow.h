#ifndef ZORBEL_RESULTS_DELETEROW_H
#define ZORBEL_RESULTS_DELETEROW_H

namespace ZorbelODBC {

/// What the row store does with text after the last line feed: 0 holds it back
/// for the next byte range of a result file; 1 (the whole inline result) and 2
/// (the range that ends at a file's last byte) take it as the last row, whose
/// line feed may be missing.
enum DeleteRow
{
    DELETE_ROW_KEEP_TRAILING = 0,
    DELETE_ROW_CONSUME_ALL = 1,
    DELETE_ROW_LAST_RANGE = 2
};

} // namespace ZorbelODBC

#endif
