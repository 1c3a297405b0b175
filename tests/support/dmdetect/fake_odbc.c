/* A stand-in driver-manager library for the call-stack part of the detection:
 * its file name contains "odbc.so", it exports unixODBC's marker symbols, and it
 * calls back into the program, so that the detection runs with one of its
 * frames on the stack while it is loaded with RTLD_LOCAL. */

int uodbc_get_stats(void)
{
    return 0;
}

int ODBCGetTryWaitValue(void)
{
    return 0;
}

typedef int (*kelvra_fake_callback)(void);

int kelvra_fake_dm_call(kelvra_fake_callback fn)
{
    /* Not a tail call: this frame must stay on the stack during fn. */
    volatile int result = fn();
    return result;
}
