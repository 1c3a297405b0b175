/* What the cases of the end-to-end client share: the manager's wide width,
 * the one environment and connection of a run, and the checks that count
 * failures. odbc_client.c holds the first cases and main(); each area of the
 * driver keeps its further cases in a file of its own beside it, reached
 * through run_area_case(). */
#ifndef E2E_CLIENT_H
#define E2E_CLIENT_H

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <stddef.h>
#include <stdio.h>
#include <sys/types.h>

/* The manager's SQLWCHAR width in bytes: 2 (unixODBC) or 4 (iODBC). */
extern int s_width;
extern int s_failures;
extern SQLHENV s_env;
extern SQLHDBC s_dbc;
/* The ODBC version the application declares at connect. */
extern SQLULEN s_odbcVersion;

/* Counts a failure and prints it as "FAILED: ...". Safe from any thread. */
void fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
void pause_before_polling_again(void);
double now_ms(void);
/* Whether the thread (a task of this process) sleeps: state S in its stat. */
int thread_sleeps(pid_t thread);
/* Wide text of the manager's width from ASCII/Latin-1 bytes, terminated; free() it. */
unsigned char* widen(const char* text);
/* ASCII text back from wide text of the manager's width ('?' elsewhere). */
void narrow(const unsigned char* wide, char* out, size_t room);
/* Prints every diagnostic record; the first SQLSTATE into firstState (6 bytes) when given. */
void print_diagnostics(SQLSMALLINT type, SQLHANDLE handle, char* firstState);
/* 1 when the result succeeded; otherwise counts a failure and prints the diagnostics. */
int check(SQLRETURN result, SQLSMALLINT type, SQLHANDLE handle, const char* what);
/* Allocates s_env and s_dbc and connects them with the ANSI SQLDriverConnect. */
int connect_ansi(const char* connection);
/* connect_ansi() and one statement on the connection; SQL_NULL_HSTMT (and
 * disconnected) when either fails. */
SQLHSTMT connect_statement(const char* connection);
/* Disconnects and frees s_dbc and s_env. */
void disconnect(void);
void print_row(FILE* out, SQLHSTMT statement, SQLSMALLINT columns);
void print_results(SQLHSTMT statement);
void print_records(SQLHSTMT statement);
void report_as(const char* prefix, SQLRETURN result, SQLSMALLINT type, SQLHANDLE handle, double started);
void report(SQLRETURN result, SQLSMALLINT type, SQLHANDLE handle, double started);

/* An area's cases: runs the case `name` and returns 1, or returns 0 when the
 * area has no case of that name. argv is main()'s: WIDTH CASE CONNECTION ... */
typedef int (*area_cases)(const char* name, int argc, char** argv);

/* The areas' dispatchers. */
int statements_cases(const char* name, int argc, char** argv);
int connection_text_cases(const char* name, int argc, char** argv);
/* The cases of connections shared by threads and by the pool (threads_pool_cases.c). */
int threads_pool_cases(const char* name, int argc, char** argv);
/* The catalog functions' cases (catalog_cases.c). */
int catalog_cases(const char* name, int argc, char** argv);

/* Tries each area's cases in turn; 0 when none has `name`. */
int run_area_case(const char* name, int argc, char** argv);

/* Catalog calls in sequence on one connection (catalog_cache_cases.c). */
int catalog_cache_cases(const char* name, int argc, char** argv);
/* The areas' cases (one file each). */
int streaming_cases(const char* name, int argc, char** argv);
/* Shared row descriptors, statement attributes, SQLGetData's capabilities (descriptors_cases.c). */
int descriptors_cases(const char* name, int argc, char** argv);
/* Long values read in pieces (long_values_cases.c). */
int long_values_cases(const char* name, int argc, char** argv);
/* The call orders of real client libraries (call_orders_cases.c). */
int call_orders_cases(const char* name, int argc, char** argv);
/* Names, keywords and number words under the environment's locale (locale_cases.c). */
int locale_cases(const char* name, int argc, char** argv);
/* The host's signal dispositions and a log folder that processes share (process_share_cases.c). */
int process_share_cases(const char* name, int argc, char** argv);
/* exit() while a result is read, the host's exit handler freeing the handles (exit_cases.c). */
int exit_cases(const char* name, int argc, char** argv);
/* ANSI text in the code set of the application's locale (locale_text_cases.c). */
int locale_text_cases(const char* name, int argc, char** argv);
/* Handles whose lives end on many threads at once (handle_life_cases.c). */
int handle_life_cases(const char* name, int argc, char** argv);
/* A host that forks while the driver works (fork_cases.c). */
int fork_cases(const char* name, int argc, char** argv);

#endif
