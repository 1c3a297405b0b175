#ifndef KELVRA_SUPPORT_SQLTOCFUNCTORMACROS_H
#define KELVRA_SUPPORT_SQLTOCFUNCTORMACROS_H

#include "support/conversions/ConversionFunctors.h"

// The two shapes of a SqlToCFunctor<S, C> specialisation over a body type (the
// trailing argument, which may hold template commas). A plain functor has its own
// call operator; a functor built on SqlToCFunctorHelper reaches the body through
// the helper's Convert. Both run the body's Run with the settings the body took
// from the metadata when the converter was built. Use inside namespace
// Kelvra::Support.

#define KELVRA_SQLTOC_DEFINE_PLAIN(S, C, ...)                                                               \
    template <>                                                                                             \
    class SqlToCFunctor<S, C> : public __VA_ARGS__                                                          \
    {                                                                                                       \
    public:                                                                                                 \
        typedef __VA_ARGS__ Body;                                                                           \
        SqlToCFunctor(const SqlTypeMetadata& sqlMetadata, const SqlCTypeMetadata& cMetadata)                \
            : Body(sqlMetadata, cMetadata)                                                                  \
        {                                                                                                   \
        }                                                                                                   \
        void operator()(const void* source, long long sourceLength, void* target, long long& length,        \
                        IConversionListener& listener) const                                                \
        {                                                                                                   \
            Body::Run(source, sourceLength, target, length, listener);                                      \
        }                                                                                                   \
    };

#define KELVRA_SQLTOC_DEFINE_BASE(S, C, ...)                                                                \
    template <>                                                                                             \
    class SqlToCFunctor<S, C> : public SqlToCFunctorHelper<SqlToCFunctor<S, C>, S, C>,                      \
                                public __VA_ARGS__                                                          \
    {                                                                                                       \
    public:                                                                                                 \
        typedef __VA_ARGS__ Body;                                                                           \
        SqlToCFunctor(const SqlTypeMetadata& sqlMetadata, const SqlCTypeMetadata& cMetadata)                \
            : Body(sqlMetadata, cMetadata)                                                                  \
        {                                                                                                   \
        }                                                                                                   \
    };                                                                                                      \
    template <>                                                                                             \
    inline void SqlToCFunctorHelper<SqlToCFunctor<S, C>, S, C>::Convert(                                    \
        const void* source, long long sourceLength, void* target, long long& length,                        \
        IConversionListener& listener)                                                                      \
    {                                                                                                       \
        Self().Body::Run(source, sourceLength, target, length, listener);                                   \
    }

#endif
