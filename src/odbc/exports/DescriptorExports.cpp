// The descriptor exports: SQLGetDescField[W], SQLSetDescField[W],
// SQLGetDescRec[W], SQLSetDescRec and SQLCopyDesc. Every descriptor, a
// statement's own or one the application allocated, is reached through its
// handle and reported as a call on its parent connection; the ANSI forms
// convert the text fields (in bytes) and the record name (in characters).

#include "odbc/exports/AnsiTextExchange.h"
#include "odbc/exports/CInterfaceUtilities.h"
#include "odbc/exports/DoTask.h"
#include "odbc/exports/EntryFrame.h"
#include "odbc/exports/ExportVisibility.h"

#include "odbc/descriptors/Descriptor.h"
#include "odbc/descriptors/DescriptorHelper.h"
#include "odbc/driver/Driver.h"
#include "support/interfaces/ILogger.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>

using namespace Kelvra::Support;
using namespace Kelvra::ODBC;

namespace
{

// Skips a null pointer, so that an application may leave out the outputs it has no use for.
template <typename T> void Zero(T* output)
{
    if (output != nullptr)
    {
        *output = 0;
    }
}

} // namespace

extern "C" {

// Hands its arguments on unchanged, as the descriptor's own interface is the wide one. The wide
// forms choose OOM_AS_GENERAL_ERROR and the converting ANSI forms OOM_AS_MEM_ALLOC_ERR, which
// decides whether exhausted memory is posted as DIAG_GENERAL_ERROR or as DIAG_MEM_ALLOC_ERR.
KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLGetDescFieldW(SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber,
                                                      SQLSMALLINT FieldIdentifier, SQLPOINTER ValuePtr,
                                                      SQLINTEGER BufferLength, SQLINTEGER* StringLengthPtr)
{
    return RunEntryPoint<Descriptor>("SQLGetDescFieldW", SQL_API_SQLGETDESCFIELD, DescriptorHandle,
                                     EntryFrame::OOM_AS_GENERAL_ERROR, [&](Descriptor& descriptor) {
                                         return descriptor.SQLGetDescFieldW(RecNumber, FieldIdentifier, ValuePtr,
                                                                            BufferLength, StringLengthPtr);
                                     });
}

// Calls the same descriptor method as the wide form and puts a text conversion around it for
// string fields alone. The field identifier therefore has to be sorted before ValuePtr is given
// any meaning.
KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLGetDescField(SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber,
                                                     SQLSMALLINT FieldIdentifier, SQLPOINTER ValuePtr,
                                                     SQLINTEGER BufferLength, SQLINTEGER* StringLengthPtr)
{
    return RunEntryPoint<Descriptor>(
        "SQLGetDescField", SQL_API_SQLGETDESCFIELD, DescriptorHandle, EntryFrame::OOM_AS_MEM_ALLOC_ERR,
        [&](Descriptor& descriptor) {
            // A number or pointer field reads the same in both forms, so the caller's buffer and
            // length go straight through. Converting it would treat binary data as characters.
            if (!DescriptorHelper::IsStringField(FieldIdentifier))
            {
                return descriptor.SQLGetDescFieldW(RecNumber, FieldIdentifier, ValuePtr, BufferLength, StringLengthPtr);
            }
            // The exchange supplies the wide buffer that the descriptor fills and then writes the
            // converted text to ValuePtr. The encoding is that of the parent connection, so two
            // descriptors of different connections may give different bytes for the same text.
            return AnsiTextExchange::GetIntegerLengthText(
                [&](void* buffer, SQLINTEGER capacity, SQLINTEGER* length) {
                    // Uses the exchange's buffer, capacity and length, not ValuePtr, BufferLength
                    // and StringLengthPtr: those describe the ANSI side, and wide text written
                    // there would reach the application unconverted.
                    return descriptor.SQLGetDescFieldW(RecNumber, FieldIdentifier, buffer, capacity, length);
                },
                ValuePtr, BufferLength, StringLengthPtr, descriptor.GetDiagManager(),
                descriptor.GetParentConnection().GetAppCharEncoding());
        });
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLSetDescFieldW(SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber,
                                                      SQLSMALLINT FieldIdentifier, SQLPOINTER ValuePtr,
                                                      SQLINTEGER BufferLength)
{
    return RunEntryPoint<Descriptor>("SQLSetDescFieldW", SQL_API_SQLSETDESCFIELD, DescriptorHandle,
                                     EntryFrame::OOM_AS_GENERAL_ERROR, [&](Descriptor& descriptor) {
                                         return descriptor.SQLSetDescFieldW(RecNumber, FieldIdentifier, ValuePtr,
                                                                            BufferLength);
                                     });
}

// The reverse of SQLGetDescField: the text is widened first, and the descriptor sees only wide
// input.
KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLSetDescField(SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber,
                                                     SQLSMALLINT FieldIdentifier, SQLPOINTER ValuePtr,
                                                     SQLINTEGER BufferLength)
{
    return RunEntryPoint<Descriptor>("SQLSetDescField", SQL_API_SQLSETDESCFIELD, DescriptorHandle,
                                     EntryFrame::OOM_AS_MEM_ALLOC_ERR, [&](Descriptor& descriptor) {
                                         // A null value has no text to convert, even for a string
                                         // field. It is passed on with its length as given, and
                                         // the descriptor decides what null means for the field.
                                         if (!DescriptorHelper::IsStringField(FieldIdentifier) || ValuePtr == nullptr)
                                         {
                                             return descriptor.SQLSetDescFieldW(RecNumber, FieldIdentifier, ValuePtr,
                                                                                BufferLength);
                                         }
                                         const AnsiTextExchange exchange(
                                             descriptor.GetParentConnection().GetAppCharEncoding());
                                         // A named local, since value.Data() is used by the call
                                         // below and has to stay valid until that call returns.
                                         AnsiTextExchange::WideInput value(exchange, ValuePtr, BufferLength);
                                         // BufferLength describes the ANSI text and no longer fits
                                         // the converted one: three ASCII characters take 3 bytes
                                         // there but 6 in UTF-16. InputLength gets both the
                                         // converted size and the original argument to work out
                                         // the length to pass.
                                         return descriptor.SQLSetDescFieldW(
                                             RecNumber, FieldIdentifier, value.Data(),
                                             CInterfaceUtilities::InputLength<SQLINTEGER>(value.Bytes(), BufferLength));
                                     });
}

// The second callback resets the seven numeric outputs and leaves Name alone. An output added to
// this function belongs in that list too.
KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLGetDescRecW(SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber, SQLWCHAR* Name,
                                                    SQLSMALLINT BufferLength, SQLSMALLINT* StringLengthPtr,
                                                    SQLSMALLINT* TypePtr, SQLSMALLINT* SubTypePtr, SQLLEN* LengthPtr,
                                                    SQLSMALLINT* PrecisionPtr, SQLSMALLINT* ScalePtr,
                                                    SQLSMALLINT* NullablePtr)
{
    return RunEntryPoint<Descriptor>(
        "SQLGetDescRecW", SQL_API_SQLGETDESCREC, DescriptorHandle, EntryFrame::OOM_AS_GENERAL_ERROR,
        [&](Descriptor& descriptor) {
            return descriptor.SQLGetDescRecW(RecNumber, Name, BufferLength, StringLengthPtr, TypePtr, SubTypePtr,
                                             LengthPtr, PrecisionPtr, ScalePtr, NullablePtr);
        },
        [&]() {
            Zero(StringLengthPtr);
            Zero(TypePtr);
            Zero(SubTypePtr);
            Zero(LengthPtr);
            Zero(PrecisionPtr);
            Zero(ScalePtr);
            Zero(NullablePtr);
        });
}

// Only the name needs converting; the type, size and nullability outputs are written by the
// descriptor directly into the caller's variables during the read.
KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLGetDescRec(SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber, SQLCHAR* Name,
                                                   SQLSMALLINT BufferLength, SQLSMALLINT* StringLengthPtr,
                                                   SQLSMALLINT* TypePtr, SQLSMALLINT* SubTypePtr, SQLLEN* LengthPtr,
                                                   SQLSMALLINT* PrecisionPtr, SQLSMALLINT* ScalePtr,
                                                   SQLSMALLINT* NullablePtr)
{
    return RunEntryPoint<Descriptor>(
        "SQLGetDescRec", SQL_API_SQLGETDESCREC, DescriptorHandle, EntryFrame::OOM_AS_MEM_ALLOC_ERR,
        [&](Descriptor& descriptor) {
            // Checked before the descriptor is called, so a refused length leaves the outputs
            // unwritten. Without a Name buffer the length has nothing to measure and is not
            // checked.
            if (Name != nullptr && BufferLength < 0)
            {
                AnsiTextExchange::ThrowInvalidLength();
            }
            const AnsiTextExchange exchange(descriptor.GetParentConnection().GetAppCharEncoding());
            // INT16_MAX is the largest capacity the descriptor's SQLSMALLINT parameter can carry,
            // so it is given to the exchange as the limit for the int64_t capacity that the
            // callback narrows.
            const AnsiTextExchange::Outcome outcome = exchange.Read(
                [&](void* buffer, int64_t capacity, int64_t& length) {
                    // Starts at -1 so that a call which writes no length can be told from an empty
                    // name, whose length is 0.
                    SQLSMALLINT wideLength = -1;
                    const SQLRETURN result =
                        descriptor.SQLGetDescRecW(RecNumber, buffer, static_cast<SQLSMALLINT>(capacity), &wideLength,
                                                  TypePtr, SubTypePtr, LengthPtr, PrecisionPtr, ScalePtr, NullablePtr);
                    length = wideLength;
                    return result;
                },
                false, INT16_MAX, Name, BufferLength);
            // An unknown length leaves the caller's variable as it was. A known one is capped
            // before the narrowing: 40000 becomes 32767, where a bare cast would wrap to -25536.
            if (StringLengthPtr != nullptr && outcome.lengthKnown)
            {
                *StringLengthPtr = static_cast<SQLSMALLINT>(std::min<int64_t>(outcome.length, INT16_MAX));
            }
            // Comes last, after the length is stored, so that an application whose name was cut
            // can still learn how large a buffer it needs.
            return AnsiTextExchange::ReportTruncation(outcome, descriptor.GetDiagManager());
        });
}

// Takes no text, so this one export serves ANSI and wide applications alike. DataPtr,
// StringLengthPtr and IndicatorPtr are handed on as addresses; nothing is read or written through
// them here.
KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLSetDescRec(SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber, SQLSMALLINT Type,
                                                   SQLSMALLINT SubType, SQLLEN Length, SQLSMALLINT Precision,
                                                   SQLSMALLINT Scale, SQLPOINTER DataPtr, SQLLEN* StringLengthPtr,
                                                   SQLLEN* IndicatorPtr)
{
    return RunEntryPoint<Descriptor>("SQLSetDescRec", SQL_API_SQLSETDESCREC, DescriptorHandle,
                                     EntryFrame::OOM_AS_GENERAL_ERROR, [&](Descriptor& descriptor) {
                                         return descriptor.SQLSetDescRec(RecNumber, Type, SubType, Length, Precision,
                                                                         Scale, DataPtr, StringLengthPtr, IndicatorPtr);
                                     });
}

// Runs as a call on the target, the descriptor that changes: it is entered first by RunEntryPoint,
// and the source only inside the callback.
KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLCopyDesc(SQLHDESC SourceDescHandle, SQLHDESC TargetDescHandle)
{
    const char* const name = "SQLCopyDesc";
    return RunEntryPoint<Descriptor>(
        name, SQL_API_SQLCOPYDESC, TargetDescHandle, EntryFrame::OOM_AS_GENERAL_ERROR, [&](Descriptor& target) {
            // Held too, so that no other call frees it meanwhile; with the
            // target held, a source being freed is no handle any more.
            HandleGate::Hold sourceHold;
            // When a descriptor is copied onto itself, this call already holds it as the target.
            // The second entry then asks only that the gate is not sealed, so a free that has
            // begun to wait for this call does not make its own source look invalid. A different
            // source is turned back as soon as its gate is closed.
            Descriptor* source = HandleTraits<Descriptor>::Enter(SourceDescHandle, sourceHold,
                                                                 SourceDescHandle == TargetDescHandle
                                                                     ? HandleGate::PASS_UNLESS_SEALED
                                                                     : HandleGate::TURN_BACK_WHEN_CLOSED);
            // A bad source is logged but leaves no record on the target, whose handle is valid;
            // the return code alone tells the application.
            if (source == nullptr)
            {
                EntryFrame::LogInvalidHandle(name, HandleTraits<Descriptor>::InvalidHandleText());
                // The cast is needed for the lambda's return type: the macro is an int, and both
                // return statements must deduce the same type.
                return static_cast<SQLRETURN>(SQL_INVALID_HANDLE);
            }
            // sourceHold goes out of scope only after the copy has returned, so the source stays
            // held for as long as it is read.
            return target.SQLCopyDesc(*source);
        });
}

} // extern "C"
