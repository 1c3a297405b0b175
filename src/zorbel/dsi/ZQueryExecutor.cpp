#include "zorbel/dsi/ZQueryExecutor.h"

#include "dsi/exceptions/BadDefaultParamException.h"
#include "dsi/parameters/IParameterManager.h"
#include "dsi/parameters/IParameterSet.h"
#include "dsi/parameters/IParameterSetIter.h"
#include "dsi/parameters/IParameterSetStatusSet.h"
#include "dsi/parameters/IParameterSource.h"
#include "dsi/results/IColumns.h"
#include "support/conversions/TypeConverter.h"
#include "support/conversions/ctosql/CToSqlText.h"
#include "support/exceptions/ErrorException.h"
#include "support/interfaces/ILogger.h"
#include "support/types/SqlDataTypeUtilities.h"
#include "zorbel/ZErrors.h"
#include "zorbel/dsi/ZResult.h"
#include "zorbel/dsi/ZStatement.h"
#include "zorbel/metadata/CatalogMetadata.h"
#include "zorbel/query/ZQuery.h"
#include "zorbel/results/CommandProgress.h"
#include "zorbel/rest/Interface.h"
#include "zorbel/rest/ServiceTypes.h"
#include "zorbel/results/ResultSet.h"

#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace ZorbelODBC {

namespace {

bool IsQuotedType(int16_t sqlType)
{
    switch (sqlType)
    {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
    case SQL_GUID:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
        return true;
    default:
        return false;
    }
}

bool IsBinaryType(int16_t sqlType)
{
    return sqlType == SQL_BINARY || sqlType == SQL_VARBINARY || sqlType == SQL_LONGVARBINARY;
}

// NaN and the infinities have no literal that every engine reads: refused, and
// nothing is sent.
void CheckFinite(int16_t sqlType, const void* data, uint32_t length, uint16_t parameter)
{
    bool finite = true;
    if (sqlType == SQL_REAL && length >= sizeof(float))
    {
        float value;
        std::memcpy(&value, data, sizeof value);
        finite = std::isfinite(value);
    }
    else if ((sqlType == SQL_DOUBLE || sqlType == SQL_FLOAT) && length >= sizeof(double))
    {
        double value;
        std::memcpy(&value, data, sizeof value);
        finite = std::isfinite(value);
    }
    if (!finite)
    {
        zorbel::ZErrors::Raise(Kelvra::Support::DIAG_NUMERIC_VAL_OUT_OF_RANGE, "ZNonFiniteParameter",
                               {std::to_string(parameter)});
    }
}

template <typename T>
uint64_t Load(const void* data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

// The engines' integer types are all signed: an unsigned C value past the signed
// range of its SQL type would reach the engine as a number of a wider type.
void CheckSignedRange(int16_t sqlType, bool isUnsigned, const void* data, uint32_t length, uint16_t parameter)
{
    static const struct
    {
        int16_t m_sqlType;
        uint32_t m_bytes;
        uint64_t m_most;
        const char* m_name;
    } SIGNED_TYPES[] = {{SQL_TINYINT, 1, INT8_MAX, "TINYINT"},
                        {SQL_SMALLINT, 2, INT16_MAX, "SMALLINT"},
                        {SQL_INTEGER, 4, INT32_MAX, "INTEGER"},
                        {SQL_BIGINT, 8, INT64_MAX, "BIGINT"}};
    for (const auto& type : SIGNED_TYPES)
    {
        if (!isUnsigned || type.m_sqlType != sqlType || length < type.m_bytes)
        {
            continue;
        }
        const uint64_t value = type.m_bytes == 1   ? Load<uint8_t>(data)
                               : type.m_bytes == 2 ? Load<uint16_t>(data)
                               : type.m_bytes == 4 ? Load<uint32_t>(data)
                                                   : Load<uint64_t>(data);
        if (value > type.m_most)
        {
            zorbel::ZErrors::Raise(Kelvra::Support::DIAG_NUMERIC_VAL_OUT_OF_RANGE, "ZUnsignedParameterOutOfRange",
                                   {std::to_string(parameter), std::to_string(value), type.m_name});
        }
    }
}

bool IsFloatingType(int16_t sqlType)
{
    return sqlType == SQL_DOUBLE || sqlType == SQL_FLOAT || sqlType == SQL_REAL;
}

// A number as the literal of its SQL type that stays one operand wherever its
// marker stood. A floating-point value keeps an exponent even when whole, as
// every engine reads 1 as an integer (Presto's 1/2 is 0) and 1E0 as a double; a
// negative one is parenthesised, as 10-? must not become the comment 10--5.
std::string NumberLiteral(const std::string& number, int16_t sqlType)
{
    std::string literal = number;
    if (IsFloatingType(sqlType) && literal.find_first_of("eE") == std::string::npos)
    {
        literal += "E0";
    }
    if (!literal.empty() && literal[0] == '-')
    {
        literal = "(" + literal + ")";
    }
    return literal;
}

bool IsWordByte(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) || byte == '_' || byte == '$' || byte == '.' || byte >= 0x80;
}

bool IsQuote(char c)
{
    return c == '\'' || c == '"' || c == '`';
}

// Whether two characters written side by side would read as one token (or as
// the start of a comment): a name or number run on (t.?, ?AND, 1?), a doubled
// quote ('a''b' is one string), a prefixed literal (X?, N? before a quoted
// text).
bool RunTogether(char left, char right)
{
    if ((left == '-' && right == '-') || (left == '/' && right == '*'))
    {
        return true;
    }
    return (IsWordByte(left) || IsQuote(left)) && (IsWordByte(right) || IsQuote(right));
}

} // namespace

ZQueryExecutor::ZQueryExecutor(zorbel::ZQuery* runner, const std::string& statementText, ZResult* result,
                               zorbel::Interface* engineInterface, bool isOdbc3, int32_t parameterCount,
                               Kelvra::Support::ILogger* logger, ZStatement* statement) :
    m_logger(logger),
    m_statement(statement),
    m_interface(engineInterface),
    m_runner(runner),
    m_statementText(statementText),
    m_family(zorbel::ZSqlScanner::FamilyOf(engineInterface->GetDataSourceType())),
    m_markers(zorbel::ZSqlScanner::FindMarkers(statementText, m_family)),
    m_likes(zorbel::ZSqlScanner::LikePatternMarkers(statementText, m_family)),
    m_isOdbc3(isOdbc3),
    m_isFirstExecution(true),
    m_parameterCount(parameterCount)
{
    AddResult(result);
}

void ZQueryExecutor::AddResult(ZResult* result)
{
    result->SetCancelFlag(m_statement->GetCancelFlag());
    m_results.AddResult(result);
}

ZQueryExecutor::~ZQueryExecutor()
{
    // A streaming result ends the runner's threads and waits for them; only
    // then may the runner go.
    m_results.Clear();
    m_runner.reset();
}

void ZQueryExecutor::CancelExecute()
{
    m_logger->LogDebug(LOG_NAMESPACE, LOG_CLASS, "CancelExecute", "CANCELLING QUERY");
    m_runner->CancelIfRunning();
}

void ZQueryExecutor::PopulateParameters(Kelvra::DSI::IParameterManager* manager)
{
    // The service describes no parameter: each is text, as wide as the
    // driver's character columns, so that a client binding as described takes
    // every value a column holds. The type is the one a string column reports.
    const int16_t sqlType = GetSqlDataType("string", m_isOdbc3);
    const uint32_t length = static_cast<uint32_t>(
        std::min<int64_t>(std::max<int64_t>(m_interface->getMaxCharColLength(), 1), INT32_MAX));
    for (int32_t number = 1; number <= m_parameterCount; ++number)
    {
        Kelvra::DSI::IParameterSource* source = manager->RegisterParameter(static_cast<uint16_t>(number));
        source->SetSQLType(sqlType);
        source->SetParameterType(Kelvra::DSI::PARAM_INPUT);
        source->SetLength(length);
        source->SetNullable(Kelvra::DSI::NULLABLE_UNKNOWN);
    }
}

void ZQueryExecutor::PushParamData(uint64_t processedRowNumber, Kelvra::DSI::IParameterSource* source)
{
    const uint16_t number = source->GetParameterNumber();
    if (source->IsInputDefaultValue())
    {
        m_logger->LogError(LOG_NAMESPACE, LOG_CLASS, "PushParamData",
                           "Default values for parameters are not permitted.");
        throw Kelvra::DSI::BadDefaultParamException(Kelvra::Support::kelvra_wstring("DefaultParamNotAllowed"),
                                                    static_cast<int64_t>(processedRowNumber), number);
    }
    std::vector<PushedValue>& values = m_pushedValues[processedRowNumber];
    values.resize(static_cast<size_t>(m_parameterCount));
    if (number < 1 || number > values.size())
    {
        return;
    }
    bool isNull = false;
    const std::string piece = ValueText(source, isNull);
    PushedValue& value = values[number - 1];
    value.m_isNull = value.m_isNull || isNull;
    value.m_text += piece;
}

std::string ZQueryExecutor::ValueText(Kelvra::DSI::IParameterSource* source, bool& isNull) const
{
    const int16_t sqlType = source->GetSqlType();
    Kelvra::Support::SqlDataTypeUtilities utilities;
    if (utilities.IsIntervalType(sqlType))
    {
        // The engines' interval literals differ in the ranges they take and in
        // how they read the text: refused whatever the value, a null one too,
        // so that an application learns it before its first real value.
        zorbel::ZErrors::Raise(Kelvra::Support::DIAG_OPTL_FEAT_NOT_IMPLD, "ZIntervalParameter",
                               {std::to_string(source->GetParameterNumber())});
    }
    uint32_t length = 0;
    const void* data = source->GetInputData(length);
    isNull = data == nullptr;
    if (isNull)
    {
        return std::string();
    }
    CheckFinite(sqlType, data, length, source->GetParameterNumber());
    CheckSignedRange(sqlType, source->IsUnsigned(), data, length, source->GetParameterNumber());
    return Kelvra::Support::TypeConverter::ConvertToString(utilities, data, sqlType, length, length,
                                                           source->GetPrecision(), source->GetScale(),
                                                           source->IsUnsigned());
}

std::string ZQueryExecutor::escapeSingleQuotes(const std::string& text) const
{
    const std::string quoted = zorbel::ZSqlScanner::QuoteLiteral(text, m_family);
    return quoted.substr(1, quoted.size() - 2);
}

std::string ZQueryExecutor::MakeLiteral(Kelvra::DSI::IParameterSource* source, const std::string* pushedText) const
{
    bool isNull = false;
    std::string value;
    if (pushedText != nullptr)
    {
        value = *pushedText;
    }
    else
    {
        value = ValueText(source, isNull);
    }
    if (isNull)
    {
        return "NULL";
    }
    const int16_t sqlType = source->GetSqlType();
    const bool presto = m_family == zorbel::ZSqlScanner::FAMILY_PRESTO;
    if (IsBinaryType(sqlType))
    {
        // Upper-case hexadecimal digits only: nothing to escape.
        return presto ? "X'" + value + "'" : "unhex('" + value + "')";
    }
    if (sqlType == SQL_BIT)
    {
        if (value == "0" || value == "1")
        {
            return value == "1" ? "true" : "false";
        }
        return zorbel::ZSqlScanner::QuoteLiteral(value, m_family);
    }
    if (!IsQuotedType(sqlType))
    {
        // Numbers as the framework writes them: digits, sign, point, exponent.
        return NumberLiteral(value, sqlType);
    }
    // The statement travels as UTF-8 in a JSON body: text sent at execution in
    // pieces reaches this point unchecked, and a broken byte would fail the
    // whole request as the service's error instead of the value's.
    if (!Kelvra::Support::CToSqlText::IsWellFormed(value.data(), static_cast<long long>(value.size()),
                                                   Kelvra::Support::ENC_UTF_8))
    {
        zorbel::ZErrors::Raise(Kelvra::Support::DIAG_INVALID_CHAR_VAL_FOR_CAST, "ZParameterNotUnicode",
                               {std::to_string(source->GetParameterNumber())});
    }
    std::string literal = zorbel::ZSqlScanner::QuoteLiteral(value, m_family);
    if (presto)
    {
        if (sqlType == SQL_TYPE_DATE)
        {
            literal = "date " + literal;
        }
        else if (sqlType == SQL_TYPE_TIME)
        {
            literal = "time " + literal;
        }
        else if (sqlType == SQL_TYPE_TIMESTAMP)
        {
            literal = "timestamp " + literal;
        }
    }
    return literal;
}

std::string ZQueryExecutor::MarkerLiteral(size_t marker, Kelvra::DSI::IParameterSource* source,
                                          const std::string* pushedText, bool& rlike) const
{
    rlike = false;
    const std::string literal = MakeLiteral(source, pushedText);
    const int16_t sqlType = source->GetSqlType();
    const bool character = sqlType == SQL_CHAR || sqlType == SQL_VARCHAR || sqlType == SQL_LONGVARCHAR ||
                           sqlType == SQL_WCHAR || sqlType == SQL_WVARCHAR || sqlType == SQL_WLONGVARCHAR;
    if (m_family != zorbel::ZSqlScanner::FAMILY_HIVE || marker >= m_likes.size() ||
        m_likes[marker] == std::string::npos || !character || literal == "NULL")
    {
        return literal;
    }
    bool isNull = false;
    const std::string value = pushedText != nullptr ? *pushedText : ValueText(source, isNull);
    std::string regex;
    if (isNull || value.find('\\') == std::string::npos || !zorbel::ZSqlScanner::LikePatternAsRegex(value, "", regex))
    {
        return literal;
    }
    rlike = true;
    return zorbel::ZSqlScanner::QuoteLiteral(regex, m_family);
}

std::string ZQueryExecutor::Substitute(const std::vector<std::string>& literals, const std::vector<bool>& rlike) const
{
    static const size_t LIKE_LENGTH = 4;
    std::string text;
    size_t from = 0;
    for (size_t k = 0; k < m_markers.size(); ++k)
    {
        if (k < rlike.size() && rlike[k])
        {
            // LIKE ? becomes RLIKE '<expression>'; what stands between stays.
            text.append(m_statementText, from, m_likes[k] - from);
            text += "RLIKE";
            from = m_likes[k] + LIKE_LENGTH;
        }
        text.append(m_statementText, from, m_markers[k] - from);
        const std::string literal = k < literals.size() ? literals[k] : std::string("NULL");
        // A blank keeps the literal apart from text it would run into; text
        // that stands apart from it stays as written.
        if (!text.empty() && !literal.empty() && RunTogether(text.back(), literal.front()))
        {
            text += ' ';
        }
        text += literal;
        from = m_markers[k] + 1;
        if (!literal.empty() && from < m_statementText.size() && RunTogether(literal.back(), m_statementText[from]))
        {
            text += ' ';
        }
    }
    text.append(m_statementText, from, std::string::npos);
    return text;
}

ZResult* ZQueryExecutor::NewDirectResult()
{
    m_runner->SetDirectExecution(true);
    return new ZResult(new zorbel::ResultSet(), m_logger, m_isOdbc3, m_interface, true);
}

void ZQueryExecutor::Execute(Kelvra::Support::IWarningListener* listener, Kelvra::DSI::IParameterSetIter* inputs,
                             Kelvra::DSI::IParameterSetIter*, Kelvra::DSI::IParameterSetStatusSet* statuses)
{
    const zorbel::CallScope limits(m_statement->CallLimitsOf(zorbel::TimeLimit::QUERY));
    // A statement that is no query may change the catalog: the connection's
    // next catalog call asks the service again, once this one ran or failed.
    const zorbel::CatalogMetadata::ChangeScope catalogChange(
        m_statement->GetCatalogMetadata(), !zorbel::ZSqlScanner::IsQuery(m_statementText, m_family));
    m_results.Reset();
    if (!m_isFirstExecution)
    {
        // The previous execution's results are spent (their cursors closed):
        // every execution starts from fresh ones.
        m_results.Clear();
        m_runner->JoinThreads();
        if (m_parameterCount < 1 && m_runner->isStatementPrepared())
        {
            std::unique_ptr<zorbel::ResultSet> store(new zorbel::ResultSet());
            m_runner->GetQueryMetadata(m_statementText, store.get());
            AddResult(new ZResult(store.release(), m_logger, m_isOdbc3, m_interface, false));
        }
        else
        {
            AddResult(NewDirectResult());
        }
    }
    ZResult* first = static_cast<ZResult*>(m_results.GetCurrentResult());
    first->SetWarningListener(listener);
    if (m_parameterCount < 1)
    {
        m_isFirstExecution = false;
        m_runner->ExecuteQuery(m_statementText, first);
        m_logger->LogDebug(LOG_NAMESPACE, LOG_CLASS, "Execute", "Number of rows in result: %u",
                           static_cast<unsigned>(first->GetRowCount()));
        m_logger->LogDebug(LOG_NAMESPACE, LOG_CLASS, "Execute", "Total number of columns: %u",
                           static_cast<unsigned>(first->GetSelectColumns()->GetColumnCount()));
        while (inputs != nullptr && inputs->Next())
        {
            statuses->SetStatus(inputs->GetParameterSetIndex(), Kelvra::DSI::PARAM_SET_SUCCESS);
        }
        return;
    }
    m_isFirstExecution = false;
    try
    {
        ExecuteSets(listener, inputs, statuses, first);
    }
    catch (...)
    {
        // The values sent at execution time serve this execution alone.
        m_pushedValues.clear();
        throw;
    }
    m_pushedValues.clear();
}

void ZQueryExecutor::ExecuteSets(Kelvra::Support::IWarningListener* listener, Kelvra::DSI::IParameterSetIter* inputs,
                                 Kelvra::DSI::IParameterSetStatusSet* statuses, ZResult* first)
{
    bool isFirstSet = true;
    while (NextSet(inputs, statuses))
    {
        // The ODBC layer numbers parameter sets from 1, in the iterator and in
        // the pushed values alike.
        const uint64_t index = inputs->GetParameterSetIndex();
        std::string text;
        try
        {
            text = SetText(inputs, index);
        }
        catch (const Kelvra::Support::ErrorException&)
        {
            statuses->SetStatus(index, Kelvra::DSI::PARAM_SET_ERROR);
            throw;
        }
        if (isFirstSet)
        {
            RunSet(text, first, index, statuses);
            isFirstSet = false;
        }
        else
        {
            // Added to the results only once its set has run: the results
            // that SQLMoreResults walks are those of the sets that succeeded.
            std::unique_ptr<ZResult> result(NewDirectResult());
            result->SetCancelFlag(m_statement->GetCancelFlag());
            result->SetWarningListener(listener);
            RunSet(text, result.get(), index, statuses);
            m_results.AddResult(result.release());
        }
        statuses->SetStatus(index, Kelvra::DSI::PARAM_SET_SUCCESS);
    }
}

bool ZQueryExecutor::NextSet(Kelvra::DSI::IParameterSetIter* inputs, Kelvra::DSI::IParameterSetStatusSet* statuses)
{
    try
    {
        return inputs->Next();
    }
    catch (const Kelvra::Support::ErrorException&)
    {
        // The set's values did not convert; the iterator stands on that set.
        statuses->SetStatus(inputs->GetParameterSetIndex(), Kelvra::DSI::PARAM_SET_ERROR);
        throw;
    }
}

std::string ZQueryExecutor::SetText(Kelvra::DSI::IParameterSetIter* inputs, uint64_t index) const
{
    std::vector<Kelvra::DSI::IParameterSource*> sources;
    inputs->GetParameterSet()->GetParamSources(sources);
    std::map<uint64_t, std::vector<PushedValue> >::const_iterator pushed = m_pushedValues.find(index);
    std::vector<std::string> literals;
    std::vector<bool> rlike;
    for (Kelvra::DSI::IParameterSource* source : sources)
    {
        bool pattern = false;
        if (source->IsPushedValue())
        {
            const size_t number = source->GetParameterNumber();
            PushedValue value;
            if (pushed != m_pushedValues.end() && number >= 1 && number <= pushed->second.size())
            {
                value = pushed->second[number - 1];
            }
            literals.push_back(value.m_isNull ? std::string("NULL")
                                              : MarkerLiteral(literals.size(), source, &value.m_text, pattern));
        }
        else
        {
            literals.push_back(MarkerLiteral(literals.size(), source, nullptr, pattern));
        }
        rlike.push_back(pattern);
    }
    return Substitute(literals, rlike);
}

void ZQueryExecutor::RunSet(const std::string& text, ZResult* result, uint64_t index,
                            Kelvra::DSI::IParameterSetStatusSet* statuses)
{
    const int32_t previousCommand = m_runner->GetCommandId();
    try
    {
        m_runner->ExecuteQuery(text, result);
    }
    catch (const Kelvra::Support::ErrorException&)
    {
        // Only a command of this set that the service ran and failed is the
        // set's error; a cancel, an expired time limit or a failed request
        // ends the whole execution.
        if (m_runner->GetState() == zorbel::CommandProgress::STATE_ERROR &&
            m_runner->GetCommandId() != previousCommand)
        {
            statuses->SetStatus(index, Kelvra::DSI::PARAM_SET_ERROR);
        }
        throw;
    }
}

Kelvra::DSI::IResults* ZQueryExecutor::GetResults()
{
    return &m_results;
}

uint16_t ZQueryExecutor::GetNumParams()
{
    m_logger->LogDebug(LOG_NAMESPACE, LOG_CLASS, "GetNumParams", "Number of parameters: %u",
                       static_cast<unsigned>(m_parameterCount));
    return static_cast<uint16_t>(m_parameterCount);
}

} // namespace ZorbelODBC
