#ifndef ZORBEL_TESTS_DSI_FAKEPARAMETERS_H
#define ZORBEL_TESTS_DSI_FAKEPARAMETERS_H

#include "dsi/parameters/IParameterManager.h"
#include "dsi/parameters/IParameterSet.h"
#include "dsi/parameters/IParameterSetIter.h"
#include "dsi/parameters/IParameterSetStatusSet.h"
#include "dsi/parameters/IParameterSource.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZorbelTest {

/// One parameter value as the ODBC layer hands it to an executor: an SQL type
/// and the value's bytes in the driver's layout (none for NULL).
class FakeParameterSource : public Kelvra::DSI::IParameterSource
{
public:
    FakeParameterSource(uint16_t number, int16_t sqlType, const void* data, size_t length) :
        m_number(number), m_sqlType(sqlType), m_isNull(data == nullptr)
    {
        if (data != nullptr)
        {
            m_bytes.assign(static_cast<const char*>(data), length);
        }
    }
    static FakeParameterSource Text(uint16_t number, const std::string& text, int16_t sqlType = 12)
    {
        return FakeParameterSource(number, sqlType, text.data(), text.size());
    }
    template <typename T>
    static FakeParameterSource Value(uint16_t number, int16_t sqlType, const T& value)
    {
        return FakeParameterSource(number, sqlType, &value, sizeof value);
    }

    bool m_isPushed = false;
    bool m_isDefault = false;
    int16_t m_precision = 0;
    int16_t m_scale = 0;
    // What the executor described through the manager.
    int16_t m_describedType = 0;
    uint32_t m_describedLength = 0;
    Kelvra::DSI::DSIParameterType m_describedDirection = Kelvra::DSI::PARAM_RETURN_VALUE;
    Kelvra::DSI::DSINullable m_describedNullable = Kelvra::DSI::NULLABLE_NULLABLE;

    bool HasBindingChanged() override { return false; }
    void SetUnsigned(bool) override {}
    Kelvra::Support::SqlData* GetSqlDataForOutput() override { return nullptr; }
    bool IsPushedValue() override { return m_isPushed; }
    bool IsNull() override { return m_isNull; }
    bool IsInputDefaultValue() override { return m_isDefault; }
    const void* GetInputData(uint32_t& length) override
    {
        if (m_isNull)
        {
            return nullptr;
        }
        length = static_cast<uint32_t>(m_bytes.size());
        return m_bytes.data();
    }
    Kelvra::Support::SqlData* GetInputSqlData() override { return nullptr; }
    const Kelvra::Support::AttributeData* GetCustomField(int16_t) override { return nullptr; }
    void SetCustomField(int16_t, Kelvra::Support::AutoPtr<Kelvra::Support::AttributeData>) override {}
    int32_t GetIntervalPrecision() override { return 0; }
    uint32_t GetLength() override { return static_cast<uint32_t>(m_bytes.size()); }
    Kelvra::Support::kelvra_wstring GetName() override { return Kelvra::Support::kelvra_wstring(); }
    int32_t GetNumPrecRadix() override { return 10; }
    Kelvra::DSI::DSIParameterType GetParameterType() override { return Kelvra::DSI::PARAM_INPUT; }
    int16_t GetPrecision() override { return m_precision; }
    int16_t GetScale() override { return m_scale; }
    Kelvra::Support::EncodingType GetEncoding() override { return Kelvra::Support::ENC_UTF_8; }
    int16_t GetSqlType() override { return m_sqlType; }
    Kelvra::DSI::DSINullable IsNullable() override { return Kelvra::DSI::DSINullable(1); }
    bool IsUnsigned() override { return false; }
    uint16_t GetParameterNumber() override { return m_number; }
    bool IsCaseSensitive() override { return false; }
    bool IsUnnamed() override { return true; }
    Kelvra::Support::SqlTypeMetadata* GetMetadata() override { return nullptr; }
    void SetCaseSensitive(bool) override {}
    void SetIntervalPrecision(int32_t) override {}
    void SetLength(uint32_t length) override { m_describedLength = length; }
    void SetName(const Kelvra::Support::kelvra_wstring&) override {}
    void SetParameterType(Kelvra::DSI::DSIParameterType type) override { m_describedDirection = type; }
    void SetPrecision(int16_t) override {}
    void SetScale(int16_t) override {}
    void SetEncoding(Kelvra::Support::EncodingType) override {}
    void SetNullable(Kelvra::DSI::DSINullable nullable) override { m_describedNullable = nullable; }
    void SetSQLType(int16_t sqlType) override { m_describedType = sqlType; }
    void SetUnnamed(bool) override {}
    uint32_t GetOctetLength() override { return GetLength(); }
    int16_t GetDataSourceType() override { return m_sqlType; }

private:
    uint16_t m_number;
    int16_t m_sqlType;
    bool m_isNull;
    std::string m_bytes;
};

/// The parameter sets of one execution, one row of sources each.
class FakeParameterSets : public Kelvra::DSI::IParameterSetIter,
                          public Kelvra::DSI::IParameterSet,
                          public Kelvra::DSI::IParameterSetStatusSet
{
public:
    explicit FakeParameterSets(std::vector<std::vector<FakeParameterSource> > rows) : m_rows(std::move(rows)) {}

    bool Next() override { return ++m_position < static_cast<long long>(m_rows.size()); }
    Kelvra::DSI::IParameterSet* GetParameterSet() override { return this; }
    /// Counted from 1, as the ODBC layer counts parameter sets (and the rows it
    /// hands to PushParamData).
    uint64_t GetParameterSetIndex() override { return static_cast<uint64_t>(m_position) + 1; }
    uint64_t GetParameterSetCount() override { return m_rows.size(); }
    bool IsEmpty() override { return m_rows.empty(); }
    void GetParamSources(std::vector<Kelvra::DSI::IParameterSource*>& sources) override
    {
        sources.clear();
        for (FakeParameterSource& source : m_rows[static_cast<size_t>(m_position)])
        {
            sources.push_back(&source);
        }
    }
    uint16_t GetTotalNumParams() override
    {
        return m_rows.empty() ? 0 : static_cast<uint16_t>(m_rows[0].size());
    }
    Kelvra::DSI::DSIParamSetStatus GetStatus(uint64_t index) override
    {
        return m_statuses.count(index) ? m_statuses[index] : Kelvra::DSI::PARAM_SET_UNUSED;
    }
    void SetStatus(uint64_t index, Kelvra::DSI::DSIParamSetStatus status) override { m_statuses[index] = status; }
    uint64_t GetStatusSetCount() override { return m_rows.size(); }

    std::vector<std::vector<FakeParameterSource> > m_rows;
    std::map<uint64_t, Kelvra::DSI::DSIParamSetStatus> m_statuses;

private:
    long long m_position = -1;
};

/// Hands out sources to describe parameters with, and keeps them.
class FakeParameterManager : public Kelvra::DSI::IParameterManager
{
public:
    Kelvra::DSI::IParameterSource* RegisterParameter(uint16_t number) override
    {
        m_sources.emplace_back(new FakeParameterSource(number, 0, nullptr, 0));
        return m_sources.back().get();
    }
    std::vector<std::unique_ptr<FakeParameterSource> > m_sources;
};

} // namespace ZorbelTest

#endif
