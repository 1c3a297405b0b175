// Rows per second of a result fetched the way an application fetches it:
// through unixODBC's driver manager into libzorbelodbc.so, from a result file
// in s3rver that the driver lists and reads in ranges, beside the bare
// single-thread loop that scans the same 0x01 text and converts every cell
// with the driver's own cell readers, in the same run. Seven columns: INTEGER,
// BIGINT, DOUBLE, VARCHAR(32), DATE, TIMESTAMP, DECIMAL(12,2); bound columns
// take 1,000-row arrays (DECIMAL as SQL_NUMERIC_STRUCT, and once more as
// SQL_C_DOUBLE), and the row path reads every cell with SQLGetData; the same
// row loop against a driver that answers every call at once
// (floor/FloorDriver.c) shows the driver manager's own share of it. The
// ranged download of the same file alone, with no driver (over one kept
// connection, the same way to the store), shows what the transfer itself
// costs. The row arrays' label is the emulator's timeline of the last
// execution, from its request log: each request's times beside the first row,
// and emulator_ms_to_first_row the part of that wait the emulator took.
//
// ZORBEL_BENCH_STORE chooses the way to the store: "route" (the default), the
// service emulator's signature-checking S3 route (HTTPS), or "direct", s3rver
// itself (HTTP). The driver reads its store endpoint once per process, so
// scripts/bench-fetch.sh runs this program once for each and sums up both.
// The result files are staged once: a run finds them in s3rver when an
// earlier run of the same emulator wrote them. ZORBEL_BENCH_ROWS lists the
// row counts (default 100000,1000000; 5000000 is the large option).
//
// The download chunk (4 MiB unless ZORBEL_BENCH_CHUNK says otherwise) is set
// small enough that every result spans several chunks. The counters report,
// for the worst iteration, the peak of live C++ heap bytes and the growth of
// the resident set (the process's high-water mark, reset before each fetch)
// beside the bound: one chunk of text, its row index and one row set; and
// the time from SQLExecDirect to the first row set (first_row_ms).
//
// Two results of other shapes show that the memory of a fetch does not grow
// with its rows' width or its columns: 200 rows of one 1 MiB cell, and 20,000
// rows of 100 columns; every cell is read with SQLGetData in pieces of 64 KiB.
//
// The same seven columns once more as an inline result (a connection with
// USE_S3=false: the rows come as one JSON string in the command's status
// reply, tab-delimited as the service writes them), ZORBEL_BENCH_INLINE_ROWS
// rows (default 400,000, about 37 MB of text), fetched in row arrays: rows/s,
// and the growth of the resident set against the size of the text
// (rss_per_text). ZORBEL_BENCH_DRIVER names another build of the driver to
// load in place of this tree's (a baseline, in a run of its own).
//
// What an inline result costs in memory: two inline results whose status
// reply, sent chunked, is just under the driver's MaxInlineResultSize
// (ZORBEL_BENCH_INLINE_BOUND, default 64 MiB; written in the driver's file of
// the run), of one short column and of the seven columns, fetched whole: the
// growth of the resident set against the reply's bytes, and the bytes a row
// costs beside them, with the same bytes held once in one text as the run's
// baseline (BM_InlineReplyHeldOnce).
//
// A long value read with SQLGetData in pieces of 4,096 bytes, the way PHP
// reads long columns (BM_DriverManagerLongValue/MiB/kind): cells of 1, 4 and
// 16 MiB (ZORBEL_BENCH_LONG_MIB), 16 MiB of them in each inline result,
// binary (the service writes them as hexadecimal text) read as their bytes
// and as their digits, beside text cells of the same size read in the same
// run: the time per byte of the reading alone, which stays flat as the cells
// grow.
// scripts/bench-long-values.sh runs these alone and sums them up.
//
// Every fetch through the driver manager also reports the process's CPU time
// (user and system; the emulator and s3rver run apart) per million rows.
//
// Streaming (STREAM_RESULTS=true, a connection of its own): the same staged
// result read while the driver's threads poll the command and list its files
// (BM_DriverManagerStreamedFetch, against BM_DriverManagerBulkFetch), and a
// command that runs for RUNNING_MS of wall time and writes its rows in
// RUNNING_FILES files while it runs, the last as it ends
// (BM_DriverManagerRunningCommand/rows/0 read after the command, /1 streamed;
// ZORBEL_BENCH_RUNNING_ROWS, default 20,000): the streamed read's time
// against the plain one's, and how early its first row comes.
// scripts/bench-streaming.sh runs these alone and sums the ratios up.
//
// Needs a running emulator: scripts/bench-fetch.sh starts one, runs this
// program with ZORBEL_EMULATOR_DIR naming its folder, and stops it.
#include "common/HeapCounter.h"
#include "support/types/TDWExactNumericType.h"
#include "zorbel/dsi/ZCellReader.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <sql.h>
#include <sqlext.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr SQLULEN ROW_SET = 1000;
constexpr int COLUMNS = 7;
constexpr long long DEFAULT_CHUNK = 4LL * 1024 * 1024;
constexpr long long DEFAULT_INLINE_BOUND = 64LL * 1024 * 1024;
/// The command of BM_DriverManagerRunningCommand: its wall time, and the files
/// it writes its rows in meanwhile.
constexpr int RUNNING_MS = 1000;
constexpr int RUNNING_FILES = 4;
const char* const TYPES[COLUMNS] = {"int", "bigint", "double", "varchar(32)", "date", "timestamp", "decimal(12,2)"};

/// The rows of the seven columns, the delimiter between the fields: 0x01 in
/// result files, a tab in inline rows.
std::string ResultText(size_t rows, char delimiter = '\x01')
{
    std::string out;
    out.reserve(rows * 110);
    char line[256];
    for (unsigned long long row = 0; row < rows; ++row)
    {
        const int length = std::snprintf(
            line, sizeof line,
            "%llu\x01%llu\x01%llu.%03llu\x01" "customer-%07llu\x01" "2024-%02llu-%02llu\x01"
            "2024-01-15 %02llu:%02llu:%02llu.%03llu\x01%llu.%02llu\n",
            row % 100000, 5000000000ULL + row, row % 977, row % 1000, row, row % 12 + 1, row % 28 + 1, row % 24,
            row % 60, (row * 7) % 60, row % 1000, row % 1000000, row % 100);
        out.append(line, static_cast<size_t>(length));
    }
    if (delimiter != '\x01')
    {
        std::replace(out.begin(), out.end(), '\x01', delimiter);
    }
    return out;
}

/// The process's CPU time so far (user and system), in seconds.
double CpuSeconds()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

/// Seconds since the epoch, as the emulator stamps its requests.
double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
    {
        throw std::runtime_error("cannot write " + path);
    }
}

/// Kilobytes of a "Vm...:" line of /proc/self/status.
long long StatusKiB(const char* name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(name);
    while (std::getline(status, line))
    {
        if (line.compare(0, length, name) == 0 && line.size() > length && line[length] == ':')
        {
            return std::atoll(line.c_str() + length + 1);
        }
    }
    return -1;
}

/// Starts a new resident-set high-water mark at the current resident set.
void ResetPeakResident()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

size_t Collect(char* data, size_t size, size_t count, void* out)
{
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

size_t Count(char*, size_t size, size_t count, void* out)
{
    *static_cast<size_t*>(out) += size * count;
    return size * count;
}

/// One HTTP(S) request without a proxy; returns the status, the body into
/// `reply` (a HEAD request's declared length into `length`, when given).
/// Through `kept`, when given, whose connection stays for the next request;
/// with `counted`, the body's bytes are counted there and not kept (a large
/// body held would stay in the heap and hide the growth of later fetches).
long Http(const std::string& method, const std::string& url, const std::string& body, std::string& reply,
          const std::vector<std::string>& headers = {}, const std::string& caFile = "", long long* length = nullptr,
          CURL* kept = nullptr, size_t* counted = nullptr)
{
    CURL* handle = kept != nullptr ? kept : curl_easy_init();
    curl_easy_reset(handle);
    curl_slist* list = nullptr;
    for (const std::string& header : headers)
    {
        list = curl_slist_append(list, header.c_str());
    }
    const bool typed = std::any_of(headers.begin(), headers.end(),
                                   [](const std::string& header) { return header.compare(0, 13, "Content-Type:") == 0; });
    if (!body.empty() && !typed)
    {
        list = curl_slist_append(list, "Content-Type: application/json");
    }
    reply.clear();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, method.c_str());
    curl_easy_setopt(handle, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, counted != nullptr ? Count : Collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, counted != nullptr ? static_cast<void*>(counted) : &reply);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, 600L);
    if (method == "HEAD")
    {
        curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
    }
    if (!caFile.empty())
    {
        curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.c_str());
    }
    if (!body.empty())
    {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    long status = 0;
    const CURLcode code = curl_easy_perform(handle);
    if (code == CURLE_OK)
    {
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        curl_off_t declared = -1;
        curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
        if (length != nullptr)
        {
            *length = static_cast<long long>(declared);
        }
    }
    curl_slist_free_all(list);
    if (kept == nullptr)
    {
        curl_easy_cleanup(handle);
    }
    if (code != CURLE_OK)
    {
        throw std::runtime_error(method + " " + url + ": " + curl_easy_strerror(code));
    }
    return status;
}

/// The last diagnostic of a handle, for an error message.
std::string Diagnostic(SQLSMALLINT type, SQLHANDLE handle)
{
    SQLCHAR state[6] = {};
    SQLCHAR text[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &length)))
    {
        return "no diagnostic";
    }
    return std::string(reinterpret_cast<char*>(state)) + " " + reinterpret_cast<char*>(text);
}

void Check(SQLRETURN result, SQLSMALLINT type, SQLHANDLE handle, const char* what)
{
    if (!SQL_SUCCEEDED(result))
    {
        throw std::runtime_error(std::string(what) + ": " + Diagnostic(type, handle));
    }
}

/// One result of the benchmark: its text, staged once in s3rver as the
/// result file of every command whose SQL names it.
struct Result
{
    std::string text;
    std::string sql;
    /// Of an inline result near the bound: its rows, and the bytes of its
    /// rows in the status reply.
    size_t rows = 0;
    size_t replyBytes = 0;
};

/// An inline result near the bound: one short column (the most rows a reply
/// can hold, each the least text), or the seven columns.
struct NearBoundShape
{
    const char* name;
    int columns;
};

const NearBoundShape NEAR_BOUND_SHAPES[] = {{"one_short_column", 1}, {"seven_columns", 7}};

/// A result of another shape: its rows, and its columns of the type, each cell
/// `cellBytes` long (0: short numbers and names, INT and VARCHAR in turns).
struct Shape
{
    const char* name;
    size_t rows;
    int columns;
    size_t cellBytes;
};

const Shape SHAPES[] = {{"wide", 200, 1, 1 << 20}, {"columns100", 20000, 100, 0}};

std::string ShapeText(const Shape& shape)
{
    std::string out;
    for (size_t row = 0; row < shape.rows; ++row)
    {
        for (int k = 0; k < shape.columns; ++k)
        {
            if (k > 0)
            {
                out += '\x01';
            }
            if (shape.cellBytes > 0)
            {
                out.append(shape.cellBytes, static_cast<char>('a' + row % 26));
            }
            else
            {
                out += (k % 2 == 0 ? "" : "v-") + std::to_string((row * 31 + static_cast<size_t>(k)) % 100000);
            }
        }
        out += '\n';
    }
    return out;
}

std::string ShapeType(const Shape& shape, int column)
{
    return shape.cellBytes > 0 ? "string" : column % 2 == 0 ? "int" : "varchar(16)";
}

/// The long values' results: LONG_VALUE_TOTAL bytes of cells each, in rows of
/// a binary cell (c0, its hexadecimal text in the result) and a text cell of
/// the same size (c1), read in pieces of LONG_VALUE_PIECE bytes.
constexpr size_t LONG_VALUE_TOTAL = 16 << 20;
constexpr size_t LONG_VALUE_PIECE = 4096;

size_t LongValueRows(size_t cellBytes)
{
    return std::max<size_t>(1, LONG_VALUE_TOTAL / cellBytes);
}

std::string LongValueText(size_t cellBytes)
{
    static const char DIGITS[] = "0123456789ABCDEF";
    const size_t rows = LongValueRows(cellBytes);
    std::string out;
    out.reserve(rows * (3 * cellBytes + 2));
    for (size_t row = 0; row < rows; ++row)
    {
        for (size_t i = 0; i < cellBytes; ++i)
        {
            const unsigned byte = static_cast<unsigned>((i * 7 + row) & 0xFF);
            out += DIGITS[byte >> 4];
            out += DIGITS[byte & 0x0F];
        }
        out += '\t';
        for (size_t i = 0; i < cellBytes; ++i)
        {
            out += static_cast<char>('a' + (i + row) % 26);
        }
        out += '\n';
    }
    return out;
}

/// How a long value is read: its column, and the C type of its pieces.
struct LongValueKind
{
    const char* name;
    SQLUSMALLINT column;
    SQLSMALLINT cType;
};

const LongValueKind LONG_VALUE_KINDS[] = {
    {"text", 2, SQL_C_CHAR}, {"binary", 1, SQL_C_BINARY}, {"binary_as_hex", 1, SQL_C_CHAR}};

/// The cells' sizes in MiB (ZORBEL_BENCH_LONG_MIB, default 1,4,16), each
/// read every way, ZORBEL_BENCH_LONG_ITERATIONS times (default 3).
void LongValueSizes(benchmark::internal::Benchmark* benchmark)
{
    const char* listed = std::getenv("ZORBEL_BENCH_LONG_MIB");
    std::stringstream sizes(listed != nullptr && listed[0] != '\0' ? listed : "1,4,16");
    std::string size;
    while (std::getline(sizes, size, ','))
    {
        for (int kind = 0; kind < static_cast<int>(sizeof LONG_VALUE_KINDS / sizeof LONG_VALUE_KINDS[0]); ++kind)
        {
            benchmark->Args({std::atoll(size.c_str()), kind});
        }
    }
    const char* iterations = std::getenv("ZORBEL_BENCH_LONG_ITERATIONS");
    benchmark->Iterations(iterations != nullptr && iterations[0] != '\0' ? std::max(1LL, std::atoll(iterations)) : 3);
}

/// The row counts of the run: ZORBEL_BENCH_ROWS (a comma-separated list), or
/// 100,000 and 1,000,000.
void RowCounts(benchmark::internal::Benchmark* benchmark)
{
    const char* listed = std::getenv("ZORBEL_BENCH_ROWS");
    std::stringstream rows(listed != nullptr && listed[0] != '\0' ? listed : "100000,1000000");
    std::string count;
    while (std::getline(rows, count, ','))
    {
        benchmark->Arg(std::atoll(count.c_str()));
    }
}

/// The emulator account, the driver manager's private environment and one
/// connection, made once for the whole run.
class Session
{
public:
    static Session& Instance()
    {
        static Session session;
        return session;
    }

    const std::string& Problem() const { return m_problem; }
    long long Chunk() const { return m_chunk; }

    /// The result of `rows` rows, its file staged on first use.
    const Result& ResultOf(size_t rows)
    {
        std::unique_ptr<Result>& result = m_results[rows];
        if (!result)
        {
            result.reset(new Result());
            result->text = ResultText(rows);
            std::vector<std::string> types(TYPES, TYPES + COLUMNS);
            Register(*result, "rows_" + std::to_string(rows), types);
        }
        return *result;
    }

    /// The result of SHAPES[index], its file staged on first use.
    const Result& ShapedResultOf(size_t index)
    {
        std::unique_ptr<Result>& result = m_shaped[index];
        if (!result)
        {
            const Shape& shape = SHAPES[index];
            result.reset(new Result());
            result->text = ShapeText(shape);
            std::vector<std::string> types;
            for (int k = 0; k < shape.columns; ++k)
            {
                types.push_back(ShapeType(shape, k));
            }
            Register(*result, std::string("shape_") + shape.name, types);
        }
        return *result;
    }

    /// The inline result of long values of `cellBytes` bytes (read through
    /// InlineConnection: no thread reads ahead while the cells are read).
    const Result& LongValueResultOf(size_t cellBytes)
    {
        std::unique_ptr<Result>& result = m_longValues[cellBytes];
        if (!result)
        {
            result.reset(new Result());
            result->text = LongValueText(cellBytes);
            RegisterInline(*result, m_token, "long_" + std::to_string(cellBytes), {"binary", "string"});
        }
        return *result;
    }

    SQLHDBC Connection() const { return m_dbc; }

    /// The inline result of `rows` rows, which the emulator answers in the
    /// status reply of every command whose SQL names it.
    const Result& InlineResultOf(size_t rows)
    {
        std::unique_ptr<Result>& result = m_inline[rows];
        if (!result)
        {
            result.reset(new Result());
            result->text = ResultText(rows, '\t');
            RegisterInline(*result, m_token, "inline_" + std::to_string(rows),
                           std::vector<std::string>(TYPES, TYPES + COLUMNS));
        }
        return *result;
    }

    /// A connection of the account that streams results (STREAM_RESULTS=true).
    SQLHDBC StreamingConnection()
    {
        if (m_streamingDbc == SQL_NULL_HDBC)
        {
            SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_streamingDbc);
            Connect(m_streamingDbc, true, std::string(), ";STREAM_RESULTS=true");
        }
        return m_streamingDbc;
    }

    /// The result of `rows` rows of a command that runs for RUNNING_MS and
    /// writes them in RUNNING_FILES files as it runs (the emulator writes
    /// them anew for every command).
    const Result& RunningResultOf(size_t rows)
    {
        std::unique_ptr<Result>& result = m_running[rows];
        if (!result)
        {
            // The account's bucket is there before the command writes into it.
            MakeBucket();
            result.reset(new Result());
            result->text = ResultText(rows);
            rapidjson::StringBuffer body;
            rapidjson::Writer<rapidjson::StringBuffer> writer(body);
            BeginScenario(writer, *result, "running_" + std::to_string(rows),
                          std::vector<std::string>(TYPES, TYPES + COLUMNS));
            writer.Key("rows");
            writer.StartArray();
            size_t start = 0;
            while (start < result->text.size())
            {
                const size_t end = result->text.find('\n', start);
                writer.StartArray();
                size_t field = start;
                while (true)
                {
                    const size_t stop = std::min(result->text.find('\x01', field), end);
                    writer.String(result->text.data() + field, static_cast<rapidjson::SizeType>(stop - field));
                    if (stop == end)
                    {
                        break;
                    }
                    field = stop + 1;
                }
                writer.EndArray();
                start = end + 1;
            }
            writer.EndArray();
            writer.Key("files");
            writer.Int(RUNNING_FILES);
            writer.Key("run_ms");
            writer.Int(RUNNING_MS);
            PostScenario(writer, body, m_token);
        }
        return *result;
    }

    /// A second connection of the account, with USE_S3=false: it takes the
    /// rows the service sends inline.
    SQLHDBC InlineConnection()
    {
        if (m_inlineDbc == SQL_NULL_HDBC)
        {
            SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_inlineDbc);
            Connect(m_inlineDbc, false);
        }
        return m_inlineDbc;
    }

    /// The driver's bound of an inline reply in this run (MaxInlineResultSize):
    /// ZORBEL_BENCH_INLINE_BOUND, or 64 MiB.
    long long InlineBound() const { return m_inlineBound; }

    /// The inline result of NEAR_BOUND_SHAPES[shape] whose status reply is
    /// just under the bound: about a MiB less, the rows' text as JSON escapes
    /// it (a tab and a line feed take two bytes each) with the reply's other
    /// members. An account of its own answers it, every status reply sent
    /// chunked (no declared length: the body grows as it comes).
    const Result& NearBoundResultOf(int shape)
    {
        std::unique_ptr<Result>& result = m_nearBound[shape];
        if (!result)
        {
            const NearBoundShape& near = NEAR_BOUND_SHAPES[shape];
            const double target = static_cast<double>(m_inlineBound - (1LL << 20));
            result.reset(new Result());
            if (m_nearToken.empty())
            {
                m_nearToken = m_token + "-near";
                Control("accounts", "{\"token\": \"" + m_nearToken + "\"}");
                Control("accounts/" + m_nearToken + "/faults",
                        "{\"path\": \"status_with_results\", \"action\": \"oversize\", \"bytes\": 0, "
                        "\"times\": null}");
            }
            if (near.columns == 1)
            {
                // "1" and a line feed: three bytes of the reply a row.
                result->text.reserve(static_cast<size_t>(target / 3 * 2));
                while (static_cast<double>(result->text.size()) / 2 * 3 < target)
                {
                    result->text += "1\n";
                }
            }
            else
            {
                // The seven columns: the text's bytes and seven escapes a row.
                const size_t guess = static_cast<size_t>(target / 110);
                const std::string probe = ResultText(guess, '\t');
                const double perRow = static_cast<double>(probe.size()) / static_cast<double>(guess) + COLUMNS;
                result->text = ResultText(static_cast<size_t>(target / perRow), '\t');
            }
            result->rows = static_cast<size_t>(std::count(result->text.begin(), result->text.end(), '\n'));
            result->replyBytes = result->text.size() + result->rows * static_cast<size_t>(near.columns);
            RegisterInline(*result, m_nearToken, std::string("near_") + near.name,
                           near.columns == 1 ? std::vector<std::string>{"int"}
                                             : std::vector<std::string>(TYPES, TYPES + COLUMNS));
        }
        return *result;
    }

    /// The connection of the near-bound results' account, with USE_S3=false.
    SQLHDBC NearBoundConnection()
    {
        if (m_nearDbc == SQL_NULL_HDBC)
        {
            SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_nearDbc);
            Connect(m_nearDbc, false, m_nearToken);
        }
        return m_nearDbc;
    }

    /// A connection to the floor driver, which answers every call at once.
    SQLHDBC FloorConnection()
    {
        if (m_floorDbc == SQL_NULL_HDBC)
        {
            SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_floorDbc);
            Check(SQLDriverConnect(m_floorDbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>("DRIVER={FloorODBC}")),
                                   SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
                  SQL_HANDLE_DBC, m_floorDbc, "SQLDriverConnect");
        }
        return m_floorDbc;
    }

    /// The file's ranges of one chunk each from the store the driver reads
    /// (through the route or straight from s3rver), one after another over
    /// one kept connection as the driver reads them, with no driver in
    /// between (s3rver's own key id, which the route passes on while no
    /// account hands it out); returns the bytes received.
    size_t DownloadRanges(size_t rows)
    {
        const size_t size = ResultOf(rows).text.size();
        const std::string url = m_storeUrl + BUCKET + "/defloc/bench/rows_" + std::to_string(rows) + ".dir/000001_0";
        if (m_download == nullptr)
        {
            m_download = curl_easy_init();
        }
        size_t received = 0;
        for (size_t offset = 0; offset < size; offset += static_cast<size_t>(m_chunk))
        {
            const size_t last = std::min(size, offset + static_cast<size_t>(m_chunk)) - 1;
            std::vector<std::string> headers = S3Headers();
            headers.push_back("Range: bytes=" + std::to_string(offset) + "-" + std::to_string(last));
            std::string reply;
            const long status = Http("GET", url, "", reply, headers, m_caFile, nullptr, m_download, &received);
            if (status != 206)
            {
                throw std::runtime_error("ranged GET: HTTP " + std::to_string(status));
            }
        }
        return received;
    }

    /// The emulator's side of one execution: every request of the account
    /// that came at or after `started` (seconds since the epoch), as "what
    /// came-left" in milliseconds from `started` ("what came/head-left" for a
    /// range, whose head leaves before its body), the ranges after the first
    /// counted only; and in `served` the milliseconds the emulator took to
    /// answer the requests before `firstRow` (a range until its head left:
    /// then its bytes flow as fast as the driver takes them), each cut at it.
    std::string Timeline(double started, double firstRow, double& served)
    {
        std::string reply;
        if (Http("GET", m_control + "accounts/" + m_token + "/requests", "", reply) != 200)
        {
            throw std::runtime_error("emulator: no request log");
        }
        rapidjson::Document log;
        log.Parse(reply.c_str());
        std::string line;
        served = 0;
        int ranges = 0;
        char piece[96];
        for (const rapidjson::Value& request : log.GetArray())
        {
            if (!request.HasMember("done_at") || request["received_at"].GetDouble() < started)
            {
                continue;
            }
            const double came = request["received_at"].GetDouble();
            const double left = request["done_at"].GetDouble();
            const std::string path = request["path"].GetString();
            const std::string query = request["query"].GetString();
            const bool range = path.find(".dir/") != std::string::npos;
            const bool headed = range && request["head_at"].IsNumber();
            served += std::max(0.0, std::min(headed ? request["head_at"].GetDouble() : left, firstRow) - came);
            if (range && ranges++ > 0)
            {
                continue;
            }
            const char* what = path == "/api/v1.2/commands"                         ? "submit"
                               : path.find("/status") != std::string::npos          ? "status"
                               : query.find("list-type") != std::string::npos ||
                                       query.find("prefix") != std::string::npos ? "list"
                               : range                                              ? "range"
                                                                                    : path.c_str();
            if (headed)
            {
                std::snprintf(piece, sizeof piece, "%s %.1f/%.1f-%.1f ", what, (came - started) * 1e3,
                              (request["head_at"].GetDouble() - started) * 1e3, (left - started) * 1e3);
            }
            else
            {
                std::snprintf(piece, sizeof piece, "%s %.1f-%.1f ", what, (came - started) * 1e3,
                              (left - started) * 1e3);
            }
            line += piece;
        }
        if (ranges > 1)
        {
            line += "+" + std::to_string(ranges - 1) + " ranges ";
        }
        std::snprintf(piece, sizeof piece, "| first row %.1f", (firstRow - started) * 1e3);
        return line + piece;
    }

private:
    static constexpr const char* BUCKET = "zorbel-bench";

    Session()
    {
        try
        {
            Open();
        }
        catch (const std::exception& error)
        {
            m_problem = error.what();
        }
    }

    ~Session()
    {
        if (m_download != nullptr)
        {
            curl_easy_cleanup(m_download);
        }
        for (SQLHDBC dbc : {m_dbc, m_inlineDbc, m_floorDbc, m_nearDbc, m_streamingDbc})
        {
            if (dbc != SQL_NULL_HDBC)
            {
                SQLDisconnect(dbc);
                SQLFreeHandle(SQL_HANDLE_DBC, dbc);
            }
        }
        if (m_env != SQL_NULL_HENV)
        {
            SQLFreeHandle(SQL_HANDLE_ENV, m_env);
        }
    }

    /// The headers of a request to s3rver under its own key id, which it
    /// takes without checking the signature.
    static std::vector<std::string> S3Headers()
    {
        char date[32];
        const time_t now = time(nullptr);
        tm utc;
        strftime(date, sizeof date, "%Y%m%dT%H%M%SZ", gmtime_r(&now, &utc));
        return {std::string("x-amz-date: ") + date, "x-amz-content-sha256: UNSIGNED-PAYLOAD",
                "Authorization: AWS4-HMAC-SHA256 Credential=S3RVER/" + std::string(date, 8) +
                    "/us-east-1/s3/aws4_request, SignedHeaders=host;x-amz-content-sha256;x-amz-date, Signature=" +
                    std::string(64, '0')};
    }

    /// Begins the scenario that answers the query of table bench_<name> (the
    /// result's SQL) with columns c0, c1, ... of the types; the caller writes
    /// the rest of its script, then PostScenario.
    static void BeginScenario(rapidjson::Writer<rapidjson::StringBuffer>& writer, Result& result,
                              const std::string& name, const std::vector<std::string>& types)
    {
        result.sql = "SELECT * FROM bench_" + name;
        writer.StartObject();
        writer.Key("match");
        writer.String(("bench_" + name + "(?![0-9a-z_])").c_str());
        writer.Key("script");
        writer.StartObject();
        writer.Key("columns");
        writer.StartArray();
        for (size_t k = 0; k < types.size(); ++k)
        {
            writer.StartArray();
            writer.String(("c" + std::to_string(k)).c_str());
            writer.String(types[k].c_str());
            writer.EndArray();
        }
        writer.EndArray();
    }

    /// Ends the scenario's script and gives it to the account.
    void PostScenario(rapidjson::Writer<rapidjson::StringBuffer>& writer, const rapidjson::StringBuffer& body,
                      const std::string& token)
    {
        writer.EndObject();
        writer.EndObject();
        Control("accounts/" + token + "/scenarios", std::string(body.GetString(), body.GetSize()));
    }

    /// Has the emulator answer the query of table bench_<name> for the
    /// account with the result's text inline, in columns of the types.
    void RegisterInline(Result& result, const std::string& token, const std::string& name,
                        const std::vector<std::string>& types)
    {
        rapidjson::StringBuffer body;
        rapidjson::Writer<rapidjson::StringBuffer> writer(body);
        BeginScenario(writer, result, name, types);
        writer.Key("rows");
        writer.StartArray();
        writer.EndArray();
        writer.Key("results");
        writer.String(result.text.data(), static_cast<rapidjson::SizeType>(result.text.size()));
        PostScenario(writer, body, token);
    }

    /// Stages the result's file and has the emulator answer the query of
    /// table bench_<name> with it, in columns of the types.
    void Register(Result& result, const std::string& name, const std::vector<std::string>& types)
    {
        result.sql = "SELECT * FROM bench_" + name;
        const std::string path = "bench/" + name;
        // The emulator writes the command's own (empty) file 000000_0 into
        // the result folder; the rows come as the next file.
        Stage("defloc/" + path + ".dir/000001_0", result.text);
        std::string columns;
        for (size_t k = 0; k < types.size(); ++k)
        {
            columns += std::string(k == 0 ? "" : ", ") + "[\"c" + std::to_string(k) + "\", \"" + types[k] + "\"]";
        }
        Control("accounts/" + m_token + "/scenarios",
                "{\"match\": \"bench_" + name + "(?![0-9a-z_])\", \"script\": {\"path\": \"" + path +
                    "\", \"columns\": [" + columns + "], \"rows\": []}}");
    }

    /// The bucket of the account's default location, made when missing.
    void MakeBucket()
    {
        std::string reply;
        Http("PUT", m_s3rverUrl + BUCKET, "", reply, S3Headers());
    }

    /// Writes the object straight into s3rver, unless an earlier run of the
    /// same emulator left it there whole.
    void Stage(const std::string& key, const std::string& text)
    {
        const std::string url = m_s3rverUrl + BUCKET + "/" + key;
        std::string reply;
        long long length = -1;
        if (Http("HEAD", url, "", reply, S3Headers(), "", &length) == 200 &&
            length == static_cast<long long>(text.size()))
        {
            return;
        }
        MakeBucket();
        std::vector<std::string> headers = S3Headers();
        headers.push_back("Content-Type: application/octet-stream");
        const long status = Http("PUT", url, text, reply, headers);
        if (status != 200)
        {
            throw std::runtime_error("staging " + key + ": HTTP " + std::to_string(status) + " " + reply);
        }
    }

    void Open()
    {
        const char* folder = std::getenv("ZORBEL_EMULATOR_DIR");
        if (folder == nullptr || folder[0] == '\0')
        {
            throw std::runtime_error("ZORBEL_EMULATOR_DIR names no emulator (scripts/bench-fetch.sh runs this)");
        }
        const std::string dir(folder);
        rapidjson::Document state;
        state.Parse(ReadFile(dir + "/state.json").c_str());
        if (state.HasParseError() || !state.IsObject() || !state.HasMember("https_port"))
        {
            throw std::runtime_error(dir + "/state.json: no running emulator");
        }
        if (!state.HasMember("stores") || !state["stores"].GetBool())
        {
            throw std::runtime_error("the emulator runs without s3rver (scripts/npm-peers.sh installs it)");
        }
        if (const char* chunk = std::getenv("ZORBEL_BENCH_CHUNK"))
        {
            m_chunk = std::max(1024LL, std::atoll(chunk));
        }
        if (const char* bound = std::getenv("ZORBEL_BENCH_INLINE_BOUND"))
        {
            m_inlineBound = std::max(16LL << 20, std::atoll(bound));
        }
        const char* store = std::getenv("ZORBEL_BENCH_STORE");
        const bool direct = store != nullptr && std::string(store) == "direct";
        if (store != nullptr && store[0] != '\0' && !direct && std::string(store) != "route")
        {
            throw std::runtime_error("ZORBEL_BENCH_STORE is \"route\" or \"direct\"");
        }
        m_control = "http://127.0.0.1:" + std::to_string(state["http_port"].GetInt()) + "/__control/";
        const std::string service = "https://127.0.0.1:" + std::to_string(state["https_port"].GetInt()) + "/";
        m_s3rverUrl = "http://127.0.0.1:" + std::to_string(state["s3rver_port"].GetInt()) + "/";
        m_storeUrl = direct ? m_s3rverUrl : service + "__s3/";
        m_caFile = state["ca_file"].GetString();
        m_token = "bench-" + std::to_string(getpid());
        // s3rver knows one key only; through the route the account has a key
        // of its own, which the route checks and exchanges for s3rver's.
        const std::string key = direct ? "S3RVER" : "AKBENCH" + std::to_string(getpid());
        const std::string secret = direct ? "S3RVER" : "bench-secret";
        Control("accounts", "{\"token\": \"" + m_token + "\", \"provider\": \"aws\", \"storage_location\": \"" +
                                std::string(BUCKET) + "/defloc/\", \"s3\": {\"fixed\": {\"id\": \"" + key +
                                "\", \"secret\": \"" + secret + "\"}}}");

        // The driver manager's private folder: the driver registered, no data
        // sources, and the driver's own file with the emulator's endpoints.
        const char* driver = std::getenv("ZORBEL_BENCH_DRIVER");
        const bool otherDriver = driver != nullptr && driver[0] != '\0';
        const std::string etc = dir + "/bench-odbc-" + (direct ? "direct" : "route") + (otherDriver ? "-other" : "");
        if (system(("mkdir -p '" + etc + "'").c_str()) != 0)
        {
            throw std::runtime_error("cannot make " + etc);
        }
        WriteFile(etc + "/odbcinst.ini", std::string("[ZorbelODBC]\nDescription = The Zorbel ODBC driver\nDriver = ") +
                                             (otherDriver ? driver : ZORBEL_DRIVER_LIBRARY) +
                                             "\nThreading = 0\nDontDLClose = 1\n\n[FloorODBC]\nDescription = "
                                             "The driver manager's floor\nDriver = " FLOOR_DRIVER_LIBRARY
                                             "\nThreading = 0\nDontDLClose = 1\n");
        WriteFile(etc + "/odbc.ini", "");
        WriteFile(etc + "/zorbel.ini", std::string("[Driver]\nErrorMessagesPath=") + KELVRA_MESSAGES_DIR +
                                           "\nLogLevel=0\nCAFile=" + m_caFile + "\nS3Endpoint=" + m_storeUrl +
                                           "\nDownloadChunkSize=" + std::to_string(m_chunk) +
                                           "\nMaxInlineResultSize=" + std::to_string(m_inlineBound) + "\n");
        setenv("ODBCSYSINI", etc.c_str(), 1);
        setenv("ODBCINI", (etc + "/odbc.ini").c_str(), 1);
        setenv("KELVRAINI", (etc + "/zorbel.ini").c_str(), 1);

        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
        m_service = service;
        Connect(m_dbc, true);
    }

    void Connect(SQLHDBC dbc, bool useS3, const std::string& token = std::string(),
                 const std::string& more = std::string())
    {
        const std::string connection = "DRIVER={ZorbelODBC};DSI=Presto;APITOKEN=" +
                                       (token.empty() ? m_token : token) + ";ENDPOINT=" + m_service +
                                       ";CLUSTER_LABEL=default;USE_S3=" + (useS3 ? "true" : "false") + more;
        SQLCHAR out[1024];
        SQLSMALLINT length = 0;
        Check(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(connection.c_str())),
                               SQL_NTS, out, sizeof out, &length, SQL_DRIVER_NOPROMPT),
              SQL_HANDLE_DBC, dbc, "SQLDriverConnect");
    }

    void Control(const std::string& path, const std::string& body)
    {
        std::string reply;
        const long status = Http("POST", m_control + path, body, reply);
        if (status != 200)
        {
            throw std::runtime_error("emulator " + path + ": HTTP " + std::to_string(status) + " " + reply);
        }
    }

    std::string m_problem;
    std::string m_control;
    std::string m_s3rverUrl;
    std::string m_storeUrl;
    std::string m_caFile;
    std::string m_token;
    std::string m_service;
    long long m_chunk = DEFAULT_CHUNK;
    long long m_inlineBound = DEFAULT_INLINE_BOUND;
    std::string m_nearToken;
    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
    SQLHDBC m_inlineDbc = SQL_NULL_HDBC;
    SQLHDBC m_floorDbc = SQL_NULL_HDBC;
    SQLHDBC m_nearDbc = SQL_NULL_HDBC;
    SQLHDBC m_streamingDbc = SQL_NULL_HDBC;
    /// The ranged downloads' handle, which keeps its connection.
    CURL* m_download = nullptr;
    std::map<size_t, std::unique_ptr<Result> > m_results;
    std::map<size_t, std::unique_ptr<Result> > m_shaped;
    std::map<size_t, std::unique_ptr<Result> > m_inline;
    std::map<int, std::unique_ptr<Result> > m_nearBound;
    std::map<size_t, std::unique_ptr<Result> > m_running;
    std::map<size_t, std::unique_ptr<Result> > m_longValues;
};

/// The memory figures of one fetch, kept as the worst of all iterations.
class MemoryWatch
{
public:
    /// Before the statement runs: the live heap and the resident set now.
    /// Free heap pages go back to the system first, so that the fetch's own
    /// memory shows in the resident set even where it reuses blocks an earlier
    /// fetch freed.
    void Start()
    {
        malloc_trim(0);
        m_live = HeapCounter::RestartPeak();
        m_resident = StatusKiB("VmRSS");
        ResetPeakResident();
    }

    /// After the last row, before the statement is freed.
    void Stop()
    {
        m_heapPeak = std::max(m_heapPeak, HeapCounter::PeakBytes() - m_live);
        m_residentPeak = std::max(m_residentPeak, (StatusKiB("VmHWM") - m_resident) * 1024);
    }

    /// The counters beside the bound: two chunks of text (the cursor's and
    /// the one read ahead), the row index of the rows in them (8 bytes a row
    /// and 4 a cell) and one row set of the application's arrays.
    void Report(benchmark::State& state, const Result& result, long long chunk, size_t rowSetBytes,
                int columns = COLUMNS) const
    {
        const double mib = 1024.0 * 1024.0;
        const double bytesPerRow = static_cast<double>(result.text.size()) /
                                   static_cast<double>(std::count(result.text.begin(), result.text.end(), '\n'));
        const double bound = 2.0 * (static_cast<double>(chunk) +
                                    static_cast<double>(chunk) / bytesPerRow * (8 + 4.0 * columns)) +
                             static_cast<double>(rowSetBytes);
        state.counters["chunk_MiB"] = static_cast<double>(chunk) / mib;
        state.counters["bound_MiB"] = bound / mib;
        state.counters["heap_peak_MiB"] = static_cast<double>(m_heapPeak) / mib;
        state.counters["rss_peak_MiB"] = static_cast<double>(m_residentPeak) / mib;
    }

    /// The growth of the resident set, in bytes: the worst iteration's.
    long long ResidentPeak() const { return m_residentPeak; }

private:
    long long m_live = 0;
    long long m_resident = 0;
    long long m_heapPeak = 0;
    long long m_residentPeak = 0;
};

/// A statement of the session's connection, freed at the end of its scope.
class Statement
{
public:
    explicit Statement(SQLHDBC connection)
    {
        Check(SQLAllocHandle(SQL_HANDLE_STMT, connection, &m_handle), SQL_HANDLE_DBC, connection, "SQLAllocHandle");
    }
    ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, m_handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    SQLHSTMT Handle() const { return m_handle; }
    void Execute(const std::string& sql)
    {
        Check(SQLExecDirect(m_handle, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS),
              SQL_HANDLE_STMT, m_handle, "SQLExecDirect");
    }

private:
    SQLHSTMT m_handle = SQL_NULL_HSTMT;
};

/// The application's arrays: one 1,000-row array per column and its lengths,
/// each column in its default C type; DECIMAL(12,2) as SQL_NUMERIC_STRUCT of
/// that precision and scale, or as SQL_C_DOUBLE.
class RowSet
{
public:
    explicit RowSet(bool decimalAsDouble = false) : m_decimalAsDouble(decimalAsDouble)
    {
        for (int k = 0; k < COLUMNS; ++k)
        {
            m_values[k].assign(ROW_SET * static_cast<size_t>(ELEMENTS[k]), '\0');
            m_lengths[k].assign(ROW_SET, 0);
        }
    }

    static size_t Bytes()
    {
        size_t bytes = 0;
        for (int k = 0; k < COLUMNS; ++k)
        {
            bytes += ROW_SET * (static_cast<size_t>(ELEMENTS[k]) + sizeof(SQLLEN));
        }
        return bytes;
    }

    void Bind(SQLHSTMT statement)
    {
        Check(SQLSetStmtAttr(statement, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(ROW_SET), 0),
              SQL_HANDLE_STMT, statement, "SQL_ATTR_ROW_ARRAY_SIZE");
        Check(SQLSetStmtAttr(statement, SQL_ATTR_ROWS_FETCHED_PTR, &m_fetched, 0), SQL_HANDLE_STMT, statement,
              "SQL_ATTR_ROWS_FETCHED_PTR");
        for (int k = 0; k < COLUMNS; ++k)
        {
            Check(SQLBindCol(statement, static_cast<SQLUSMALLINT>(k + 1), C_TYPES[k], m_values[k].data(), ELEMENTS[k],
                             m_lengths[k].data()),
                  SQL_HANDLE_STMT, statement, "SQLBindCol");
        }
        if (m_decimalAsDouble)
        {
            Check(SQLBindCol(statement, 7, SQL_C_DOUBLE, m_values[6].data(), sizeof(double), m_lengths[6].data()),
                  SQL_HANDLE_STMT, statement, "SQLBindCol");
            return;
        }
        SQLHDESC ard = SQL_NULL_HDESC;
        Check(SQLGetStmtAttr(statement, SQL_ATTR_APP_ROW_DESC, &ard, 0, nullptr), SQL_HANDLE_STMT, statement,
              "SQL_ATTR_APP_ROW_DESC");
        // Precision and scale first: setting the data pointer checks the record.
        Check(SQLSetDescField(ard, 7, SQL_DESC_PRECISION, reinterpret_cast<SQLPOINTER>(12), 0), SQL_HANDLE_DESC, ard,
              "SQL_DESC_PRECISION");
        Check(SQLSetDescField(ard, 7, SQL_DESC_SCALE, reinterpret_cast<SQLPOINTER>(2), 0), SQL_HANDLE_DESC, ard,
              "SQL_DESC_SCALE");
        Check(SQLSetDescField(ard, 7, SQL_DESC_DATA_PTR, m_values[6].data(), 0), SQL_HANDLE_DESC, ard,
              "SQL_DESC_DATA_PTR");
    }

    SQLULEN Fetched() const { return m_fetched; }

    /// Reads every cell of the current row with SQLGetData into the first
    /// element of its array.
    void GetRow(SQLHSTMT statement)
    {
        for (int k = 0; k < COLUMNS; ++k)
        {
            const SQLRETURN result = SQLGetData(statement, static_cast<SQLUSMALLINT>(k + 1),
                                                k == 6 ? SQL_C_CHAR : C_TYPES[k], m_values[k].data(),
                                                k == 6 ? 19 : ELEMENTS[k], m_lengths[k].data());
            if (result != SQL_SUCCESS)
            {
                throw std::runtime_error("SQLGetData: " + Diagnostic(SQL_HANDLE_STMT, statement));
            }
        }
    }

    /// The cells of the array's first row, to check the fetch delivered them.
    long long FirstInteger() const
    {
        SQLINTEGER value = 0;
        std::memcpy(&value, m_values[0].data(), sizeof value);
        return value;
    }

private:
    static constexpr SQLLEN ELEMENTS[COLUMNS] = {4, 8, 8, 33, sizeof(SQL_DATE_STRUCT), sizeof(SQL_TIMESTAMP_STRUCT),
                                                 sizeof(SQL_NUMERIC_STRUCT)};
    static constexpr SQLSMALLINT C_TYPES[COLUMNS] = {SQL_C_SLONG,     SQL_C_SBIGINT,        SQL_C_DOUBLE, SQL_C_CHAR,
                                                     SQL_C_TYPE_DATE, SQL_C_TYPE_TIMESTAMP, SQL_C_NUMERIC};
    std::vector<char> m_values[COLUMNS];
    std::vector<SQLLEN> m_lengths[COLUMNS];
    SQLULEN m_fetched = 0;
    bool m_decimalAsDouble;
};

constexpr SQLLEN RowSet::ELEMENTS[COLUMNS];
constexpr SQLSMALLINT RowSet::C_TYPES[COLUMNS];

/// The session, or the reason the benchmark cannot run.
Session* Ready(benchmark::State& state)
{
    Session& session = Session::Instance();
    if (!session.Problem().empty())
    {
        state.SkipWithError(session.Problem().c_str());
        return nullptr;
    }
    return &session;
}

void ReportRows(benchmark::State& state, const Result& result)
{
    const size_t rows = static_cast<size_t>(state.range(0));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(rows));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(result.text.size()));
}

/// The figures of an inline result near the bound, held against its reply.
void ReportNearBound(benchmark::State& state, const Session& session, const Result& result, long long residentPeak)
{
    const double mib = 1024.0 * 1024.0;
    const double reply = static_cast<double>(result.replyBytes);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(result.rows));
    state.counters["bound_MiB"] = static_cast<double>(session.InlineBound()) / mib;
    state.counters["reply_MiB"] = reply / mib;
    state.counters["rows"] = static_cast<double>(result.rows);
    state.counters["rss_peak_MiB"] = static_cast<double>(residentPeak) / mib;
    state.counters["rss_per_reply"] = static_cast<double>(residentPeak) / reply;
    state.counters["row_bytes_beyond_reply"] =
        (static_cast<double>(residentPeak) - reply) / static_cast<double>(result.rows);
}

// The bare loop: find each line and field, convert each cell with the same
// readers into one row of values; no driver, no store, no arrays.
void BM_ScanAndConvertBaseline(benchmark::State& state)
{
    Session* session = Ready(state);
    if (session == nullptr)
    {
        return;
    }
    using namespace Kelvra::Support;
    const Result& result = session->ResultOf(static_cast<size_t>(state.range(0)));
    ZorbelODBC::CellConverter converters[COLUMNS] = {};
    size_t sizes[COLUMNS] = {};
    const TDWType types[COLUMNS] = {TDW_SQL_SINTEGER,  TDW_SQL_SBIGINT,        TDW_SQL_DOUBLE, TDW_SQL_VARCHAR,
                                    TDW_SQL_TYPE_DATE, TDW_SQL_TYPE_TIMESTAMP, TDW_SQL_DECIMAL};
    for (int k = 0; k < COLUMNS; ++k)
    {
        ZorbelODBC::ZCellReader::FindConverter(types[k], converters[k], sizes[k]);
    }
    alignas(16) unsigned char values[COLUMNS][80];
    new (values[6]) TDWExactNumericType();
    for (auto _ : state)
    {
        const char* data = result.text.data();
        const char* const end = data + result.text.size();
        size_t converted = 0;
        while (data < end)
        {
            const char* const lineEnd =
                static_cast<const char*>(std::memchr(data, '\n', static_cast<size_t>(end - data)));
            const char* field = data;
            for (int k = 0; k < COLUMNS; ++k)
            {
                const char* stop =
                    k < COLUMNS - 1
                        ? static_cast<const char*>(std::memchr(field, '\x01', static_cast<size_t>(lineEnd - field)))
                        : lineEnd;
                if (converters[k] != nullptr)
                {
                    converters[k](field, static_cast<size_t>(stop - field), values[k], 12, 2);
                }
                else
                {
                    benchmark::DoNotOptimize(field);
                }
                field = stop + 1;
            }
            ++converted;
            data = lineEnd + 1;
        }
        benchmark::DoNotOptimize(converted);
        benchmark::ClobberMemory();
    }
    ReportRows(state, result);
}

// The same file's chunk-sized ranges through the same S3 route, and nothing more.
void BM_S3RangedDownloadOnly(benchmark::State& state)
{
    Session* session = Ready(state);
    if (session == nullptr)
    {
        return;
    }
    const Result& result = session->ResultOf(static_cast<size_t>(state.range(0)));
    try
    {
        for (auto _ : state)
        {
            if (session->DownloadRanges(static_cast<size_t>(state.range(0))) != result.text.size())
            {
                throw std::runtime_error("bytes lost");
            }
        }
    }
    catch (const std::exception& error)
    {
        state.SkipWithError(error.what());
        return;
    }
    ReportRows(state, result);
}

/// How the application reads the rows, and where they come from.
enum FetchWay
{
    ROW_ARRAYS,
    ROW_ARRAYS_DECIMAL_AS_DOUBLE,
    GET_DATA_PER_CELL,
    INLINE_ROW_ARRAYS,
    /// The staged result through the streaming connection.
    STREAMED_ROW_ARRAYS,
    /// The running command's result, read after it or streamed.
    RUNNING_ROW_ARRAYS,
    RUNNING_STREAMED_ROW_ARRAYS
};

/// Runs the result's query and fetches every row, with SQLFetch over the
/// bound arrays or row by row with SQLGetData. The time is the application's
/// wait from SQLExecDirect to the last row: the execution (command submitted,
/// its status polled until done, the files listed and the first chunk read)
/// and the fetch of the rest; execute_ms and fetch_ms show the two parts,
/// first_row_ms the wait until the first fetch returned.
void FetchThroughDriverManager(benchmark::State& state, FetchWay way)
{
    Session* session = Ready(state);
    if (session == nullptr)
    {
        return;
    }
    const size_t rows = static_cast<size_t>(state.range(0));
    const bool inlineRows = way == INLINE_ROW_ARRAYS;
    const bool running = way == RUNNING_ROW_ARRAYS || way == RUNNING_STREAMED_ROW_ARRAYS;
    const bool streamed = way == STREAMED_ROW_ARRAYS || way == RUNNING_STREAMED_ROW_ARRAYS;
    const Result* result = nullptr;
    SQLHDBC connection = SQL_NULL_HDBC;
    try
    {
        result = inlineRows ? &session->InlineResultOf(rows)
                 : running  ? &session->RunningResultOf(rows)
                            : &session->ResultOf(rows);
        connection = inlineRows ? session->InlineConnection()
                     : streamed ? session->StreamingConnection()
                                : session->Connection();
    }
    catch (const std::exception& error)
    {
        state.SkipWithError(error.what());
        return;
    }
    const bool perCell = way == GET_DATA_PER_CELL;
    RowSet rowSet(way == ROW_ARRAYS_DECIMAL_AS_DOUBLE);
    MemoryWatch memory;
    double executeSeconds = 0;
    double fetchSeconds = 0;
    double firstRowSeconds = 0;
    double cpuSeconds = 0;
    double wallStarted = 0;
    double wallFirstRow = 0;
    try
    {
        for (auto _ : state)
        {
            memory.Start();
            std::unique_ptr<Statement> statement(new Statement(connection));
            if (!perCell)
            {
                rowSet.Bind(statement->Handle());
            }
            const double cpuStarted = CpuSeconds();
            wallStarted = WallSeconds();
            const auto started = std::chrono::steady_clock::now();
            statement->Execute(result->sql);
            const auto executed = std::chrono::steady_clock::now();

            size_t fetched = 0;
            SQLRETURN code;
            std::chrono::steady_clock::time_point firstRow;
            while ((code = SQLFetch(statement->Handle())) == SQL_SUCCESS)
            {
                if (fetched == 0)
                {
                    firstRow = std::chrono::steady_clock::now();
                    wallFirstRow = WallSeconds();
                }
                if (perCell)
                {
                    rowSet.GetRow(statement->Handle());
                    ++fetched;
                }
                else
                {
                    fetched += rowSet.Fetched();
                }
            }
            const auto finished = std::chrono::steady_clock::now();
            cpuSeconds += CpuSeconds() - cpuStarted;
            if (code != SQL_NO_DATA)
            {
                throw std::runtime_error("SQLFetch: " + Diagnostic(SQL_HANDLE_STMT, statement->Handle()));
            }
            memory.Stop();
            statement.reset();
            if (fetched != rows)
            {
                throw std::runtime_error("rows lost: " + std::to_string(fetched) + " of " + std::to_string(rows));
            }
            const double execute = std::chrono::duration<double>(executed - started).count();
            const double fetch = std::chrono::duration<double>(finished - executed).count();
            executeSeconds += execute;
            fetchSeconds += fetch;
            firstRowSeconds += std::chrono::duration<double>(firstRow - started).count();
            state.SetIterationTime(execute + fetch);
        }
    }
    catch (const std::exception& error)
    {
        state.SkipWithError(error.what());
        return;
    }
    if (way != ROW_ARRAYS_DECIMAL_AS_DOUBLE && way != GET_DATA_PER_CELL && !inlineRows)
    {
        // The last execution's requests as the emulator served them, beside
        // the first row: what of the wait is the emulator's, what the driver's.
        try
        {
            double served = 0;
            state.SetLabel(session->Timeline(wallStarted, wallFirstRow, served));
            state.counters["emulator_ms_to_first_row"] = served * 1000.0;
        }
        catch (const std::exception& error)
        {
            state.SetLabel(error.what());
        }
    }
    ReportRows(state, *result);
    memory.Report(state, *result, session->Chunk(), RowSet::Bytes());
    const double iterations = static_cast<double>(state.iterations());
    state.counters["execute_ms"] = executeSeconds * 1000.0 / iterations;
    state.counters["fetch_ms"] = fetchSeconds * 1000.0 / iterations;
    state.counters["first_row_ms"] = firstRowSeconds * 1000.0 / iterations;
    state.counters["cpu_ms_per_1M_rows"] = cpuSeconds * 1000.0 / iterations * 1e6 / static_cast<double>(rows);
    if (inlineRows)
    {
        const double mib = 1024.0 * 1024.0;
        state.counters["text_MiB"] = static_cast<double>(result->text.size()) / mib;
        state.counters["rss_per_text"] = state.counters["rss_peak_MiB"] * mib / static_cast<double>(result->text.size());
    }
}

void BM_DriverManagerBulkFetch(benchmark::State& state)
{
    FetchThroughDriverManager(state, ROW_ARRAYS);
}

// The staged result of BM_DriverManagerBulkFetch through a connection that
// streams results: the cost of the streaming threads, held against that one.
void BM_DriverManagerStreamedFetch(benchmark::State& state)
{
    FetchThroughDriverManager(state, STREAMED_ROW_ARRAYS);
}

// A command that runs for RUNNING_MS and writes its rows in RUNNING_FILES files
// as it goes: read after the command (range(1) 0) or streamed while it runs (1).
void BM_DriverManagerRunningCommand(benchmark::State& state)
{
    state.counters["command_ms"] = RUNNING_MS;
    FetchThroughDriverManager(state, state.range(1) != 0 ? RUNNING_STREAMED_ROW_ARRAYS : RUNNING_ROW_ARRAYS);
}

/// The running command's row counts (ZORBEL_BENCH_RUNNING_ROWS, a
/// comma-separated list; default 20,000), each read both ways.
void RunningRowCounts(benchmark::internal::Benchmark* benchmark)
{
    const char* listed = std::getenv("ZORBEL_BENCH_RUNNING_ROWS");
    std::stringstream rows(listed != nullptr && listed[0] != '\0' ? listed : "20000");
    std::string count;
    while (std::getline(rows, count, ','))
    {
        for (int streamed = 0; streamed < 2; ++streamed)
        {
            benchmark->Args({std::atoll(count.c_str()), streamed});
        }
    }
}

void BM_DriverManagerBulkFetchDecimalAsDouble(benchmark::State& state)
{
    FetchThroughDriverManager(state, ROW_ARRAYS_DECIMAL_AS_DOUBLE);
}

void BM_DriverManagerGetDataPerCell(benchmark::State& state)
{
    FetchThroughDriverManager(state, GET_DATA_PER_CELL);
}

// The driver manager's floor: the per-cell loop of BM_DriverManagerGetDataPerCell
// (one SQLFetch and seven SQLGetData a row, the same C types and buffers)
// through unixODBC to a driver that answers each call at once. What the
// per-cell loop takes beyond it is the driver's: its frame and the conversions.
void BM_DriverManagerFloorPerCell(benchmark::State& state)
{
    Session* session = Ready(state);
    if (session == nullptr)
    {
        return;
    }
    const size_t rows = static_cast<size_t>(state.range(0));
    RowSet rowSet;
    try
    {
        for (auto _ : state)
        {
            Statement statement(session->FloorConnection());
            statement.Execute("FLOOR " + std::to_string(rows));
            const auto started = std::chrono::steady_clock::now();
            size_t fetched = 0;
            SQLRETURN code;
            while ((code = SQLFetch(statement.Handle())) == SQL_SUCCESS)
            {
                rowSet.GetRow(statement.Handle());
                ++fetched;
            }
            const auto finished = std::chrono::steady_clock::now();
            if (code != SQL_NO_DATA || fetched != rows)
            {
                throw std::runtime_error("the floor driver's rows: " + std::to_string(fetched));
            }
            state.SetIterationTime(std::chrono::duration<double>(finished - started).count());
        }
    }
    catch (const std::exception& error)
    {
        state.SkipWithError(error.what());
        return;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(rows));
}

void BM_DriverManagerInlineFetch(benchmark::State& state)
{
    FetchThroughDriverManager(state, INLINE_ROW_ARRAYS);
}

/// The inline result's rows: ZORBEL_BENCH_INLINE_ROWS, or 400,000.
void InlineRowCount(benchmark::internal::Benchmark* benchmark)
{
    const char* listed = std::getenv("ZORBEL_BENCH_INLINE_ROWS");
    benchmark->Arg(listed != nullptr && listed[0] != '\0' ? std::atoll(listed) : 400000);
}

/// The session and the inline result of NEAR_BOUND_SHAPES[range(0)] (with
/// the connection that reads it, when asked), or null when the benchmark
/// cannot run.
const Result* NearBoundReady(benchmark::State& state, Session*& session, SQLHDBC* connection)
{
    session = Ready(state);
    if (session == nullptr)
    {
        return nullptr;
    }
    state.SetLabel(NEAR_BOUND_SHAPES[state.range(0)].name);
    try
    {
        const Result* result = &session->NearBoundResultOf(static_cast<int>(state.range(0)));
        if (connection != nullptr)
        {
            *connection = session->NearBoundConnection();
        }
        return result;
    }
    catch (const std::exception& error)
    {
        state.SkipWithError(error.what());
        return nullptr;
    }
}

// An inline result whose status reply is just under the bound (InlineBound),
// of NEAR_BOUND_SHAPES[range(0)], its status reply sent chunked: what the
// driver holds for it, the peak of the resident set from SQLExecDirect to the
// last row, beside the reply's own bytes (reply_MiB) and the same bytes held
// once in this process (BM_InlineReplyHeldOnce, the run's baseline). The
// first column is read in 1,000-row arrays as text. rss_per_reply is the peak
// over the reply; row_bytes_beyond_reply what each row costs beside it.
void BM_DriverManagerInlineNearBound(benchmark::State& state)
{
    Session* session = nullptr;
    SQLHDBC connection = SQL_NULL_HDBC;
    const Result* result = NearBoundReady(state, session, &connection);
    if (result == nullptr)
    {
        return;
    }
    std::vector<char> values(ROW_SET * 40);
    std::vector<SQLLEN> lengths(ROW_SET);
    SQLULEN fetched = 0;
    MemoryWatch memory;
    try
    {
        for (auto _ : state)
        {
            memory.Start();
            const auto started = std::chrono::steady_clock::now();
            std::unique_ptr<Statement> statement(new Statement(connection));
            const SQLHSTMT handle = statement->Handle();
            Check(SQLSetStmtAttr(handle, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(ROW_SET), 0),
                  SQL_HANDLE_STMT, handle, "SQL_ATTR_ROW_ARRAY_SIZE");
            Check(SQLSetStmtAttr(handle, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0), SQL_HANDLE_STMT, handle,
                  "SQL_ATTR_ROWS_FETCHED_PTR");
            Check(SQLBindCol(handle, 1, SQL_C_CHAR, values.data(), 40, lengths.data()), SQL_HANDLE_STMT, handle,
                  "SQLBindCol");
            statement->Execute(result->sql);
            size_t rows = 0;
            SQLRETURN code;
            while ((code = SQLFetch(handle)) == SQL_SUCCESS)
            {
                rows += fetched;
            }
            if (code != SQL_NO_DATA)
            {
                throw std::runtime_error("SQLFetch: " + Diagnostic(SQL_HANDLE_STMT, handle));
            }
            memory.Stop();
            statement.reset();
            if (rows != result->rows)
            {
                throw std::runtime_error("rows lost: " + std::to_string(rows) + " of " + std::to_string(result->rows));
            }
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        }
    }
    catch (const std::exception& error)
    {
        state.SkipWithError(error.what());
        return;
    }
    ReportNearBound(state, *session, *result, memory.ResidentPeak());
}

// The run's baseline of BM_DriverManagerInlineNearBound: the growth of the
// resident set for the same reply's bytes held once, in one text.
void BM_InlineReplyHeldOnce(benchmark::State& state)
{
    Session* session = nullptr;
    const Result* result = NearBoundReady(state, session, nullptr);
    if (result == nullptr)
    {
        return;
    }
    MemoryWatch memory;
    for (auto _ : state)
    {
        memory.Start();
        std::string reply(result->replyBytes, ' ');
        benchmark::DoNotOptimize(reply.data());
        memory.Stop();
    }
    ReportNearBound(state, *session, *result, memory.ResidentPeak());
}

// A result of another shape (SHAPES[range(0)]), every cell read with
// SQLGetData as text in pieces of 64 KiB: rows/s, first row and memory.
void BM_DriverManagerShapedFetch(benchmark::State& state)
{
    Session* session = Ready(state);
    if (session == nullptr)
    {
        return;
    }
    const Shape& shape = SHAPES[state.range(0)];
    state.SetLabel(shape.name);
    const Result& result = session->ShapedResultOf(static_cast<size_t>(state.range(0)));
    std::vector<char> piece(64 * 1024);
    MemoryWatch memory;
    double firstRowSeconds = 0;
    try
    {
        for (auto _ : state)
        {
            memory.Start();
            std::unique_ptr<Statement> statement(new Statement(session->Connection()));
            const auto started = std::chrono::steady_clock::now();
            statement->Execute(result.sql);
            size_t fetched = 0;
            size_t bytes = 0;
            SQLRETURN code;
            while ((code = SQLFetch(statement->Handle())) == SQL_SUCCESS)
            {
                if (fetched++ == 0)
                {
                    firstRowSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                }
                for (int k = 1; k <= shape.columns; ++k)
                {
                    SQLLEN length = 0;
                    SQLRETURN got;
                    while ((got = SQLGetData(statement->Handle(), static_cast<SQLUSMALLINT>(k), SQL_C_CHAR,
                                             piece.data(), static_cast<SQLLEN>(piece.size()), &length)) ==
                           SQL_SUCCESS_WITH_INFO)
                    {
                        bytes += piece.size() - 1;
                    }
                    Check(got, SQL_HANDLE_STMT, statement->Handle(), "SQLGetData");
                    bytes += static_cast<size_t>(length);
                }
            }
            const auto finished = std::chrono::steady_clock::now();
            if (code != SQL_NO_DATA)
            {
                throw std::runtime_error("SQLFetch: " + Diagnostic(SQL_HANDLE_STMT, statement->Handle()));
            }
            memory.Stop();
            statement.reset();
            // Every cell's bytes: the text less its delimiters and line feeds.
            if (fetched != shape.rows || bytes != result.text.size() - shape.rows * shape.columns)
            {
                throw std::runtime_error("rows or bytes lost: " + std::to_string(fetched) + " rows, " +
                                         std::to_string(bytes) + " bytes");
            }
            state.SetIterationTime(std::chrono::duration<double>(finished - started).count());
        }
    }
    catch (const std::exception& error)
    {
        state.SkipWithError(error.what());
        return;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(shape.rows));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(result.text.size()));
    memory.Report(state, result, session->Chunk(), piece.size(), shape.columns);
    state.counters["first_row_ms"] = firstRowSeconds * 1000.0 / static_cast<double>(state.iterations());
}

// Every cell of a result of long values (LongValueText, cells of range(0)
// MiB) read with SQLGetData in pieces of 4,096 bytes, LONG_VALUE_KINDS[range(1)]:
// the time of the SQLGetData calls alone (the fetch that brings each row in
// is left out), per byte of the values (ns_per_byte; a digit's piece counts
// the bytes its digits write) and per call.
void BM_DriverManagerLongValue(benchmark::State& state)
{
    Session* session = Ready(state);
    if (session == nullptr)
    {
        return;
    }
    const size_t cellBytes = static_cast<size_t>(state.range(0)) << 20;
    const LongValueKind& kind = LONG_VALUE_KINDS[state.range(1)];
    const bool digits = kind.column == 1 && kind.cType == SQL_C_CHAR;
    state.SetLabel(kind.name);
    const Result& result = session->LongValueResultOf(cellBytes);
    const size_t rows = LongValueRows(cellBytes);
    std::vector<char> piece(LONG_VALUE_PIECE);
    double readSeconds = 0;
    size_t calls = 0;
    try
    {
        for (auto _ : state)
        {
            Statement statement(session->InlineConnection());
            statement.Execute(result.sql);
            double seconds = 0;
            size_t fetched = 0;
            size_t units = 0;
            SQLRETURN code;
            while ((code = SQLFetch(statement.Handle())) == SQL_SUCCESS)
            {
                ++fetched;
                const auto started = std::chrono::steady_clock::now();
                SQLLEN length = 0;
                SQLRETURN got;
                while ((got = SQLGetData(statement.Handle(), kind.column, kind.cType, piece.data(),
                                         static_cast<SQLLEN>(piece.size()), &length)) == SQL_SUCCESS_WITH_INFO)
                {
                    units += kind.cType == SQL_C_BINARY ? piece.size() : std::strlen(piece.data());
                    ++calls;
                }
                seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                Check(got, SQL_HANDLE_STMT, statement.Handle(), "SQLGetData");
                units += static_cast<size_t>(length);
                ++calls;
            }
            if (code != SQL_NO_DATA)
            {
                throw std::runtime_error("SQLFetch: " + Diagnostic(SQL_HANDLE_STMT, statement.Handle()));
            }
            if (fetched != rows || units != rows * cellBytes * (digits ? 2 : 1))
            {
                throw std::runtime_error("rows or bytes lost: " + std::to_string(fetched) + " rows, " +
                                         std::to_string(units) + " units");
            }
            readSeconds += seconds;
            state.SetIterationTime(seconds);
        }
    }
    catch (const std::exception& error)
    {
        state.SkipWithError(error.what());
        return;
    }
    const double bytes = static_cast<double>(state.iterations()) * static_cast<double>(rows * cellBytes);
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["ns_per_byte"] = readSeconds * 1e9 / bytes;
    state.counters["us_per_call"] = readSeconds * 1e6 / static_cast<double>(calls);
    state.counters["cells"] = static_cast<double>(rows);
}

BENCHMARK(BM_ScanAndConvertBaseline)->Apply(RowCounts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_S3RangedDownloadOnly)->Apply(RowCounts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DriverManagerBulkFetch)->Apply(RowCounts)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_DriverManagerStreamedFetch)->Apply(RowCounts)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_DriverManagerRunningCommand)->Apply(RunningRowCounts)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_DriverManagerBulkFetchDecimalAsDouble)->Apply(RowCounts)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_DriverManagerGetDataPerCell)->Apply(RowCounts)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_DriverManagerFloorPerCell)->Apply(RowCounts)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_DriverManagerShapedFetch)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_DriverManagerInlineFetch)->Apply(InlineRowCount)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_InlineReplyHeldOnce)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DriverManagerInlineNearBound)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_DriverManagerLongValue)->Apply(LongValueSizes)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
