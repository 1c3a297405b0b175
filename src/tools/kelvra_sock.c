/* Sockets, local pipes and datagrams over the BSD socket interface. */
#define _GNU_SOURCE
#include "tools/kelvra_sock.h"

#include "tools/kelvra_ascii.h"
#include "tools/kelvra_trace.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

/* Arguments after `level` are evaluated only while tracing is on, so they must carry no side
   effect that the code depends on. The do/while wrapper makes the macro one statement, which lets
   it stand without braces after the else in host_ips. */
#define TRACE(level, ...)                                                          \
    do {                                                                           \
        if (kelvra_trace_mode)                                                     \
            kelvra_trace(level, __func__, __FILE__, __LINE__, __VA_ARGS__);        \
    } while (0)
/* A zero or negative length dumps nothing, so an end of stream needs no test of its own at the
   call. `length` is expanded twice and must be free of side effects. */
#define TDUMP(level, data, length)                                                 \
    do {                                                                           \
        if (kelvra_trace_mode && (length) > 0)                                     \
            kelvra_tdump(level, __func__, __FILE__, __LINE__, data, length);       \
    } while (0)

/* Keep-alive probes assumed when the platform reports none. */
#define KEEPALIVE_DEFAULT_INTERVAL 75
/* With the default interval the probes span 9 * 75 = 675 seconds, so set_keepalive has to shrink
   them for any shorter total. */
#define KEEPALIVE_DEFAULT_COUNT 9
/* Longest host name accepted, and the address list of sock_connects. */
#define HOST_NAME_LIMIT 999
/* An address of 45 characters and its separating blank take 46 bytes, so the 32 addresses that can
   be tried need at most 1472 bytes of this list. */
#define CONNECTS_LIST_SIZE 9999
/* Most addresses sock_connects tries at once. */
#define CONNECTS_MAX 32
/* Most buffers of one gathering send. */
#define SENDV_MAX 1024

/* Indexed by option number in the traces of sock_setopt and sock_getopt, so the order here must
   follow the numbering of the SOCK_* options. */
const char *const sock_optname[SOCK_OPTION_COUNT] = {
    "KEEPALIVE", "NODELAY", "CORK", "NOWAIT", "EXCLOSE", "RCVSIZE", "SNDSIZE",
    "ERRNO", "LINGER", "QUACK", "REUSEADDR", "IPV6ONLY", "MUCAST_LOOP", "MUCAST_TTL"};

/* Turns errno into the result convention of this interface: -2 when the call would have blocked,
   -1 for another error, 0 when errno is clear. It has to run right after the failing call, before
   something else changes errno. */
int getSockErr(void)
{
    /* Copied first, so the classification below rests on the caller's error even if tracing makes
       system calls of its own. */
    const int error = errno;
    TRACE(4, "err = %d ", error);
    if (error == EAGAIN || error == EWOULDBLOCK)
        return -2;
    return error != 0 ? -1 : 0;
}

/* Closes a descriptor on a failure path, leaving errno as the failure set it. */
static void close_keep_errno(int fd)
{
    /* close may set errno itself, which would hide the reason the caller is about to report. */
    const int saved = errno;
    if (fd != -1) {
        TRACE(2, "skt=%d", fd);
        close(fd);
    }
    errno = saved;
}

/* Reports an error found by the code itself as if a system call had failed: errno is set, and the
   result is -2 for EAGAIN and -1 for the other errors. */
static int fail_with(int error)
{
    errno = error;
    return getSockErr();
}

/* A resolver failure as a socket failure: -1 with errno set (the system's own
 * error for EAI_SYSTEM, else EHOSTUNREACH). */
static int resolver_failed(int code)
{
    /* Resolver codes are a number range of their own and leave errno unset except for EAI_SYSTEM.
       A temporary resolver failure becomes EAGAIN, so the result is -2 and the caller may retry,
       while a name that does not exist gives -1 with EHOSTUNREACH. */
    if (code != EAI_SYSTEM)
        errno = code == EAI_AGAIN ? EAGAIN : EHOSTUNREACH;
    return getSockErr();
}

/* Null, the empty string and "localhost" in any letter case count as this machine. What that means
   differs by caller: host_ip answers with the loopback address, ininit with the wildcard address. */
static int is_local_name(const char *host)
{
    return host == NULL || host[0] == '\0' || kelvra_ascii_casecmp(host, "localhost") == 0;
}

static int is_numeric(const char *text, int *family)
{
    /* inet_pton needs somewhere to write. The IPv6 size is the larger of the two forms, so one
       buffer serves both attempts, and the bytes are thrown away. */
    unsigned char scratch[sizeof(struct in6_addr)];
    if (text == NULL)
        return 0;
    if (inet_pton(AF_INET, text, scratch) == 1) {
        if (family != NULL)
            *family = AF_INET;
        return 1;
    }
    if (inet_pton(AF_INET6, text, scratch) == 1) {
        if (family != NULL)
            *family = AF_INET6;
        return 1;
    }
    return 0;
}

/* The address part of a socket address as text; 0 or -1 (errno set). */
static int address_text(const struct sockaddr *address, char *ip)
{
    const void *raw;
    if (address->sa_family == AF_INET)
        raw = &((const struct sockaddr_in *)address)->sin_addr;
    else if (address->sa_family == AF_INET6)
        raw = &((const struct sockaddr_in6 *)address)->sin6_addr;
    else
        return fail_with(EAFNOSUPPORT);
    /* `ip` must have room for SOCK_IP_SIZE bytes, since inet_ntop is told that size whatever the
       caller really passed. */
    return inet_ntop(address->sa_family, raw, ip, SOCK_IP_SIZE) != NULL ? 0 : getSockErr();
}

static int address_port(const struct sockaddr *address)
{
    if (address->sa_family == AF_INET)
        return ntohs(((const struct sockaddr_in *)address)->sin_port);
    if (address->sa_family == AF_INET6)
        return ntohs(((const struct sockaddr_in6 *)address)->sin6_port);
    /* Families without a port, such as local sockets, report 0. */
    return 0;
}

/* Fills the address from numeric text and returns the length that bind or sendto needs, or a
   negative result for text that is not numeric. No name is looked up here, so callers run host
   names through host_ip first. */
int ininit(INxADDR *address, const char *text, int port)
{
    memset(address, 0, sizeof *address);
    address->in4.sin_port = htons((uint16_t)port);
    if (is_local_name(text)) {
        address->in4.sin_family = AF_INET;
        address->in4.sin_addr.s_addr = htonl(INADDR_ANY);
        return (int)sizeof(struct sockaddr_in);
    }
    if (inet_pton(AF_INET, text, &address->in4.sin_addr) == 1) {
        address->in4.sin_family = AF_INET;
        return (int)sizeof(struct sockaddr_in);
    }
    /* The IPv4 and IPv6 forms overlay the same storage, so the port written for the IPv4 attempt
       is wiped before the IPv6 fields are filled. */
    memset(address, 0, sizeof *address);
    if (inet_pton(AF_INET6, text, &address->in6.sin6_addr) == 1) {
        address->in6.sin6_family = AF_INET6;
        address->in6.sin6_port = htons((uint16_t)port);
        return (int)sizeof(struct sockaddr_in6);
    }
    return fail_with(EINVAL);
}

/* Resolves the host for stream sockets; the resolver's result code. */
static int resolve(const char *host, int port, int flags, struct addrinfo **result)
{
    struct addrinfo hints;
    char service[16];
    memset(&hints, 0, sizeof hints);
    /* Either address family is accepted. Fixing the socket type and protocol keeps the resolver
       from listing the same address once for each socket type. */
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    hints.ai_flags = flags;
    /* Port 0 or less passes no service, and the resulting addresses carry port 0. AI_NUMERICSERV
       stops the resolver from looking the digits up as a service name. */
    if (port > 0) {
        snprintf(service, sizeof service, "%d", port);
        hints.ai_flags |= AI_NUMERICSERV;
    }
    /* On success the list belongs to the caller, who must release it with freeaddrinfo. */
    return getaddrinfo(host, port > 0 ? service : NULL, &hints, result);
}

/* Gives one numeric address for a host: loopback for this machine, the text itself if already
   numeric, otherwise the resolver's first entry. A nonzero result can be a resolver code rather
   than -1 or -2, which is why callers hand it to resolver_failed instead of returning it directly. */
int host_ip(const char *host, int port, char *ip)
{
    struct addrinfo *list = NULL;
    struct addrinfo *item;
    int rc;

    TRACE(3, "host=%s port=%d", host ? host : "(null)", port);
    if (is_local_name(host)) {
        /* This machine, reached without depending on how its name resolves. */
        strcpy(ip, "127.0.0.1");
        return 0;
    }
    if (strlen(host) > HOST_NAME_LIMIT)
        return fail_with(EINVAL);
    /* Numeric text skips the resolver, so a second pass over a result of this method costs no
       lookup. sock_connects relies on that when it feeds addresses back through sock_connect. */
    if (is_numeric(host, NULL)) {
        snprintf(ip, SOCK_IP_SIZE, "%s", host);
        return 0;
    }
    rc = resolve(host, port, 0, &list);
    TRACE(3, "getaddrinfo host=%s port=%d > %d fam=%d", host, port, rc,
          rc == 0 && list ? list->ai_family : 0);
    if (rc != 0)
        return rc;
    rc = address_text(list->ai_addr, ip);
    /* The further addresses are converted for the trace alone; the answer in `ip` stays the first
       one. */
    if (kelvra_trace_mode) {
        for (item = list->ai_next; item != NULL; item = item->ai_next) {
            char other[SOCK_IP_SIZE];
            if (address_text(item->ai_addr, other) == 0)
                TRACE(3, "ALSO: host=%s port=%d > %d ip=%s ", host, port, rc, other);
        }
    }
    freeaddrinfo(list);
    TRACE(3, "host=%s port=%d > %d ip=%s ", host, port, rc, rc == 0 ? ip : "");
    return rc;
}

/* Writes the addresses of a host into `ips`, separated by blanks, and returns how many the
   resolver listed. The count includes addresses that did not fit or could not be written as text,
   so it can exceed the number of entries in the string. */
int host_ips(const char *host, int port, char *ips, int size)
{
    struct addrinfo *list = NULL;
    struct addrinfo *item;
    int count = 0;
    size_t used = 0;
    int rc;

    /* The string is valid and empty from the start, so a caller can test ips[0] even when no
       address fits. */
    if (size > 0)
        ips[0] = '\0';
    /* is_local_name comes first because it also accepts null, which strlen must not see. */
    if (is_local_name(host) || (strlen(host) <= HOST_NAME_LIMIT && is_numeric(host, NULL))) {
        char ip[SOCK_IP_SIZE];
        rc = host_ip(host, port, ip);
        if (rc != 0)
            return rc;
        if (size > 0 && strlen(ip) < (size_t)size)
            strcpy(ips, ip);
        else
            TRACE(3, "ovfl: %s", ip);
        return 1;
    }
    if (strlen(host) > HOST_NAME_LIMIT)
        return fail_with(EINVAL);
    rc = resolve(host, port, 0, &list);
    if (rc != 0)
        return rc;
    for (item = list; item != NULL; item = item->ai_next) {
        char ip[SOCK_IP_SIZE];
        size_t length;
        ++count;
        if (address_text(item->ai_addr, ip) != 0)
            continue;
        length = strlen(ip) + (used > 0 ? 1 : 0);
        if (size <= 0 || used + length + 1 > (size_t)size) {
            TRACE(3, "ovfl: %s", ip);
            /* An address that is too long is skipped whole, never cut, and a shorter one later in
               the list may still fit. */
            continue;
        }
        if (used > 0)
            ips[used++] = ' ';
        strcpy(ips + used, ip);
        used += strlen(ip);
    }
    freeaddrinfo(list);
    TRACE(3, "host=%s port=%d > %d ips='%s' ", host, port, count, size > 0 ? ips : "");
    return count;
}

int is_mucast(const char *text)
{
    struct in_addr v4;
    struct in6_addr v6;
    if (text == NULL)
        return 0;
    if (inet_pton(AF_INET, text, &v4) == 1)
        return (ntohl(v4.s_addr) >> 28) == 0xE;
    if (inet_pton(AF_INET6, text, &v6) == 1)
        return IN6_IS_ADDR_MULTICAST(&v6);
    return 0;
}

/* Tells whether an IPv4 address lies in a network written as address/bits. Malformed text, a null
   argument, a prefix above 32 and IPv6 addresses all give 0, the same as an address outside the
   network. */
int in_cidr(const char *ip, const char *cidr)
{
    char network[SOCK_IP_SIZE];
    unsigned bits = 0;
    struct in_addr address;
    struct in_addr base;
    uint32_t mask;
    int result;

    /* The field width of 45 leaves one byte for the terminator, so `network` must hold at least
       46. The order matters too: the prefix is checked before the shift below uses it. */
    if (ip == NULL || cidr == NULL || sscanf(cidr, "%45[0-9.:]/%u", network, &bits) != 2 || bits > 32
        || inet_pton(AF_INET, ip, &address) != 1 || inet_pton(AF_INET, network, &base) != 1)
        return 0;
    mask = bits == 0 ? 0u : 0xFFFFFFFFu << (32 - bits);
    result = (ntohl(address.s_addr) & mask) == (ntohl(base.s_addr) & mask);
    TRACE(3, "%s %s: %u", ip, cidr, (unsigned)result);
    return result;
}

/* BSD sockets need no process-wide start, so this succeeds without doing anything. */
int sock_init(void)
{
    return 0;
}

void sock_exit(void)
{
}

static int set_int_option(int skt, int level, int name, int value)
{
    return setsockopt(skt, level, name, &value, sizeof value) == 0 ? 0 : getSockErr();
}

/* Returns the option's value, or -1 or -2 on failure. Both share one int, so this suits options
   whose valid values are not negative. */
static int get_int_option(int skt, int level, int name)
{
    int value = 0;
    socklen_t length = sizeof value;
    return getsockopt(skt, level, name, &value, &length) == 0 ? value : getSockErr();
}

/* Changes one descriptor flag by reading the flags and writing them back, because F_SETFL and
   F_SETFD replace the whole set. The two fcntl calls are not atomic together: a flag changed by
   another thread in between is lost. */
static int set_fd_flag(int fd, int get, int set, int flag, int on)
{
    int flags = fcntl(fd, get);
    if (flags < 0)
        return getSockErr();
    flags = on ? (flags | flag) : (flags & ~flag);
    return fcntl(fd, set, flags) == 0 ? 0 : getSockErr();
}

/* A new stream socket, close-on-exec and with address reuse. */
static int sockit(int family)
{
    const int skt = socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (skt < 0)
        return getSockErr();
    /* Address reuse has to be set before bind to have its effect: a restarted server can then take
       its port again while old connections linger in TIME_WAIT. */
    if (set_int_option(skt, SOL_SOCKET, SO_REUSEADDR, 1) != 0) {
        close_keep_errno(skt);
        return -1;
    }
    return skt;
}

/* Waits for a connect that a signal interrupted; 0 when it completed. */
static int finish_connect(int skt)
{
    struct pollfd wait;
    int error;
    wait.fd = skt;
    wait.events = POLLOUT;
    /* An interrupted connect carries on in the kernel, and calling connect again would report
       EALREADY. Waiting until the socket turns writable is the way to learn that the attempt has
       ended. */
    while (poll(&wait, 1, -1) < 0) {
        if (errno != EINTR)
            return -1;
    }
    /* Writable means finished, not connected: SO_ERROR tells which. Reading it also clears it, so
       the value is moved into errno for the caller. */
    error = get_int_option(skt, SOL_SOCKET, SO_ERROR);
    if (error < 0)
        return -1;
    if (error != 0) {
        errno = error;
        return -1;
    }
    return 0;
}

/* Connects to the first address host_ip finds and returns the socket, or -1 with errno set. With
   `nowait` the socket is returned non-blocking and may still be connecting, so the caller must
   wait until it is writable and then check SO_ERROR, as sock_connects does. */
int sock_connect(const char *host, int port, int nowait)
{
    char ip[SOCK_IP_SIZE];
    char service[16];
    struct addrinfo hints;
    struct addrinfo *list = NULL;
    int skt;
    int rc;

    TRACE(1, "host=%s port=%d nowait=%c", host ? host : "(null)", port, nowait ? 'y' : 'n');
    rc = host_ip(host, port, ip);
    if (rc != 0) {
        /* The result is dropped on purpose of the call's contract: this method reports failures as
           -1, and errno alone carries the cause. */
        resolver_failed(rc);
        return -1;
    }
    memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    /* The text is numeric by now, so this call merely builds the socket address for the right
       family and makes no second lookup. */
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    snprintf(service, sizeof service, "%d", port);
    rc = getaddrinfo(ip, service, &hints, &list);
    if (rc != 0) {
        TRACE(2, "getaddrinfo ip=%s port=%s > %d ", ip, service, rc);
        errno = EINVAL;
        return -1;
    }
    skt = sockit(list->ai_family);
    if (skt < 0) {
        freeaddrinfo(list);
        return -1;
    }
    /* Non-blocking mode must be on before connect, or the connect itself would wait. */
    if (sock_setopt(skt, SOCK_NODELAY, 1) != 0 || (nowait && sock_setopt(skt, SOCK_NOWAIT, 1) != 0)) {
        freeaddrinfo(list);
        close_keep_errno(skt);
        return -1;
    }
    /* The list is released right after its last use, and errno is examined only below it, so
       nothing between the two may disturb errno. */
    rc = connect(skt, list->ai_addr, list->ai_addrlen);
    freeaddrinfo(list);
    if (rc != 0) {
        /* A blocking connect waits out a signal, while a non-blocking one treats an attempt still
           under way as success and leaves its outcome to the caller. */
        if (errno == EINTR && !nowait)
            rc = finish_connect(skt);
        else if (nowait && (errno == EINPROGRESS || errno == EAGAIN || errno == EINTR))
            rc = 0;
    }
    if (rc != 0) {
        close_keep_errno(skt);
        return -1;
    }
    TRACE(1, "host=%s port=%d nowait=%c > %d ", host ? host : "(null)", port, nowait ? 'y' : 'n', skt);
    return skt;
}

static int connected_ok(int skt)
{
    /* Zero means the socket has no pending error. The read clears a pending error, so asking again
       about the same failure could answer differently. */
    return get_int_option(skt, SOL_SOCKET, SO_ERROR) == 0;
}

/* Starts non-blocking connects to as many as CONNECTS_MAX addresses at once, waits for them
   together, and returns one connected socket in blocking mode. The other sockets are closed before
   it returns. */
int sock_connects(const char *host, int port, int timeout)
{
    char ips[CONNECTS_LIST_SIZE];
    int sockets[CONNECTS_MAX];
    struct pollfd waits[CONNECTS_MAX];
    int started = 0;
    int kept = -1;
    char *next;
    char *ip;
    int i;

    TRACE(1, "host=%s port=%d timeout=%d", host ? host : "(null)", port, timeout);
    if (host_ips(host, port, ips, (int)sizeof ips) <= 0 || ips[0] == '\0') {
        if (errno == 0)
            errno = EHOSTUNREACH;
        return -1;
    }
    TRACE(2, "ips[%d]: %s", (int)strlen(ips), ips);
    /* strtok_r cuts the list up in place, so `ips` no longer holds the full list afterwards.
       Addresses whose connect fails at once take no slot and do not count against the limit. */
    for (ip = strtok_r(ips, " ", &next); ip != NULL && started < CONNECTS_MAX; ip = strtok_r(NULL, " ", &next)) {
        const int skt = sock_connect(ip, port, 1);
        if (skt >= 0) {
            sockets[started] = skt;
            waits[started].fd = skt;
            waits[started].events = POLLOUT;
            /* Cleared here because the loop after the wait reads it even if poll fails and writes
               nothing. */
            waits[started].revents = 0;
            ++started;
        }
    }
    if (started == 0)
        return -1;

    /* poll rather than select: the descriptors may lie beyond FD_SETSIZE. */
    {
        /* The timeout is in seconds and poll wants milliseconds. Zero or less counts as one
           second: 0 gives 1000, 5 gives 5000. */
        const int limit = (timeout <= 0 ? 1 : timeout) * 1000;
        int rc;
        while ((rc = poll(waits, (nfds_t)started, limit)) < 0 && errno == EINTR)
            ;
        (void)rc;
    }
    /* A socket that turned writable with a pending error did not connect. */
    for (i = started - 1; i >= 0; --i) {
        /* The loop runs from the last address to the first, so if several sockets connected, the
           one latest in the list is kept. */
        const int writable = (waits[i].revents & POLLOUT) != 0 && connected_ok(sockets[i]);
        TRACE(3, "wfds[%d]=%d", i, writable);
        if (writable && kept < 0)
            kept = sockets[i];
        else
            close_keep_errno(sockets[i]);
    }
    /* The socket was opened non-blocking for the shared wait; the caller gets an ordinary blocking
       one. */
    if (kept >= 0)
        sock_setopt(kept, SOCK_NOWAIT, 0);
    else
        errno = ETIMEDOUT;
    TRACE(1, "host=%s port=%d timeout=%d > %d ", host ? host : "(null)", port, timeout, kept);
    return kept;
}

int sock_bind(const char *host, int port)
{
    INxADDR address;
    char ip[SOCK_IP_SIZE];
    int length;
    int skt;

    if (host == NULL || host[0] == '\0' || strcmp(host, "0.0.0.0") == 0) {
        length = ininit(&address, NULL, port);
        strcpy(ip, "0.0.0.0");
    } else if (strcmp(host, "::") == 0) {
        /* ininit is called directly for the fixed addresses, so these cases do not depend on the
           resolver. */
        length = ininit(&address, "::", port);
        strcpy(ip, "::");
    } else if (kelvra_ascii_casecmp(host, "localhost") == 0) {
        length = ininit(&address, "127.0.0.1", port);
        strcpy(ip, "127.0.0.1");
    } else {
        const int rc = host_ip(host, port, ip);
        if (rc != 0)
            return resolver_failed(rc);
        length = ininit(&address, ip, port);
    }
    if (length < 0)
        return length;
    TRACE(2, "host=%s port=%d > ip=%s fam=%d addrlen=%d", host ? host : "(null)", port, ip,
          address.sa.sa_family, length);
    skt = sockit(address.sa.sa_family);
    if (skt < 0)
        return skt;
    /* With IPV6ONLY off, a socket bound to "::" also accepts IPv4 clients, which appear as mapped
       addresses. The option has to be set before bind. */
    if (address.sa.sa_family == AF_INET6 && sock_setopt(skt, SOCK_IPV6ONLY, 0) != 0) {
        close_keep_errno(skt);
        return -1;
    }
    if (bind(skt, &address.sa, (socklen_t)length) != 0 || listen(skt, SOCK_TCP_BACKLOG) != 0) {
        /* The result is worked out before the close, while errno still belongs to bind or listen. */
        const int rc = getSockErr();
        close_keep_errno(skt);
        return rc;
    }
    TRACE(1, "host=%s port=%d > skt=%d ", host ? host : "(null)", port, skt);
    return skt;
}

int sock_accept(int listener)
{
    int skt;
    TRACE(3, "accept:%d ", listener);
    do {
        /* Close-on-exec is set in the accept itself, which leaves no moment in which another
           thread's exec could inherit the descriptor. On Linux the new socket does not take over
           the listener's non-blocking mode. */
        skt = accept4(listener, NULL, NULL, SOCK_CLOEXEC);
    } while (skt < 0 && errno == EINTR);
    if (skt < 0)
        return getSockErr();
    /* Stream options; a local socket has no delay to switch off. */
    setsockopt(skt, SOL_SOCKET, SO_REUSEADDR, &(int){1}, sizeof(int));
    /* The results are ignored because pipe_accept comes through here too, and a local socket
       refuses TCP options. */
    setsockopt(skt, IPPROTO_TCP, TCP_NODELAY, &(int){1}, sizeof(int));
    TRACE(1, "asock=%d > skt=%d ", listener, skt);
    return skt;
}

/* Closing -1 succeeds without a system call, so callers can close a variable that was never given
   a socket. */
int sock_close(int skt)
{
    if (skt == -1)
        return 0;
    TRACE(2, "skt=%d", skt);
    return close(skt);
}

/* One receive or send, repeated while a signal interrupts it. */
static ssize_t recv_retry(int fd, void *buffer, int size, int flags)
{
    ssize_t n;
    do {
        /* A negative size is turned into 0; cast directly, -1 would become the largest size_t and
           let the kernel write past the buffer. */
        n = recv(fd, buffer, size > 0 ? (size_t)size : 0, flags);
    } while (n < 0 && errno == EINTR);
    return n;
}

static ssize_t send_retry(int fd, const void *data, int size)
{
    ssize_t n;
    do {
        /* MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE instead of raising SIGPIPE,
           which ends the process by default. */
        n = send(fd, data, size > 0 ? (size_t)size : 0, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return n;
}

/* Returns the bytes received, 0 when a stream peer has closed its side or `size` is 0, -2 when a
   non-blocking socket has nothing to read, and -1 on other errors. One call may return fewer bytes
   than asked for. */
int sock_recv(int skt, void *buffer, int size)
{
    const ssize_t n = recv_retry(skt, buffer, size, 0);
    TRACE(3, "skt=%d size=%d: %d ", skt, size, (int)n);
    if (n < 0)
        return getSockErr();
    TDUMP(3, buffer, (int)n);
    TRACE(2, "skt=%d size=%d > %d ", skt, size, (int)n);
    return (int)n;
}

int sock_peek(int skt, void *buffer, int size, int nowait)
{
    /* The bytes stay queued, so the next receive returns them again. MSG_DONTWAIT affects this one
       call and leaves the socket's own mode alone. */
    const ssize_t n = recv_retry(skt, buffer, size, MSG_PEEK | (nowait ? MSG_DONTWAIT : 0));
    TRACE(3, "recv skt=%d size=%d nowait=%c > %d ", skt, size, nowait ? 'y' : 'n', (int)n);
    if (n < 0)
        return getSockErr();
    TDUMP(4, buffer, (int)n);
    TRACE(2, "< skt=%d size=%d > %d ", skt, size, (int)n);
    return (int)n;
}

/* Returns the bytes accepted, which on a non-blocking socket can be fewer than `size`; the caller
   sends the rest. */
int sock_send(int skt, const void *data, int size)
{
    const ssize_t n = send_retry(skt, data, size);
    TRACE(3, "skt=%d size=%d: %d ", skt, size, (int)n);
    if (n < 0)
        return getSockErr();
    TDUMP(4, data, (int)n);
    TRACE(2, "skt=%d size=%d > %d ", skt, size, (int)n);
    return (int)n;
}

/* Sends several buffers with one system call. Unlike sock_send it returns -1 for a full
   non-blocking socket too, so callers must look at errno for EAGAIN. The result can be less than
   the sum of the lengths. */
int sock_sendv(int skt, int count, const valvec_item *buffers)
{
    struct iovec parts[SENDV_MAX];
    struct msghdr message;
    ssize_t n;
    int i;

    if (count < 0 || count > SENDV_MAX || (count > 0 && buffers == NULL)) {
        errno = EINVAL;
        return -1;
    }
    /* Lengths are checked while the list is built, so a bad entry fails the call before a single
       byte is sent. */
    for (i = 0; i < count; ++i) {
        if (buffers[i].length < 0) {
            errno = EINVAL;
            return -1;
        }
        parts[i].iov_base = buffers[i].data;
        parts[i].iov_len = (size_t)buffers[i].length;
    }
    memset(&message, 0, sizeof message);
    message.msg_iov = parts;
    message.msg_iovlen = (size_t)count;
    do {
        n = sendmsg(skt, &message, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    TRACE(1, "< skt=%d nvals=%d > %d ", skt, count, (int)n);
    return n < 0 ? -1 : (int)n;
}

int sock_select(int count, fd_set *read, fd_set *write, fd_set *error, int timeout)
{
    struct timeval limit;
    int n;
    do {
        /* Set again on each round, since Linux writes the remaining time back into the structure.
           A negative timeout waits without limit. */
        limit.tv_sec = timeout;
        limit.tv_usec = 0;
        n = select(count, read, write, error, timeout < 0 ? NULL : &limit);
    } while (n < 0 && errno == EINTR);
    return n < 0 ? getSockErr() : n;
}

static int64_t monotonic_ms(void)
{
    /* The monotonic clock does not jump when the wall clock is set, so deadlines built on it stay
       correct. */
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (int64_t)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

/* Waits until the socket can be read (mode 0) or written (other modes). Returns 1 when ready, 0 on
   timeout, negative on error. The timeout is in seconds: negative waits without limit, 0 just
   looks. */
int sock_ready(int skt, int mode, int timeout)
{
    struct pollfd wait;
    const int64_t deadline = timeout < 0 ? 0 : monotonic_ms() + (int64_t)timeout * 1000;
    int rc;

    wait.fd = skt;
    wait.events = mode == 0 ? POLLIN : POLLOUT;
    for (;;) {
        int limit = -1;
        if (timeout >= 0) {
            /* Signals do not extend the wait, because the remaining time is taken anew from the
               fixed deadline. With 5 seconds allowed and a signal after 2, the next poll gets
               about 3000 milliseconds. */
            const int64_t left = deadline - monotonic_ms();
            limit = left > 0 ? (int)left : 0;
        }
        wait.revents = 0;
        rc = poll(&wait, 1, limit);
        if (rc >= 0 || errno != EINTR)
            break;
    }
    if (rc < 0) {
        rc = getSockErr();
    } else if (rc > 0) {
        /* poll reports a closed or invalid descriptor as an event, not as a failure, so it is
           turned into EBADF here. */
        if (wait.revents & POLLNVAL) {
            /* An error counts as failure only if the wanted event is absent. Otherwise the result
               is 1, as it is for a bare hang-up, and the caller's next read or write shows the
               state. */
            rc = fail_with(EBADF);
        } else if ((wait.revents & POLLERR) && !(wait.revents & wait.events)) {
            const int error = get_int_option(skt, SOL_SOCKET, SO_ERROR);
            rc = fail_with(error > 0 ? error : EIO);
        } else {
            rc = 1;
        }
    }
    TRACE(2, "< skt=%d mode=%d wait=%d > %d ", skt, mode, timeout, rc);
    return rc;
}

/* Keep-alive timing: the peer counts as dead `value` seconds after it went
 * silent, spread over the idle time and the probes. */
static int set_keepalive(int skt, int value)
{
    int interval;
    int count;
    int idle;

    if (set_int_option(skt, SOL_SOCKET, SO_KEEPALIVE, value > 0) != 0)
        return -1;
    if (value <= 0)
        return 0;
    interval = get_int_option(skt, IPPROTO_TCP, TCP_KEEPINTVL);
    count = get_int_option(skt, IPPROTO_TCP, TCP_KEEPCNT);
    if (interval <= 0)
        interval = KEEPALIVE_DEFAULT_INTERVAL;
    if (count <= 0)
        count = KEEPALIVE_DEFAULT_COUNT;
    TRACE(2, "< delay=%d retry=%d count=%d", value, interval, count);
    /* The peer is given up after idle + count * interval seconds. With the defaults and value 700,
       idle is 700 - 675 = 25 and the probes stay as they are. */
    idle = value - count * interval;
    if (idle <= 0) {
        /* The total is too short for the present probes, so it is split evenly over the idle time
           and the probes. For value 100 and 9 probes the interval is 100 / 10 = 10, giving 10 + 9
           * 10 = 100. The division rounds down, so 105 also ends at 100. */
        interval = value / (count + 1);
        idle = interval;
        /* Fewer seconds than parts: everything becomes one second and the probe count shrinks
           instead. For value 5 that is 1 second idle plus 4 probes, 5 in all; value 1 still takes
           one probe and so lasts 2 seconds. */
        if (interval == 0) {
            /* The platform takes at least one probe. */
            count = value > 1 ? value - 1 : 1;
            idle = interval = 1;
        }
    }
    TRACE(2, "val=%d => delay=%d retry=%d count=%d", value, idle, interval, count);
    if (set_int_option(skt, IPPROTO_TCP, TCP_KEEPIDLE, idle) != 0
        || set_int_option(skt, IPPROTO_TCP, TCP_KEEPINTVL, interval) != 0
        || set_int_option(skt, IPPROTO_TCP, TCP_KEEPCNT, count) != 0)
        return -1;
    return 0;
}

static int get_keepalive(int skt)
{
    int idle;
    int interval;
    int count;
    const int on = get_int_option(skt, SOL_SOCKET, SO_KEEPALIVE);
    /* Off gives 0 and a failed query stays negative, so the timing is read only when keep-alive is
       on. */
    if (on <= 0)
        return on;
    idle = get_int_option(skt, IPPROTO_TCP, TCP_KEEPIDLE);
    interval = get_int_option(skt, IPPROTO_TCP, TCP_KEEPINTVL);
    count = get_int_option(skt, IPPROTO_TCP, TCP_KEEPCNT);
    if (idle < 0 || interval < 0 || count < 0)
        return -1;
    TRACE(1, "KEEPALIVE delay:%d count:%d retry:%d", idle, count, interval);
    /* The inverse of the split in set_keepalive: 10 * 9 + 10 gives back 100. */
    return interval * count + idle;
}

int sock_setopt(int skt, int option, int value)
{
    int rc;
    struct linger linger;

    /* The range check also guards the index into sock_optname in the traces below, and it leaves
       SOCK_MUCAST_TTL as the one option that reaches the default case. */
    if (option < 0 || option >= SOCK_OPTION_COUNT)
        return fail_with(EINVAL);
    switch (option) {
    case SOCK_KEEPALIVE: rc = set_keepalive(skt, value); break;
    case SOCK_NODELAY: rc = set_int_option(skt, IPPROTO_TCP, TCP_NODELAY, value != 0); break;
    /* These two options are accepted and ignored, so portable callers need not treat the platform
       as a special case. */
    case SOCK_CORK:
    case SOCK_QUACK:
        TRACE(2, "%s(%d > unimplemented", sock_optname[option], value);
        return 0;
    case SOCK_NOWAIT: rc = set_fd_flag(skt, F_GETFL, F_SETFL, O_NONBLOCK, value != 0); break;
    case SOCK_EXCLOSE: rc = set_fd_flag(skt, F_GETFD, F_SETFD, FD_CLOEXEC, value != 0); break;
    case SOCK_RCVSIZE: rc = set_int_option(skt, SOL_SOCKET, SO_RCVBUF, value); break;
    case SOCK_SNDSIZE: rc = set_int_option(skt, SOL_SOCKET, SO_SNDBUF, value); break;
    case SOCK_ERRNO: rc = set_int_option(skt, SOL_SOCKET, SO_ERROR, value); break;
    case SOCK_LINGER:
        /* A value of 0 or less switches lingering off; a positive value is the number of seconds
           close may wait for unsent data. */
        linger.l_onoff = value > 0;
        linger.l_linger = value > 0 ? value : 0;
        rc = setsockopt(skt, SOL_SOCKET, SO_LINGER, &linger, sizeof linger) == 0 ? 0 : getSockErr();
        break;
    case SOCK_REUSEADDR: rc = set_int_option(skt, SOL_SOCKET, SO_REUSEADDR, value != 0); break;
    case SOCK_IPV6ONLY: rc = set_int_option(skt, IPPROTO_IPV6, IPV6_V6ONLY, value != 0); break;
    case SOCK_MUCAST_LOOP: rc = set_int_option(skt, IPPROTO_IP, IP_MULTICAST_LOOP, value != 0); break;
    default: rc = set_int_option(skt, IPPROTO_IP, IP_MULTICAST_TTL, value); break;
    }
    if (rc != 0)
        rc = errno == EAGAIN ? -2 : -1;
    TRACE(3, "skt=%d opt=%s val=%d > %d ", skt, sock_optname[option], value, rc);
    return rc;
}

/* Returns the value, or a negative result on failure. The flag options answer 0 or 1 here for
   NOWAIT and EXCLOSE, which are descriptor flags rather than socket options. */
int sock_getopt(int skt, int option)
{
    int value;
    struct linger linger;
    socklen_t length = sizeof linger;

    if (option < 0 || option >= SOCK_OPTION_COUNT)
        return fail_with(EINVAL);
    switch (option) {
    case SOCK_KEEPALIVE: value = get_keepalive(skt); break;
    case SOCK_NODELAY: value = get_int_option(skt, IPPROTO_TCP, TCP_NODELAY); break;
    case SOCK_CORK:
    case SOCK_QUACK:
        TRACE(2, "%s: unimplemented", sock_optname[option]);
        return 0;
    case SOCK_NOWAIT:
        value = fcntl(skt, F_GETFL);
        value = value < 0 ? getSockErr() : (value & O_NONBLOCK) != 0;
        break;
    case SOCK_EXCLOSE:
        value = fcntl(skt, F_GETFD);
        value = value < 0 ? getSockErr() : (value & FD_CLOEXEC) != 0;
        break;
    /* Linux doubles the requested buffer size for its own bookkeeping and reports the doubled
       figure, so this need not equal the value passed to sock_setopt. */
    case SOCK_RCVSIZE: value = get_int_option(skt, SOL_SOCKET, SO_RCVBUF); break;
    case SOCK_SNDSIZE: value = get_int_option(skt, SOL_SOCKET, SO_SNDBUF); break;
    /* Reading the pending error clears it, so a second query normally returns 0. */
    case SOCK_ERRNO: value = get_int_option(skt, SOL_SOCKET, SO_ERROR); break;
    case SOCK_LINGER:
        if (getsockopt(skt, SOL_SOCKET, SO_LINGER, &linger, &length) != 0) {
            TRACE(1, "getopt LINGER ");
            value = getSockErr();
        } else {
            /* The stored time means nothing while lingering is off, so 0 is returned, the same
               answer as for a linger time of 0 seconds. */
            value = linger.l_onoff ? linger.l_linger : 0;
        }
        break;
    case SOCK_REUSEADDR: value = get_int_option(skt, SOL_SOCKET, SO_REUSEADDR); break;
    case SOCK_IPV6ONLY: value = get_int_option(skt, IPPROTO_IPV6, IPV6_V6ONLY); break;
    case SOCK_MUCAST_LOOP: value = get_int_option(skt, IPPROTO_IP, IP_MULTICAST_LOOP); break;
    default: value = get_int_option(skt, IPPROTO_IP, IP_MULTICAST_TTL); break;
    }
    return value;
}

int sock_flush(int skt)
{
    TRACE(2, "%s(%d > unimplemented", sock_optname[SOCK_CORK], skt);
    return 0;
}

/* Describes the current errno without changing it. `text` must hold 256 bytes; either argument may
   be null. */
void sock_error(char *text, int *code)
{
    const int error = errno;
    if (code != NULL)
        *code = error;
    if (text != NULL) {
        char message[256];
        /* The GNU strerror_r returns the message and may leave `message` untouched, so the
           returned pointer has to be used. _GNU_SOURCE at the top selects this variant. */
        const char *found = strerror_r(error, message, sizeof message);
        snprintf(text, 256, "%s", found);
    }
    errno = error;
}

/* The machine's canonical name and first address, for a wildcard local address. */
static int own_name(int family, char *ip, char *name, int size)
{
    char host[HOST_NAME_LIMIT + 1];
    struct addrinfo *list = NULL;
    int rc;

    if (gethostname(host, sizeof host) != 0)
        return getSockErr();
    /* gethostname need not terminate a name that it had to cut. */
    host[sizeof host - 1] = '\0';
    rc = resolve(host, 0, AI_CANONNAME, &list);
    if (rc != 0) {
        TRACE(1, "getaddrinfo fam=%d > %d ", family, rc);
        return rc;
    }
    snprintf(name, (size_t)size, "%s", list->ai_canonname ? list->ai_canonname : host);
    /* Replaces the wildcard text that describe already stored, so the caller sees an address that
       others can use. A failed conversion here does not change the result. */
    if (ip != NULL)
        address_text(list->ai_addr, ip);
    TRACE(1, "inet_ntop: aip=%p %d fam=%d type=%d proto=%d ip=%s name=%s", (void *)list, 0,
          list->ai_family, list->ai_socktype, list->ai_protocol, ip ? ip : "", name);
    freeaddrinfo(list);
    return 0;
}

/* Does the work of sock_addr and sock_peer. Address and port are stored before the name lookup, so
   they are valid even when the result is a nonzero resolver code from that lookup. `ip` needs
   SOCK_IP_SIZE bytes; null outputs are skipped. */
static int describe(int skt, int peer, char *ip, int *port, char *name, int size)
{
    /* Room for a local socket's path as well. */
    union {
        INxADDR inet;
        struct sockaddr_un local;
    } any;
    INxADDR address;
    socklen_t length = sizeof any;
    char text[SOCK_IP_SIZE];
    int rc = 0;

    /* Zeroed so that an unnamed local socket, for which the system fills in no path, yields an
       empty string. */
    memset(&any, 0, sizeof any);
    if ((peer ? getpeername(skt, &any.inet.sa, &length) : getsockname(skt, &any.inet.sa, &length)) != 0)
        return getSockErr();
    address = any.inet;
    if (address.sa.sa_family == AF_UNIX) {
        /* A local socket: its path (cut to fit) stands for the address. */
        snprintf(text, sizeof text, "%.45s", any.local.sun_path);
    } else if (address_text(&address.sa, text) != 0) {
        return getSockErr();
    }
    if (port != NULL)
        *port = address_port(&address.sa);
    if (ip != NULL)
        strcpy(ip, text);
    TRACE(1, "ip=%s port=%d", text, address_port(&address.sa));
    /* Local sockets have no host name, so `name` is left as the caller had it. */
    if (name != NULL && size > 0 && address.sa.sa_family != AF_UNIX) {
        name[0] = '\0';
        if (peer) {
            /* A peer must have a real name or the lookup fails, whereas the local lookup below
               falls back to the numeric address. */
            rc = getnameinfo(&address.sa, length, name, (socklen_t)size, NULL, 0, NI_NAMEREQD | NI_NOFQDN);
        } else if (strcmp(text, "::") == 0 || strcmp(text, "0.0.0.0") == 0) {
            rc = own_name(address.sa.sa_family, ip, name, size);
        } else {
            rc = getnameinfo(&address.sa, length, name, (socklen_t)size, NULL, 0, 0);
            TRACE(1, "getnameinfo(%s) > %d", text, rc);
        }
    }
    TRACE(2, "< skt=%d > ip=%s port=%d name=%s > %d ", skt, text, address_port(&address.sa),
          name && size > 0 ? name : "", rc);
    return rc;
}

int sock_addr(int skt, char *ip, int *port, char *name, int size)
{
    return describe(skt, 0, ip, port, name, size);
}

int sock_peer(int skt, char *ip, int *port, char *name, int size)
{
    return describe(skt, 1, ip, port, name, size);
}

/* Returns 0 for a stream socket, 1 for a datagram socket and -1 for everything else, including
   descriptors that are no sockets. sock_dump uses this last case to skip files. */
int sock_type(int skt)
{
    int value = 0;
    socklen_t length = sizeof value;
    int rc = -1;
    if (skt != -1 && getsockopt(skt, SOL_SOCKET, SO_TYPE, &value, &length) == 0)
        rc = value == SOCK_STREAM ? 0 : value == SOCK_DGRAM ? 1 : -1;
    TRACE(3, "val:%d len:%u ret:%d", value, (unsigned)length, rc);
    return rc;
}

void sock_dump(FILE *stream, int first, int last)
{
    int fd;
    if (stream == NULL)
        stream = stderr;
    if (last == 0) {
        /* The system hands out the lowest free descriptor number, which then serves as the end of
           the scan. */
        const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (probe < 0)
            return;
        last = probe;
        close(probe);
    }
    for (fd = first; fd <= last; ++fd) {
        char ip[SOCK_IP_SIZE] = "";
        char name[256] = "";
        int port = 0;
        if (sock_type(fd) < 0)
            continue;
        fprintf(stream, "%3u: ", (unsigned)fd);
        if (describe(fd, 0, ip, &port, NULL, 0) == 0)
            fprintf(stream, "%s:%d %s >", ip, port, name[0] ? name : "?");
        ip[0] = '\0';
        port = 0;
        if (describe(fd, 1, ip, &port, NULL, 0) == 0)
            fprintf(stream, "> %s:%d %s", ip, port, name[0] ? name : "?");
        fputc('\n', stream);
    }
}

static int pipe_address(const char *path, struct sockaddr_un *address)
{
    /* The length is checked before strcpy, because sun_path is a short fixed array. */
    if (path == NULL || strlen(path) > SOCK_PIPE_PATH_MAX)
        return fail_with(EINVAL);
    memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    strcpy(address->sun_path, path);
    return 0;
}

int pipe_bind(const char *path)
{
    struct sockaddr_un address;
    int fd;

    if (pipe_address(path, &address) != 0)
        return -1;
    /* The file of an earlier listener stays behind after its process ends and would make bind fail
       with EADDRINUSE. That no file exists is the normal case and no error. */
    if (unlink(path) != 0 && errno != ENOENT)
        return getSockErr();
    fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return getSockErr();
    if (bind(fd, (struct sockaddr *)&address, sizeof address) != 0 || listen(fd, SOCK_PIPE_BACKLOG) != 0) {
        const int rc = getSockErr();
        close_keep_errno(fd);
        return rc;
    }
    TRACE(1, "< path=%s > %d ", path, fd);
    return fd;
}

int pipe_connect(const char *path)
{
    struct sockaddr_un address;
    struct stat info;
    int fd;
    int rc;

    if (pipe_address(path, &address) != 0)
        return -1;
    /* A missing path and a path that is not a socket both give EINVAL, before a descriptor is
       opened. */
    if (stat(path, &info) != 0 || !S_ISSOCK(info.st_mode))
        return fail_with(EINVAL);
    fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return getSockErr();
    do {
        rc = connect(fd, (struct sockaddr *)&address, sizeof address);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0 && errno != EAGAIN) {
        rc = getSockErr();
        close_keep_errno(fd);
        return rc;
    }
    return fd;
}

int pipe_accept(int listener)
{
    return sock_accept(listener);
}

int pipe_close(int fd)
{
    return sock_close(fd);
}

int pipe_ready(int fd, int timeout)
{
    return sock_ready(fd, 0, timeout);
}

int pipe_recv(int fd, void *buffer, int size)
{
    const ssize_t n = recv_retry(fd, buffer, size, 0);
    TRACE(3, "hnd=%d size=%d: %d ", fd, size, (int)n);
    if (n < 0)
        return getSockErr();
    TDUMP(4, buffer, (int)n);
    return (int)n;
}

int pipe_send(int fd, const void *data, int size)
{
    const ssize_t n = send_retry(fd, data, size);
    TRACE(3, "hnd=%d size=%d: %d ", fd, size, (int)n);
    if (n > 0)
        TDUMP(4, data, (int)n);
    /* Every failure is -1 here, including a full non-blocking pipe, where sock_send would give -2;
       errno tells them apart. */
    return n < 0 ? -1 : (int)n;
}

/* The control part of a message that passes one descriptor. */
union fd_control {
    /* Never filled through this name by the code here: it gives the byte array the alignment that
       a control header needs. */
    struct cmsghdr header;
    char space[CMSG_SPACE(sizeof(int))];
};

/* Whether a received control header is the one pipe_sendfd writes. */
static int fdc_hdr(const struct cmsghdr *header)
{
    /* The exact length means one descriptor and no more. */
    return header != NULL && header->cmsg_len == CMSG_LEN(sizeof(int)) && header->cmsg_level == SOL_SOCKET
           && header->cmsg_type == SCM_RIGHTS;
}

/* A message of one lead byte and the caller's bytes with room for one
 * descriptor; returns its control header, holding fd. */
static struct cmsghdr *fd_message(struct msghdr *message, struct iovec parts[2], char *lead, void *data, int size,
                                  union fd_control *control, int fd)
{
    struct cmsghdr *header;

    /* A stream socket carries a descriptor only along with at least one byte of ordinary data. The
       extra lead byte makes a transfer without caller data possible, and both sides subtract it
       from their counts. */
    parts[0].iov_base = lead;
    parts[0].iov_len = 1;
    parts[1].iov_base = data;
    parts[1].iov_len = data != NULL && size > 0 ? (size_t)size : 0;
    memset(control, 0, sizeof *control);
    memset(message, 0, sizeof *message);
    message->msg_iov = parts;
    message->msg_iovlen = parts[1].iov_len > 0 ? 2 : 1;
    message->msg_control = control->space;
    message->msg_controllen = sizeof control->space;
    /* Finds the header from msg_control and msg_controllen, so both must be set before this call. */
    header = CMSG_FIRSTHDR(message);
    header->cmsg_len = CMSG_LEN(sizeof(int));
    memcpy(CMSG_DATA(header), &fd, sizeof fd);
    return header;
}

/* Passes an open descriptor with optional data and returns the count of data bytes sent, so 0
   means that the descriptor went alone. The receiver gets its own duplicate; `passed` stays open
   here and remains the caller's to close. */
int pipe_sendfd(int fd, int passed, const void *data, int size)
{
    char lead = 'x';
    struct iovec parts[2];
    union fd_control control;
    struct msghdr message;
    struct cmsghdr *header;
    ssize_t n;

    header = fd_message(&message, parts, &lead, (void *)data, size, &control, passed);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    do {
        n = sendmsg(fd, &message, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    TRACE(3, "hnd=%d size=%d: %d ", fd, size, (int)n);
    if (n > 1)
        TDUMP(3, data, (int)n - 1);
    TRACE(1, "< hnd=%d fd=%d buflen=%d > %d ", fd, passed, size, (int)n - 1);
    return n < 1 ? -1 : (int)n - 1;
}

int pipe_recvfd(int fd, int *passed, void *buffer, int size)
{
    char lead = 0;
    struct iovec parts[2];
    union fd_control control;
    struct msghdr message;
    struct cmsghdr *header;
    int received = -1;
    ssize_t n;

    /* The same layout serves for receiving. The -1 is a placeholder, and the kernel overwrites the
       control part with what arrives. */
    fd_message(&message, parts, &lead, buffer, size, &control, received);

    /* The descriptor arrives close-on-exec: no window in which another thread's
     * exec could inherit it. */
    do {
        n = recvmsg(fd, &message, MSG_CMSG_CLOEXEC);
    } while (n < 0 && errno == EINTR);
    TRACE(3, "hnd=%d size=%d: %d ", fd, size, (int)n);
    if (n < 0)
        return getSockErr();
    header = CMSG_FIRSTHDR(&message);
    /* The descriptor is taken out before the message is judged, because once received it is open
       in this process and must be closed if the message is refused. */
    if (header != NULL && header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS
        && header->cmsg_len >= CMSG_LEN(sizeof(int)))
        memcpy(&received, CMSG_DATA(header), sizeof received);
    /* End of stream, ordinary data without a descriptor and cut control data all end as ENOMSG.
       Closing -1 does nothing, so no separate test is needed. */
    if (n < 1 || !fdc_hdr(header) || received < 0 || (message.msg_flags & MSG_CTRUNC)) {
        close_keep_errno(received);
        return fail_with(ENOMSG);
    }
    /* A caller that wants just the data passes null, and the descriptor is closed so that it does
       not stay open unnoticed. */
    if (passed != NULL)
        *passed = received;
    else
        close(received);
    if (n > 1)
        TDUMP(3, buffer, (int)n - 1);
    TRACE(1, "< hnd=%d > %d fd=%d ", fd, (int)n - 1, received);
    return (int)n - 1;
}

int unpipe(int pair[2])
{
    const int rc = socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair);
    TRACE(1, "> %d pair=(%d,%d) ", rc, pair[0], pair[1]);
    return rc == 0 ? 0 : -1;
}

/* Builds a connected pair over loopback TCP instead of a local socket pair. pair[0] is the
   accepted end and non-blocking, pair[1] the connecting end and blocking. On failure both entries
   are -1. */
int _unpipe(int pair[2])
{
    int listener;
    int port = 0;
    struct timespec start;
    struct timespec end;

    pair[0] = pair[1] = -1;
    listener = sock_bind("127.0.0.1", 0);
    if (listener < 0)
        return -1;
    if (sock_addr(listener, NULL, &port, NULL, 0) != 0) {
        close_keep_errno(listener);
        return -1;
    }
    /* Connecting before accepting does not deadlock in a single thread: the kernel completes the
       handshake against the listen queue, and the accept afterwards picks the connection up. */
    pair[1] = sock_connect("127.0.0.1", port, 0);
    if (pair[1] < 0) {
        TRACE(1, "%d ", pair[1]);
        close_keep_errno(listener);
        return -1;
    }
    pair[0] = sock_accept(listener);
    close_keep_errno(listener);
    if (pair[0] < 0) {
        TRACE(1, "%d ", pair[0]);
        close_keep_errno(pair[1]);
        pair[0] = pair[1] = -1;
        return -1;
    }
    sock_setopt(pair[0], SOCK_NOWAIT, 1);
    clock_gettime(CLOCK_MONOTONIC, &start);
    {
        const int writable = sock_ready(pair[1], 1, 1);
        clock_gettime(CLOCK_MONOTONIC, &end);
        TRACE(2, "unpipe writy:%d after %.6f secs", writable,
              (double)(end.tv_sec - start.tv_sec) + (double)(end.tv_nsec - start.tv_nsec) / 1e9);
    }
    return 0;
}

int udp_open(const char *host, int port)
{
    INxADDR address;
    char ip[SOCK_IP_SIZE];
    int length;
    int skt;
    int rc;

    if (port < 0 || port >= 65536)
        return fail_with(EINVAL);
    rc = host_ip(host, port, ip);
    if (rc != 0)
        return resolver_failed(rc);
    length = ininit(&address, ip, port);
    if (length < 0)
        return length;
    skt = socket(address.sa.sa_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (skt < 0)
        return getSockErr();
    /* The order counts: reuse must be set before bind, and the join comes last. Port 0 skips the
       bind, and the system then assigns a port at the first send. */
    if (set_int_option(skt, SOL_SOCKET, SO_REUSEADDR, 1) != 0
        || (port != 0 && bind(skt, &address.sa, (socklen_t)length) != 0)
        || (is_mucast(ip) && udp_join(skt, ip) != 0)) {
        rc = getSockErr();
        close_keep_errno(skt);
        return rc;
    }
    TRACE(2, "%s :%d -> %d ", ip, port, skt);
    return skt;
}

int udp_join(int skt, const char *group)
{
    struct ip_mreq request4;
    struct ipv6_mreq request6;
    int rc;

    if (!is_mucast(group)) {
        errno = EINVAL;
        return -1;
    }
    memset(&request4, 0, sizeof request4);
    memset(&request6, 0, sizeof request6);
    if (inet_pton(AF_INET, group, &request4.imr_multiaddr) == 1) {
        /* The wildcard interface lets the system choose where to join; the zeroed interface index
           does the same for IPv6. */
        request4.imr_interface.s_addr = htonl(INADDR_ANY);
        rc = setsockopt(skt, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request4, sizeof request4);
    } else {
        inet_pton(AF_INET6, group, &request6.ipv6mr_multiaddr);
        rc = setsockopt(skt, IPPROTO_IPV6, IPV6_JOIN_GROUP, &request6, sizeof request6);
    }
    TRACE(3, "setopt(%d, ADD_MEMBERSHIP, %s): %d ", skt, group, rc);
    return rc == 0 ? 0 : -1;
}

/* Receives one datagram and its sender. On most protocols a result of 0 means end of stream, but
   here it is a valid empty datagram. Bytes beyond `size` are discarded by the system. */
int udp_recv(int skt, void *buffer, int size, char *ip, int *port)
{
    INxADDR sender;
    /* recvfrom reads this as the space available and then overwrites it with the size of the
       sender's address. */
    socklen_t length = sizeof sender;
    ssize_t n;

    memset(&sender, 0, sizeof sender);
    do {
        n = recvfrom(skt, buffer, size > 0 ? (size_t)size : 0, 0, &sender.sa, &length);
    } while (n < 0 && errno == EINTR);
    TRACE(2, "< skt=%d size=%d > %d ", skt, size, (int)n);
    if (n < 0)
        return getSockErr();
    if (ip != NULL && address_text(&sender.sa, ip) != 0)
        ip[0] = '\0';
    if (port != NULL)
        *port = address_port(&sender.sa);
    TRACE(2, "ip=%s port=%d", ip ? ip : "", address_port(&sender.sa));
    TDUMP(3, buffer, (int)n);
    return (int)n;
}

int udp_send(int skt, const void *data, int size, const char *host, int port)
{
    INxADDR address;
    char ip[SOCK_IP_SIZE];
    int length;
    ssize_t n;
    int rc;

    /* The host is resolved on each call, so a caller that sends often does better to pass a
       numeric address, which skips the resolver. */
    rc = host_ip(host, port, ip);
    if (rc != 0)
        return resolver_failed(rc);
    length = ininit(&address, ip, port);
    if (length < 0)
        return length;
    do {
        n = sendto(skt, data, size > 0 ? (size_t)size : 0, MSG_NOSIGNAL, &address.sa, (socklen_t)length);
    } while (n < 0 && errno == EINTR);
    TRACE(2, "skt=%d to=%s:%d size=%d > %d ", skt, ip, port, size, (int)n);
    return n < 0 ? getSockErr() : (int)n;
}

/* Lists the numbers of the set bits from out[1] on and stores their count in out[0], so `out`
   needs up to bits + 1 entries. With set[0] = 8 and set[1] = 2, bits 3 and 33 are set and `out`
   becomes 2, 3, 33. */
unsigned get_fds(const unsigned *set, unsigned bits, unsigned *out)
{
    unsigned count = 0;
    unsigned bit;
    for (bit = 0; bit < bits; ++bit) {
        if (set[bit / 32] & (1u << (bit % 32)))
            out[++count] = bit;
    }
    out[0] = count;
    return count;
}

void clr_fds(const unsigned *set, unsigned bits, unsigned *target)
{
    unsigned word;
    /* Works on whole words, rounding up: 33 bits take two words. Bits of the last word beyond
       `bits` are cleared as well if they are set in `set`. */
    for (word = 0; word < (bits + 31) / 32; ++word)
        target[word] &= ~set[word];
}

/* Applies one word change with a compare-and-swap loop; the previous value. */
static unsigned swap_word(unsigned *word, unsigned set_bits, unsigned clear_bits)
{
    unsigned old = __atomic_load_n(word, __ATOMIC_RELAXED);
    /* A failed exchange loads the current value into `old`, so each round computes the change from
       fresh contents and updates by other threads are not lost. */
    while (!__atomic_compare_exchange_n(word, &old, (old | set_bits) & ~clear_bits, 0, __ATOMIC_ACQ_REL,
                                        __ATOMIC_RELAXED))
        ;
    return old;
}

void sync_clr_fds(const unsigned *set, unsigned bits, unsigned *target)
{
    unsigned word;
    for (word = 0; word < (bits + 31) / 32; ++word) {
        /* Words with nothing to clear are skipped, which avoids needless atomic writes. Each word
           changes atomically, but the set as a whole does not, so another thread can see some
           words cleared and others not yet. */
        if (set[word] != 0)
            swap_word(&target[word], 0, set[word]);
    }
}

/* Returns the whole previous word, not the single bit. Testing it against 1u << (bit % 32) tells
   whether this call was the one that set the bit: bit 35 lies in word 1 under mask 8. */
unsigned sync_fd_set(int bit, unsigned *set)
{
    return swap_word(&set[bit / 32], 1u << (bit % 32), 0);
}

/* The counterpart of sync_fd_set, with the same kind of result: the bit was set before the call if
   the returned word contains it. */
unsigned sync_fd_clr(int bit, unsigned *set)
{
    return swap_word(&set[bit / 32], 0, 1u << (bit % 32));
}
