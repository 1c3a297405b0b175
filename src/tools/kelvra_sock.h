#ifndef KELVRA_TOOLS_KELVRA_SOCK_H
#define KELVRA_TOOLS_KELVRA_SOCK_H

/*
 * Sockets, local pipes and datagrams with one calling convention: plain
 * integer descriptors, numeric results, interrupted calls retried, addresses as
 * text, a trace line per operation.
 *
 * Results: 0 or more on success (a descriptor, a byte count, a value); -1 on
 * failure with errno kept as the system set it; -2 when the call would block
 * (EAGAIN). Nothing raises, and a descriptor that an operation created is
 * closed again on every failure path (errno restored to the failure's value).
 *
 * Writes never raise SIGPIPE (MSG_NOSIGNAL): a peer that went away is an EPIPE
 * result. New descriptors are close-on-exec.
 */

#include <netinet/in.h>
#include <stdio.h>
#include <sys/select.h>
#include <sys/socket.h>

#include "tools/kelvra_util.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One socket address of either family; the port in network byte order. */
typedef union INxADDR {
    struct sockaddr sa;
    struct sockaddr_in in4;
    struct sockaddr_in6 in6;
} INxADDR;

/* Bytes of a caller's buffer for an address as text. */
#define SOCK_IP_SIZE 46
/* Longest path of a local socket. */
#define SOCK_PIPE_PATH_MAX 104
/* Listen backlogs. */
#define SOCK_TCP_BACKLOG 128
#define SOCK_PIPE_BACKLOG 5

/* Options of sock_setopt and sock_getopt, by number. */
enum {
    SOCK_KEEPALIVE = 0,   /* seconds until a dead peer is noticed; 0 off */
    SOCK_NODELAY = 1,
    SOCK_CORK = 2,        /* not available: setting and reading give 0 */
    SOCK_NOWAIT = 3,      /* non-blocking descriptor */
    SOCK_EXCLOSE = 4,     /* close-on-exec */
    SOCK_RCVSIZE = 5,
    SOCK_SNDSIZE = 6,
    SOCK_ERRNO = 7,       /* pending socket error (read only) */
    SOCK_LINGER = 8,      /* seconds; 0 off */
    SOCK_QUACK = 9,       /* not available, as SOCK_CORK */
    SOCK_REUSEADDR = 10,
    SOCK_IPV6ONLY = 11,
    SOCK_MUCAST_LOOP = 12,
    SOCK_MUCAST_TTL = 13
};
#define SOCK_OPTION_COUNT 14
extern const char *const sock_optname[SOCK_OPTION_COUNT];

/* The result convention for the errno left by a failed call. */
int getSockErr(void);

/* Clears the address and stores the port; a null, empty or "localhost" text
 * (any case) or a numeric IPv4 text gives the IPv4 form (0.0.0.0 for the first
 * three), a numeric IPv6 text the IPv6 form. Returns the length of the form,
 * 16 or 28; an unparsable text is EINVAL. */
int ininit(INxADDR *address, const char *text, int port);

/* The host's first address as text into ip (SOCK_IP_SIZE bytes). A numeric
 * host is copied; a null or empty host or "localhost" is this machine, reached
 * over the loopback address 127.0.0.1. Returns 0, the resolver's error code,
 * or the result convention. */
int host_ip(const char *host, int port, char *ip);
/* All addresses, separated by single blanks, into ips of size bytes; those
 * that do not fit are left out. The number of addresses resolved, or an error
 * as host_ip. */
int host_ips(const char *host, int port, char *ips, int size);
/* Whether the text is a multicast address (IPv4 224.0.0.0/4, IPv6 ff00::/8). */
int is_mucast(const char *text);
/* Whether the IPv4 address lies in the network "address/bits" (bits 0 to 32). */
int in_cidr(const char *ip, const char *cidr);

/* No effect here; callers pair them around their use of the layer. */
int sock_init(void);
void sock_exit(void);

/* A TCP connection; with nowait the descriptor comes back at once and becomes
 * writable when the connection completes. The descriptor, or -1. */
int sock_connect(const char *host, int port, int nowait);
/* Connects to all addresses of the host at once and keeps the first that
 * connects within timeout seconds (0: one second). The descriptor, or -1. */
int sock_connects(const char *host, int port, int timeout);
/* A listening TCP socket: null, "", "0.0.0.0" or "::" the wildcard address,
 * "localhost" the loopback address. */
int sock_bind(const char *host, int port);
int sock_accept(int listener);
/* Closes; -1 is ignored. */
int sock_close(int skt);
/* One receive: the byte count, 0 once the peer has closed. */
int sock_recv(int skt, void *buffer, int size);
/* As sock_recv, the data staying queued; nowait never blocks. */
int sock_peek(int skt, void *buffer, int size, int nowait);
int sock_send(int skt, const void *data, int size);
/* One gathering send of count buffers; the byte count, or -1. */
int sock_sendv(int skt, int count, const valvec_item *buffers);
/* select with a timeout in whole seconds, -1 no limit. */
int sock_select(int count, fd_set *read, fd_set *write, fd_set *error, int timeout);
/* Waits until the socket is readable (mode 0) or writable (any other mode), at
 * most timeout seconds (-1 no limit): 1 ready, 0 timed out. Descriptors of any
 * number may be waited for. */
int sock_ready(int skt, int mode, int timeout);
int sock_setopt(int skt, int option, int value);
int sock_getopt(int skt, int option);
/* No effect here. */
int sock_flush(int skt);
/* errno into code and its message into text (at least 256 bytes), each when
 * not null. */
void sock_error(char *text, int *code);
/* The local (sock_addr) or remote (sock_peer) address as text and port; with
 * a name buffer of non-zero size also the host name. Each output is optional. */
int sock_addr(int skt, char *ip, int *port, char *name, int size);
int sock_peer(int skt, char *ip, int *port, char *name, int size);
/* 0 stream, 1 datagram, -1 anything else. */
int sock_type(int skt);
/* Lists the open sockets among the descriptors first to last (0: up to the
 * next free descriptor) with their addresses, to stream or standard error. */
void sock_dump(FILE *stream, int first, int last);

/* Local stream sockets in the file system. pipe_bind replaces whatever is at
 * the path; a path longer than SOCK_PIPE_PATH_MAX bytes is EINVAL. */
int pipe_bind(const char *path);
/* The path must exist and be a socket (else EINVAL). */
int pipe_connect(const char *path);
int pipe_accept(int listener);
int pipe_close(int fd);
int pipe_ready(int fd, int timeout);
int pipe_recv(int fd, void *buffer, int size);
int pipe_send(int fd, const void *data, int size);
/* Passes an open descriptor to the peer with the caller's bytes (data may be
 * null); the number of caller bytes sent, or -1. */
int pipe_sendfd(int fd, int passed, const void *data, int size);
/* Receives a descriptor (close-on-exec) into *passed with the caller's bytes;
 * the number of caller bytes, or the result convention. A message without a
 * descriptor is ENOMSG. */
int pipe_recvfd(int fd, int *passed, void *buffer, int size);
/* A connected pair of local stream sockets; 0 or -1. */
int unpipe(int pair[2]);
/* A connected pair of TCP sockets over 127.0.0.1, the first one non-blocking;
 * 0 or -1. */
int _unpipe(int pair[2]);

/* A datagram socket for the host's first address, bound when the port is not
 * 0 and joined to the group when the address is multicast. */
int udp_open(const char *host, int port);
int udp_join(int skt, const char *group);
int udp_recv(int skt, void *buffer, int size, char *ip, int *port);
int udp_send(int skt, const void *data, int size, const char *host, int port);

/* Descriptor sets: bit n of word n / 32 stands for descriptor n. get_fds writes
 * the numbers of the set bits among the first `bits` into out[1..] and their
 * count into out[0]; returns the count. */
unsigned get_fds(const unsigned *set, unsigned bits, unsigned *out);
/* Clears in target every bit set in set. */
void clr_fds(const unsigned *set, unsigned bits, unsigned *target);
/* The same, each word changed atomically, so that other threads may change
 * other bits of the same words meanwhile. */
void sync_clr_fds(const unsigned *set, unsigned bits, unsigned *target);
/* Sets or clears one bit atomically; the word's previous value. */
unsigned sync_fd_set(int bit, unsigned *set);
unsigned sync_fd_clr(int bit, unsigned *set);

#ifdef __cplusplus
}
#endif

#endif
