#ifndef ZORBEL_QUERY_DELETEROW_H
#define ZORBEL_QUERY_DELETEROW_H

namespace ZorbelODBC {

/// What the row store does with text after the last line feed: 0 holds it back
/// for the next byte range of a result file; 1 consumes it (the whole inline
/// result, or the range that ends at a file's last byte).
enum DeleteRow
{
    DELETE_ROW_KEEP_TRAILING = 0,
    DELETE_ROW_CONSUME_ALL = 1
};

} // namespace ZorbelODBC

#endif
