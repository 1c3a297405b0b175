#ifndef ZORBEL_TESTS_METADATA_SOURCEREADING_H
#define ZORBEL_TESTS_METADATA_SOURCEREADING_H

#include "dsi/metadata/DSIMetadataSource.h"
#include "support/platform/AutoPtr.h"
#include "support/text/EncodingType.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"

#include <sqlext.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace ZorbelTest {

/// One output column to read: its tag and the SQL type of its cell.
typedef std::pair<Kelvra::DSI::DSIOutputMetadataColumnTag, int16_t> OutputColumn;

/// A cell of the current row as text: "NULL", the number, or the text.
inline std::string CellOf(Kelvra::DSI::DSIMetadataSource& source, const OutputColumn& column)
{
    Kelvra::Support::AutoPtr<Kelvra::Support::SqlTypeMetadata> metadata(
        Kelvra::Support::SqlTypeMetadataFactory::GetProcessWide().CreateNewSqlTypeMetadata(
            column.second, false, Kelvra::Support::TDW_BUFFER_OWNED));
    Kelvra::Support::SqlDataFactory factory;
    Kelvra::Support::AutoPtr<Kelvra::Support::SqlData> data(factory.CreateNewSqlData(metadata.Get()));
    source.GetMetadata(column.first, data.Get(), 0, -1);
    if (data->IsNull())
    {
        return "NULL";
    }
    switch (column.second)
    {
    case SQL_SMALLINT:
    {
        int16_t value;
        std::memcpy(&value, data->GetBuffer(), sizeof value);
        return std::to_string(value);
    }
    case SQL_INTEGER:
    {
        int32_t value;
        std::memcpy(&value, data->GetBuffer(), sizeof value);
        return std::to_string(value);
    }
    default:
        return Kelvra::Support::kelvra_wstring(data->GetBuffer(), static_cast<int>(data->GetLength()),
                                               metadata->GetEncoding())
            .GetAsAnsiString(Kelvra::Support::ENC_UTF_8);
    }
}

/// Every row of the source, the columns in the order given.
inline std::vector<std::vector<std::string> > ReadSource(Kelvra::DSI::DSIMetadataSource& source,
                                                        const std::vector<OutputColumn>& columns)
{
    std::vector<std::vector<std::string> > rows;
    while (source.Move(Kelvra::DSI::DSI_DIR_NEXT_ROW, 0))
    {
        std::vector<std::string> row;
        for (const OutputColumn& column : columns)
        {
            row.push_back(CellOf(source, column));
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace ZorbelTest

#endif
