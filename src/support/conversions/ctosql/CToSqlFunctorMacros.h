/*
 * Generates explicit specialisations of CToSqlFunctor, each a thin class over a body type that
 * does the conversion. Both shapes hand the two metadata to the body's constructor and end in
 * Body::Run; they differ in how a call gets there, directly in the plain shape and through
 * CToSqlFunctorHelper in the other. The body is a public base, so its further members, such as
 * BinaryToValue's TargetLengthFor, can be called on the functor itself. An expansion is a full
 * class definition, so it may appear once per pair in a translation unit, and before that pair is
 * first used.
 */
#ifndef KELVRA_SUPPORT_CTOSQLFUNCTORMACROS_H
#define KELVRA_SUPPORT_CTOSQLFUNCTORMACROS_H

#include "support/conversions/ConversionFunctors.h"

// The shapes of a CToSqlFunctor<C, S> specialisation over a body type (the trailing
// argument, which may hold template commas). A body takes the two metadata in its
// constructor (C metadata first), gives the size of the SQL value (TargetLength) and
// converts one value in Run. A plain functor has its own call operator; a functor
// built on CToSqlFunctorHelper reaches the body through the helper's Convert. Use
// inside namespace Kelvra::Support.

#define KELVRA_CTOSQL_DEFINE_PLAIN(C, S, ...)                                                               \
    template <>                                                                                             \
    class CToSqlFunctor<C, S> : public __VA_ARGS__                                                          \
    {                                                                                                       \
    public:                                                                                                 \
        typedef __VA_ARGS__ Body;                                                                           \
        CToSqlFunctor(const SqlCTypeMetadata& cMeta, const SqlTypeMetadata& sqlMeta)                \
            : Body(cMeta, sqlMeta)                                                                  \
        {                                                                                                   \
        }                                                                                                   \
        void operator()(const void* source, long long sourceLength, void* target, long long& length,        \
                        IConversionListener& listener)                                                      \
        {                                                                                                   \
            Body::Run(source, sourceLength, target, length, listener);                                      \
        }                                                                                                   \
    };

// A call enters the helper's operator(), goes on to Convert, and reaches the body's Run through
// Self(), which gives the functor back from its helper base. The using declaration makes the
// helper's operator the one found, even if the body has a call operator too; with two bases the
// name would otherwise be ambiguous. Convert is specialised after the class because it needs the
// complete type to reach Body. It must be inline: a full specialisation is an ordinary function,
// and a header included in several translation units would define it repeatedly. The helper base
// is default-constructed and gets no metadata.
#define KELVRA_CTOSQL_DEFINE_BASE(C, S, ...)                                                                \
    template <>                                                                                             \
    class CToSqlFunctor<C, S> : public CToSqlFunctorHelper<CToSqlFunctor<C, S>, C, S>, public __VA_ARGS__   \
    {                                                                                                       \
    public:                                                                                                 \
        typedef __VA_ARGS__ Body;                                                                           \
        CToSqlFunctor(const SqlCTypeMetadata& cMeta, const SqlTypeMetadata& sqlMeta)                \
            : Body(cMeta, sqlMeta)                                                                  \
        {                                                                                                   \
        }                                                                                                   \
        using CToSqlFunctorHelper<CToSqlFunctor<C, S>, C, S>::operator();                                   \
    };                                                                                                      \
    template <>                                                                                             \
    inline void CToSqlFunctorHelper<CToSqlFunctor<C, S>, C, S>::Convert(                                    \
        const void* source, long long sourceLength, void* target, long long& length,                        \
        IConversionListener& listener)                                                                      \
    {                                                                                                       \
        Self().Body::Run(source, sourceLength, target, length, listener);                                   \
    }

#endif
