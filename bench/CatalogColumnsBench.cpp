// What SQLColumns over every table costs the driver as the catalog grows:
// SQLColumns(NULL, NULL, NULL, NULL) on Presto over catalogs of 1,000, 4,000
// and 16,000 tables of ten columns, through unixODBC's driver manager into
// libzorbelodbc.so against the service emulator, beside the same rows
// fetched as the result of the same system.jdbc.columns statement run by
// SQLExecDirect (the same command, the same reply, no catalog cache), in the
// same run. The emulator answers the statement with the account's prepared
// rows, so that its own cost does not grow with the catalog.
//
// Each iteration connects anew (the caches start empty); its time is the
// process's CPU time (user and system: the emulator runs apart) from the
// call to the disconnect, every row read with SQLGetData (TABLE_SCHEM,
// TABLE_NAME, COLUMN_NAME). The counter us_per_table is that time divided by
// the tables: the figure to hold from the smallest catalog to the largest.
//
// ZORBEL_BENCH_DRIVER names another build of the driver to load in place of
// this tree's (a baseline, in a run of its own).
//
// Needs a running emulator: scripts/bench-catalog.sh starts one, runs this
// program with ZORBEL_EMULATOR_DIR naming its folder, and stops it.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <sql.h>
#include <sqlext.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

const int COLUMNS_PER_TABLE = 10;
const char* const STATEMENT = "SELECT TABLE_CAT, TABLE_SCHEM, TABLE_NAME, COLUMN_NAME,TYPE_NAME FROM "
                              "system.jdbc.columns order by TABLE_CAT, TABLE_SCHEM, TABLE_NAME, ORDINAL_POSITION";

double CpuSeconds()
{
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path);
    out << text;
    if (!out)
    {
        throw std::runtime_error("cannot write " + path);
    }
}

size_t Collect(char* data, size_t size, size_t count, void* reply)
{
    static_cast<std::string*>(reply)->append(data, size * count);
    return size * count;
}

void Check(SQLRETURN result, SQLSMALLINT type, SQLHANDLE handle, const char* what)
{
    if (SQL_SUCCEEDED(result))
    {
        return;
    }
    SQLCHAR state[6] = {0};
    SQLCHAR message[1024] = {0};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length);
    throw std::runtime_error(std::string(what) + ": " + reinterpret_cast<char*>(state) + " " +
                             reinterpret_cast<char*>(message));
}

/// The emulator, the driver manager's private folder, and an account per
/// catalog size whose system.jdbc.columns statement answers with its rows.
class Emulator
{
public:
    static Emulator& Instance()
    {
        static Emulator emulator;
        return emulator;
    }

    const std::string& Problem() const { return m_problem; }

    /// The connection string of the account of `tables` tables (made on first use).
    std::string ConnectionFor(int tables)
    {
        std::string& token = m_tokens[tables];
        if (token.empty())
        {
            token = "bench-catalog-" + std::to_string(getpid()) + "-" + std::to_string(tables);
            Control("accounts", "{\"token\": \"" + token + "\"}");
            Control("accounts/" + token + "/scenarios", Scenario(tables));
        }
        return "DRIVER={ZorbelODBC};DSI=Presto;APITOKEN=" + token + ";ENDPOINT=" + m_service +
               ";CLUSTER_LABEL=default;USE_S3=false";
    }

private:
    Emulator()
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

    void Open()
    {
        const char* folder = std::getenv("ZORBEL_EMULATOR_DIR");
        if (folder == nullptr || folder[0] == '\0')
        {
            throw std::runtime_error("ZORBEL_EMULATOR_DIR names no emulator (scripts/bench-catalog.sh runs this)");
        }
        const std::string dir(folder);
        rapidjson::Document state;
        state.Parse(ReadFile(dir + "/state.json").c_str());
        if (state.HasParseError() || !state.IsObject() || !state.HasMember("http_port"))
        {
            throw std::runtime_error(dir + "/state.json: no running emulator");
        }
        const std::string base = "http://127.0.0.1:" + std::to_string(state["http_port"].GetInt()) + "/";
        m_control = base + "__control/";
        m_service = base;
        const char* other = std::getenv("ZORBEL_BENCH_DRIVER");
        const bool otherDriver = other != nullptr && other[0] != '\0';
        const std::string etc = dir + "/bench-catalog-odbc" + (otherDriver ? "-other" : "");
        if (system(("mkdir -p '" + etc + "'").c_str()) != 0)
        {
            throw std::runtime_error("cannot make " + etc);
        }
        WriteFile(etc + "/odbcinst.ini", "[ZorbelODBC]\nDescription = The Zorbel ODBC driver\nDriver = " +
                                             std::string(otherDriver ? other : ZORBEL_DRIVER_LIBRARY) +
                                             "\nThreading = 0\nDontDLClose = 1\n");
        WriteFile(etc + "/odbc.ini", "");
        WriteFile(etc + "/zorbel.ini", std::string("[Driver]\nErrorMessagesPath=") + KELVRA_MESSAGES_DIR +
                                           "\nLogLevel=0\nMaxInlineResultSize=1073741824\n"
                                           "MaxReplySize=1073741824\n");
        setenv("ODBCSYSINI", etc.c_str(), 1);
        setenv("ODBCINI", (etc + "/odbc.ini").c_str(), 1);
        setenv("KELVRAINI", (etc + "/zorbel.ini").c_str(), 1);
    }

    /// The scenario that answers the columns statement with the rows of
    /// `tables` tables in one schema, as Presto orders them.
    static std::string Scenario(int tables)
    {
        std::string rows;
        char line[128];
        for (int t = 0; t < tables; ++t)
        {
            for (int c = 0; c < COLUMNS_PER_TABLE; ++c)
            {
                std::snprintf(line, sizeof line, "hive\tbench\tt%05d\tc%02d\t%s\n", t, c,
                              c % 2 == 0 ? "integer" : "varchar(40)");
                rows += line;
            }
        }
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
        out.StartObject();
        out.Key("match");
        // The statement as the catalog call sends it, or as the query's
        // translation quotes its names.
        out.String("jdbc[\"`]?\\.[\"`]?columns");
        out.Key("script");
        out.StartObject();
        out.Key("columns");
        out.StartArray();
        for (const char* name : {"TABLE_CAT", "TABLE_SCHEM", "TABLE_NAME", "COLUMN_NAME", "TYPE_NAME"})
        {
            out.StartArray();
            out.String(name);
            out.String("varchar");
            out.EndArray();
        }
        out.EndArray();
        out.Key("results");
        out.String(rows.data(), static_cast<rapidjson::SizeType>(rows.size()));
        out.EndObject();
        out.EndObject();
        return std::string(buffer.GetString(), buffer.GetSize());
    }

    void Control(const std::string& path, const std::string& body)
    {
        CURL* handle = curl_easy_init();
        std::string reply;
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
        curl_easy_setopt(handle, CURLOPT_URL, (m_control + path).c_str());
        curl_easy_setopt(handle, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reply);
        const CURLcode code = curl_easy_perform(handle);
        long status = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        curl_slist_free_all(headers);
        curl_easy_cleanup(handle);
        if (code != CURLE_OK || status != 200)
        {
            throw std::runtime_error("emulator " + path + ": " + curl_easy_strerror(code) + " HTTP " +
                                     std::to_string(status) + " " + reply);
        }
    }

    std::string m_problem;
    std::string m_control;
    std::string m_service;
    std::map<int, std::string> m_tokens;
};

/// One iteration: connects (not counted), then the call, the fetch of every
/// row and the disconnect; the process's CPU seconds of those, and the rows.
double FetchAll(const std::string& connection, bool catalogCall, long& rows)
{
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    SQLCHAR out[1024];
    SQLSMALLINT length = 0;
    Check(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(connection.c_str())), SQL_NTS,
                           out, sizeof out, &length, SQL_DRIVER_NOPROMPT),
          SQL_HANDLE_DBC, dbc, "SQLDriverConnect");
    const double began = CpuSeconds();
    SQLHSTMT statement = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &statement);
    if (catalogCall)
    {
        Check(SQLColumns(statement, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0), SQL_HANDLE_STMT, statement,
              "SQLColumns");
    }
    else
    {
        Check(SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(STATEMENT)), SQL_NTS),
              SQL_HANDLE_STMT, statement, "SQLExecDirect");
    }
    // TABLE_SCHEM, TABLE_NAME and COLUMN_NAME: columns 2 to 4 of either result.
    rows = 0;
    SQLRETURN fetched;
    while ((fetched = SQLFetch(statement)) != SQL_NO_DATA)
    {
        Check(fetched, SQL_HANDLE_STMT, statement, "SQLFetch");
        for (SQLUSMALLINT column = 2; column <= 4; ++column)
        {
            char cell[256];
            SQLLEN indicator = 0;
            Check(SQLGetData(statement, column, SQL_C_CHAR, cell, sizeof cell, &indicator), SQL_HANDLE_STMT,
                  statement, "SQLGetData");
        }
        ++rows;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return CpuSeconds() - began;
}

void Run(benchmark::State& state, bool catalogCall)
{
    Emulator& emulator = Emulator::Instance();
    if (!emulator.Problem().empty())
    {
        state.SkipWithError(emulator.Problem().c_str());
        return;
    }
    const int tables = static_cast<int>(state.range(0));
    const std::string connection = emulator.ConnectionFor(tables);
    double total = 0;
    long rows = 0;
    for (auto _ : state)
    {
        try
        {
            const double seconds = FetchAll(connection, catalogCall, rows);
            total += seconds;
            state.SetIterationTime(seconds);
        }
        catch (const std::exception& error)
        {
            state.SkipWithError(error.what());
            return;
        }
    }
    if (rows != static_cast<long>(tables) * COLUMNS_PER_TABLE)
    {
        state.SkipWithError(("rows: " + std::to_string(rows)).c_str());
        return;
    }
    state.counters["us_per_table"] = 1e6 * total / static_cast<double>(state.iterations()) / tables;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * tables);
}

void BM_SQLColumnsEveryTable(benchmark::State& state)
{
    Run(state, true);
}

void BM_SameRowsAsAQuery(benchmark::State& state)
{
    Run(state, false);
}

// The baseline first at each size, then the catalog call: the emulator's
// account of that size is made by whichever runs first.
BENCHMARK(BM_SameRowsAsAQuery)->Arg(1000)->Arg(4000)->Arg(16000)->UseManualTime()->MinTime(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLColumnsEveryTable)->Arg(1000)->Arg(4000)->Arg(16000)->UseManualTime()->MinTime(3)->Unit(benchmark::kMillisecond);

} // namespace
