/*
 * Ties an application buffer to C type metadata made by a factory and fills it from SQL values.
 * The factory pointer is kept after construction because SetSqlCType uses it again, either to
 * reset the present metadata or to make a replacement.
 */
#include "support/types/SqlCData.h"

#include "support/conversions/ConversionResult.h"
#include "support/conversions/ConversionUtilities.h"
#include "support/conversions/DiscardingWarningListener.h"
#include "support/conversions/ISqlToCConverter.h"
#include "support/conversions/SqlConverterFactory.h"
#include "support/types/SqlCTypeMetadataFactory.h"

namespace Kelvra {
namespace Support {

SqlCData::SqlCData(SqlCTypeMetadataFactory& factory, std::int16_t cType)
    : m_metadata(factory.CreateNewSqlCTypeMetadata(cType)),
      m_buffer(nullptr),
      m_inputLength(0),
      m_offset(0),
      m_convertedLength(0),
      m_isNull(false),
      m_hasBuffer(true),
      m_factory(&factory)
{
}

SqlCData::~SqlCData()
{
}

void SqlCData::SetSqlCType(std::int16_t cType)
{
    ClearFields();
    if (!m_metadata.IsNull() && (m_metadata->GetSqlCType() == cType))
    {
        // The same type keeps its metadata object, which spares an allocation when values are
        // reused. The fields are already cleared if this raises.
        m_factory->ResetTypeDefaults(m_metadata.Get());
        return;
    }
    // Made before the old one goes: when the factory raises the value keeps its
    // old, still valid, metadata.
    AutoPtr<SqlCTypeMetadata> metadata = m_factory->CreateNewSqlCTypeMetadata(cType);
    m_metadata = std::move(metadata);
}

void SqlCData::Convert(SqlData& source, IWarningListener* listener)
{
    AutoPtr<ISqlToCConverter> converter =
        SqlConverterFactory::GetProcessWide().CreateNewSqlToCConverter(source, *this, listener);
    AutoPtr<ConversionResult> result(converter->Convert(source, *this));
    if (!result.IsNull())
    {
        // The check is given a listener even when the caller has none; the local one only has to
        // live until the call returns.
        DiscardingWarningListener discard;
        ConversionUtilities::CheckConversionResultUnsafe((nullptr != listener) ? listener : &discard,
                                                         result.Get(), 0, 0);
    }
}

} // namespace Support
} // namespace Kelvra
