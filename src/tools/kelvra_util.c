/* Small general routines of the tool library. */
#define _GNU_SOURCE
#include "tools/kelvra_util.h"

#include "tools/errname.h"

#include <errno.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int kelvra_asprintf(char **result, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    int n = vasprintf(result, format, args);
    va_end(args);
    return n < 0 ? -1 : n;
}

void die(const char *format, ...)
{
    int savedErrno = errno;
    char message[4096];
    size_t used = 0;
    const char *body = format;
    if (format[0] == ':')
    {
        used = (size_t)snprintf(message, sizeof message, "%s", program_invocation_short_name);
    }
    va_list args;
    va_start(args, format);
    int n = vsnprintf(message + used, sizeof message - used, body, args);
    va_end(args);
    if (n > 0)
    {
        used += (size_t)n;
    }
    if (used > sizeof message - 1)
    {
        used = sizeof message - 1;
    }
    size_t flen = strlen(format);
    if (flen > 0 && format[flen - 1] == ':')
    {
        int m = snprintf(message + used, sizeof message - used, " %s", errname(savedErrno));
        if (m > 0)
        {
            used += (size_t)m;
        }
        if (used > sizeof message - 1)
        {
            used = sizeof message - 1;
        }
    }
    if (used < sizeof message - 1)
    {
        message[used++] = '\n';
    }
    else
    {
        message[sizeof message - 2] = '\n';
    }
    ssize_t w = write(STDERR_FILENO, message, used);
    (void)w;
    _exit(1);
}

int envargs(char **argv)
{
    int out = 1;
    if (argv[0] == NULL)
    {
        return 0;
    }
    for (int in = 1; argv[in] != NULL; ++in)
    {
        char *eq = strchr(argv[in], '=');
        if (eq != NULL)
        {
            *eq = '\0';
            setenv(argv[in], eq + 1, 1);
            *eq = '=';
        }
        else
        {
            argv[out++] = argv[in];
        }
    }
    argv[out] = NULL;
    return out;
}

int systemf(const char *format, ...)
{
    char command[9999];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(command, sizeof command, format, args);
    va_end(args);
    if (n < 0 || (size_t)n >= sizeof command)
    {
        /* A cut command line could run something else than was asked. */
        return -1;
    }
    return system(command);
}

void hexdumpf(FILE *stream, const void *data, int count)
{
    const unsigned char *bytes = (const unsigned char *)data;
    if (stream == NULL)
    {
        stream = stderr;
    }
    for (int at = 0; at < count; at += 32)
    {
        int n = count - at < 32 ? count - at : 32;
        char line[2 + 33 + 1 + 32 * 4 + 2];
        int k = 0;
        line[k++] = ' ';
        line[k++] = ' ';
        for (int i = 0; i < 32; ++i)
        {
            if (i == 16)
            {
                line[k++] = ' ';
            }
            if (i >= n)
            {
                line[k++] = ' ';
            }
            else
            {
                unsigned char c = bytes[at + i];
                line[k++] = (c >= 0x20 && c < 0x7f) ? (char)c : '.';
            }
        }
        line[k++] = '|';
        line[k] = '\0';
        fputs(line, stream);
        for (int i = 0; i < n; ++i)
        {
            fprintf(stream, " %s%02X", i == 16 ? " " : "", bytes[at + i]);
        }
        fputc('\n', stream);
    }
}

unsigned charcount(const char *data, unsigned count, int byte)
{
    unsigned n = 0;
    unsigned char b = (unsigned char)byte;
    for (unsigned i = 0; i < count; ++i)
    {
        n += (unsigned char)data[i] == b;
    }
    return n;
}

unsigned long memsame(const void *a, const void *b, unsigned long count)
{
    const unsigned char *x = (const unsigned char *)a;
    const unsigned char *y = (const unsigned char *)b;
    unsigned long i = 0;
    while (i < count && x[i] == y[i])
    {
        ++i;
    }
    return i;
}

/* Day number of 1 January of `year` + 1 when given `year` (see tm2day). */
static int jan1_after(int year)
{
    return year * 365 + year / 4 - year / 100 + year / 400 - 693595;
}

int tm2day(const struct tm *date)
{
    int year = date->tm_year + 1900;
    int month = date->tm_mon + 1;
    if (month <= 2)
    {
        year -= 1;
        month += 9;
    }
    else
    {
        month -= 3;
    }
    return year * 365 + year / 4 - year / 100 + year / 400 + (306 * month + 5) / 10 + date->tm_mday - 693902;
}

int day2tm(struct tm *date, int day)
{
    static const int mdays[12] = {0, 0, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int b = (int)((day + 693901) / 365.2425);
    int j = jan1_after(b);
    int year;
    int yday;
    if (day >= j)
    {
        year = b + 1;
        yday = day - j;
    }
    else
    {
        year = b;
        yday = day - jan1_after(b - 1);
    }
    date->tm_year = year - 1900;
    date->tm_yday = yday;
    int wday = (day + 1) % 7;
    date->tm_wday = wday < 0 ? wday + 7 : wday;
    int leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int janfeb = leap ? 60 : 59;
    if (yday <= 30)
    {
        date->tm_mon = 0;
        date->tm_mday = yday + 1;
    }
    else if (yday < janfeb)
    {
        date->tm_mon = 1;
        date->tm_mday = yday - 30;
    }
    else
    {
        int rest = yday - janfeb;
        int m = 2;
        while (m < 11 && rest >= mdays[m])
        {
            rest -= mdays[m];
            ++m;
        }
        date->tm_mon = m;
        date->tm_mday = rest + 1;
    }
    return 0;
}

int prettybig(char *buffer, unsigned long long value)
{
    int digits = 1;
    for (unsigned long long v = value; v >= 10; v /= 10)
    {
        ++digits;
    }
    int length = digits + (digits - 1) / 3;
    buffer[length] = '\0';
    int at = length;
    int inGroup = 0;
    do
    {
        if (inGroup == 3)
        {
            buffer[--at] = ',';
            inGroup = 0;
        }
        buffer[--at] = (char)('0' + value % 10);
        value /= 10;
        ++inGroup;
    } while (value != 0);
    return length;
}

int prettyint(char *buffer, unsigned value)
{
    return prettybig(buffer, value);
}

uint32_t valvec_len(const valvec_item *vector, unsigned count)
{
    uint32_t total = 0;
    for (unsigned i = 0; i < count; ++i)
    {
        if (vector[i].length > 0)
        {
            total += (uint32_t)vector[i].length;
        }
    }
    return total;
}

void valvec_use(valvec_item *vector, unsigned count, char *storage)
{
    for (unsigned i = 0; i < count; ++i)
    {
        if (vector[i].length >= 0)
        {
            if (vector[i].length > 0)
            {
                memcpy(storage, vector[i].data, (size_t)vector[i].length);
            }
            vector[i].data = storage;
            storage += vector[i].length;
        }
    }
}

int valvec_cmp(unsigned count, const int *order, const valvec_item *a, const valvec_item *b)
{
    for (unsigned i = 0; i < count; ++i)
    {
        int64_t la = a[i].length;
        int64_t lb = b[i].length;
        int result;
        if (la < 0 || lb < 0)
        {
            if (la < 0 && lb < 0)
            {
                int o = order != NULL ? order[i] : 0;
                result = la == lb ? 0 : (int)(la ^ o ^ 1);
            }
            else
            {
                /* A null item orders before any value; its bytes are never read. */
                result = la < 0 ? -1 : 1;
            }
        }
        else
        {
            int64_t shorter = la < lb ? la : lb;
            result = shorter > 0 ? memcmp(a[i].data, b[i].data, (size_t)shorter) : 0;
            if (result == 0 && la != lb)
            {
                int64_t d = la - lb;
                result = d > INT32_MAX ? INT32_MAX : (d < -INT32_MAX ? -INT32_MAX : (int)d);
            }
        }
        if (result != 0)
        {
            return result;
        }
    }
    return 0;
}
