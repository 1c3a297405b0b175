/* The areas whose cases live in files of their own: one line each. */
#include "client.h"

static const area_cases s_areas[] = {
    statements_cases,
    connection_text_cases,
    threads_pool_cases,
    catalog_cases,
    catalog_cache_cases,
    streaming_cases,
    descriptors_cases,
    long_values_cases,
    call_orders_cases,
    locale_cases,
    process_share_cases,
    exit_cases,
    locale_text_cases,
    handle_life_cases,
    fork_cases,
};

int run_area_case(const char* name, int argc, char** argv)
{
    for (size_t i = 0; i < sizeof s_areas / sizeof s_areas[0]; ++i)
    {
        if (s_areas[i](name, argc, argv))
        {
            return 1;
        }
    }
    return 0;
}
