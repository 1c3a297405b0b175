/* Grammar of ODBC interval literals: INTERVAL [sign] 'value' qualifier, optionally
 * inside braces. The parse stops with success as soon as one literal is reduced, so
 * whatever follows a complete literal is left unread. */
%code requires {
namespace Kelvra { namespace Support { class IntervalParser; } }
}

%code provides {
/* The scanner's header names the value type without the prefix. */
#define YYSTYPE KELVRA_INTERVAL_PARSER_STYPE
}

%code top {
#include <cstdint>

/* The parse stack: room for 200 states, growing to at most 10,000 ("memory
 * exhausted" beyond). The grammar is left-recursive, so no literal comes near. */
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000
}

%code {
#include "support/types/intervalparser/IntervalParser.h"
#include "IntervalScanner.yy.h"

using Kelvra::Support::IntervalData;
using Kelvra::Support::IntervalParser;

/* The scanner handle is reached through the parser object that yyparse receives. */
#define KELVRA_INTERVAL_SCANNER parser->GetScanner()

void kelvra_interval_parser_error(IntervalParser* parser, const char* message);

/* The generated scanner's entry point (its prefix is set in the scanner's options):
 * sets the token's value and returns the token number. */
int kelvra_interval_parser_lex(KELVRA_INTERVAL_PARSER_STYPE* value, void* scanner);

namespace
{
    /* Interval kinds by (start field, end field); -1 where the pair forms no kind. */
    int32_t KindOfFieldPair(int32_t start, int32_t end)
    {
            if (start == Kelvra::Support::INTERVAL_YEAR && end == Kelvra::Support::INTERVAL_MONTH)
            return Kelvra::Support::INTERVAL_YEAR_TO_MONTH;
        if (start == Kelvra::Support::INTERVAL_DAY)
        {
            if (end == Kelvra::Support::INTERVAL_HOUR) return Kelvra::Support::INTERVAL_DAY_TO_HOUR;
            if (end == Kelvra::Support::INTERVAL_MINUTE) return Kelvra::Support::INTERVAL_DAY_TO_MINUTE;
            if (end == Kelvra::Support::INTERVAL_SECOND) return Kelvra::Support::INTERVAL_DAY_TO_SECOND;
        }
        if (start == Kelvra::Support::INTERVAL_HOUR)
        {
            if (end == Kelvra::Support::INTERVAL_MINUTE) return Kelvra::Support::INTERVAL_HOUR_TO_MINUTE;
            if (end == Kelvra::Support::INTERVAL_SECOND) return Kelvra::Support::INTERVAL_HOUR_TO_SECOND;
        }
        if (start == Kelvra::Support::INTERVAL_MINUTE && end == Kelvra::Support::INTERVAL_SECOND)
            return Kelvra::Support::INTERVAL_MINUTE_TO_SECOND;
        return -1;
    }
}
}

%define api.pure full
%define api.prefix {kelvra_interval_parser_}
%parse-param {Kelvra::Support::IntervalParser* parser}
%lex-param {void* KELVRA_INTERVAL_SCANNER}

%union {
    int64_t number;
    int32_t kind;
    /* A token's characters inside the scan buffer, which lives until the parse ends. */
    struct { const char* start; int length; } text;
}

/* Declared in this order so that they number 258 to 268. */
%token YEAR_T MONTH_T DAY_T HOUR_T MINUTE_T SECOND_T TO_T EOL_T INTERVAL_T
%token <text> INTERVALVALUE_T
%token <number> PRECISION_T

%type <kind> NON_SECOND_DATETIME_FIELD SECOND_DATETIME_FIELD START_FIELD END_FIELD

%initial-action {
    IntervalData& data = parser->GetIntervalData();
    data.intervalType = -1;
    data.intervalString.clear();
    data.isNegative = false;
    data.leadingPrecision = 2;
    data.fractionalPrecision = 6;
    data.isLeadingPrecisionSet = false;
    data.isFractionalPrecisionSet = false;
}

%start stmt

%%

stmt
    : %empty
    | stmt INTERVALLITERAL EOL_T
    ;

INTERVALLITERAL
    : INTERVAL_T SIGN INTERVALSTRING INTERVALQUALIFIER             { YYACCEPT; }
    | '{' INTERVAL_T SIGN INTERVALSTRING INTERVALQUALIFIER '}'     { YYACCEPT; }
    ;

SIGN
    : '+'     { parser->GetIntervalData().isNegative = false; }
    | '-'     { parser->GetIntervalData().isNegative = true; }
    | %empty  { parser->GetIntervalData().isNegative = false; }
    ;

INTERVALSTRING
    : INTERVALVALUE_T
        {
            /* The token text keeps its quotes; the value is what lies between them. */
            parser->GetIntervalData().intervalString.assign($1.start + 1, $1.length - 2);
        }
    ;

INTERVALQUALIFIER
    : SINGLE_DATETIME_FIELD
    | START_FIELD TO_T END_FIELD   { parser->GetIntervalData().intervalType = KindOfFieldPair($1, $3); }
    ;

SINGLE_DATETIME_FIELD
    : NON_SECOND_DATETIME_FIELD INTERVAL_LEADING_FIELD_PRECISION_OPT
        { parser->GetIntervalData().intervalType = $1; }
    | SECOND_DATETIME_FIELD INTERVAL_SECONDS_LEADING_FIELD_AND_FRACTIONAL_PRECISION_OPT
        { parser->GetIntervalData().intervalType = Kelvra::Support::INTERVAL_SECOND; }
    ;

START_FIELD
    : NON_SECOND_DATETIME_FIELD INTERVAL_LEADING_FIELD_PRECISION_OPT   { $$ = $1; }
    ;

END_FIELD
    : NON_SECOND_DATETIME_FIELD                                             { $$ = $1; }
    | SECOND_DATETIME_FIELD INTERVAL_FRACTIONAL_SECONDS_PRECISION_OPT       { $$ = $1; }
    ;

INTERVAL_LEADING_FIELD_PRECISION_OPT
    : '(' PRECISION_T ')'
        {
            IntervalData& data = parser->GetIntervalData();
            data.leadingPrecision = $2;
            data.isLeadingPrecisionSet = true;
            data.fractionalPrecision = 0;
            data.isFractionalPrecisionSet = false;
        }
    | %empty
        {
            IntervalData& data = parser->GetIntervalData();
            data.leadingPrecision = 2;
            data.isLeadingPrecisionSet = false;
            data.fractionalPrecision = 0;
            data.isFractionalPrecisionSet = false;
        }
    ;

INTERVAL_FRACTIONAL_SECONDS_PRECISION_OPT
    : '(' PRECISION_T ')'
        {
            IntervalData& data = parser->GetIntervalData();
            data.fractionalPrecision = $2;
            data.isFractionalPrecisionSet = true;
        }
    | %empty
        {
            IntervalData& data = parser->GetIntervalData();
            data.fractionalPrecision = 6;
            data.isFractionalPrecisionSet = false;
        }
    ;

INTERVAL_SECONDS_LEADING_FIELD_AND_FRACTIONAL_PRECISION_OPT
    : '(' PRECISION_T ')'
        {
            IntervalData& data = parser->GetIntervalData();
            data.leadingPrecision = $2;
            data.isLeadingPrecisionSet = true;
            data.fractionalPrecision = 6;
            data.isFractionalPrecisionSet = false;
        }
    | '(' PRECISION_T ',' PRECISION_T ')'
        {
            IntervalData& data = parser->GetIntervalData();
            data.leadingPrecision = $2;
            data.isLeadingPrecisionSet = true;
            data.fractionalPrecision = $4;
            data.isFractionalPrecisionSet = true;
        }
    | %empty
        {
            IntervalData& data = parser->GetIntervalData();
            data.leadingPrecision = 2;
            data.isLeadingPrecisionSet = false;
            data.fractionalPrecision = 6;
            data.isFractionalPrecisionSet = false;
        }
    ;

NON_SECOND_DATETIME_FIELD
    : YEAR_T     { $$ = Kelvra::Support::INTERVAL_YEAR; }
    | MONTH_T    { $$ = Kelvra::Support::INTERVAL_MONTH; }
    | DAY_T      { $$ = Kelvra::Support::INTERVAL_DAY; }
    | HOUR_T     { $$ = Kelvra::Support::INTERVAL_HOUR; }
    | MINUTE_T   { $$ = Kelvra::Support::INTERVAL_MINUTE; }
    ;

SECOND_DATETIME_FIELD
    : SECOND_T   { $$ = Kelvra::Support::INTERVAL_SECOND; }
    ;

%%

void kelvra_interval_parser_error(IntervalParser* parser, const char* message)
{
    parser->AddMessage(message);
}
