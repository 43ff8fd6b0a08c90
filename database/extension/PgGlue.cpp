// The PostgreSQL side of the database's module: the C functions the superuser step creates
// (database/superuser/calc). PostgreSQL raises an error by a long jump, which would pass over C++
// destructors, so no C++ object with one lives in this unit: jsonb becomes text here, in plain C scope,
// the calculation (CalcRequests.cpp) gets a C string and gives back a malloc'd one, which is copied into
// PostgreSQL's memory and freed before anything here may raise. Kept out of the unity batches and the
// precompiled header: PostgreSQL's macros (Min, Max, gettext ...) must reach no Qt header.

// The module shows the server only what it calls: the C functions and the magic block.
#define PGDLLEXPORT __attribute__((visibility("default")))

extern "C" {
#include "postgres.h"

#include "fmgr.h"
#include "miscadmin.h"
#include "utils/builtins.h"
#include "utils/fmgrprotos.h"
#include "utils/jsonb.h"

PG_MODULE_MAGIC;

PGDLLEXPORT void _PG_init(void);

PG_FUNCTION_INFO_V1(tarvanel_calc_version);
PG_FUNCTION_INFO_V1(tarvanel_calc_formula);
PG_FUNCTION_INFO_V1(tarvanel_calc_payslip);
}

#include "CalcBridge.h"

namespace {

// The reply as jsonb; a fault becomes an ERROR once the malloc'd texts are gone.
Datum fJsonbReply(struct CalcReply reply)
{
    char *json = nullptr;
    char *fault = nullptr;
    bool lost = false;
    if (reply.json) {
        json = static_cast<char *>(palloc_extended(strlen(reply.json) + 1, MCXT_ALLOC_NO_OOM));
        if (json) strcpy(json, reply.json);
        lost = json == nullptr;
    } else if (reply.error) {
        fault = static_cast<char *>(palloc_extended(strlen(reply.error) + 1, MCXT_ALLOC_NO_OOM));
        if (fault) strcpy(fault, reply.error);
        lost = fault == nullptr;
    } else {
        lost = true;
    }
    const enum CalcFault kind = reply.fault;
    tarvanel_calc_free(reply);
    if (lost) ereport(ERROR, (errcode(ERRCODE_OUT_OF_MEMORY), errmsg("tarvanel_calc: out of memory")));
    if (fault && kind == CalcFaultStack)
        ereport(ERROR, (errcode(ERRCODE_STATEMENT_TOO_COMPLEX), errmsg("%s", fault)));
    if (fault && kind == CalcFaultInterrupted) {
        CHECK_FOR_INTERRUPTS(); // the cancel's, the time-out's or the session's end's own error
        ereport(ERROR, (errcode(ERRCODE_QUERY_CANCELED), errmsg("%s", fault)));
    }
    if (fault) ereport(ERROR, (errcode(ERRCODE_INTERNAL_ERROR), errmsg("%s", fault)));
    return DirectFunctionCall1(jsonb_in, CStringGetDatum(json));
}

char *fJsonbText(Jsonb *value)
{
    return JsonbToCString(nullptr, &value->root, VARSIZE(value));
}

int fStackTooDeep(void)
{
    return stack_is_too_deep() ? 1 : 0;
}

// A cancel, a time-out or the session's end the server would act on at its next CHECK_FOR_INTERRUPTS.
int fInterrupted(void)
{
    return (QueryCancelPending || ProcDiePending) && INTERRUPTS_CAN_BE_PROCESSED() ? 1 : 0;
}

} // namespace

extern "C" {

// The evaluator asks the server's own test of its stack wherever it still recurses, and whether the
// statement is to stop while it values formulas.
PGDLLEXPORT void _PG_init(void)
{
    tarvanel_calc_set_host_checks(fStackTooDeep, fInterrupted);
}

PGDLLEXPORT Datum tarvanel_calc_version(PG_FUNCTION_ARGS)
{
    PG_RETURN_TEXT_P(cstring_to_text(tarvanel_calc_module_version()));
}

PGDLLEXPORT Datum tarvanel_calc_formula(PG_FUNCTION_ARGS)
{
    char *request = fJsonbText(PG_GETARG_JSONB_P(0));
    return fJsonbReply(tarvanel_calc_formula_reply(request));
}

PGDLLEXPORT Datum tarvanel_calc_payslip(PG_FUNCTION_ARGS)
{
    char *inputs = fJsonbText(PG_GETARG_JSONB_P(0));
    char *person = text_to_cstring(PG_GETARG_TEXT_PP(1));
    const int year = PG_GETARG_INT32(2);
    const int month = PG_GETARG_INT32(3);
    const int fiat = PG_GETARG_INT32(4);
    const bool steps = PG_GETARG_BOOL(5);
    return fJsonbReply(tarvanel_calc_payslip_reply(inputs, person, year, month, fiat, steps ? 1 : 0));
}
}
