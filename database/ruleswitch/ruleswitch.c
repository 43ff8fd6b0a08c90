/*
 * tarvanel_ruleswitch: the rule switches of the installation role's own functions, held in the backend's
 * memory for the rest of the caller's transaction (README.md beside this file).
 *
 * A switch lets a trigger rule pass or holds it again; the newest switch of a rule decides. A switch made
 * inside a subtransaction goes with its abort and passes to the parent with its commit; the transaction's
 * end, committed or not, clears them all. Nothing is written to a table, so a switch and a look-up cost a
 * function call. Plain C, no SPI: every size is bounded and every fault is the statement's error.
 */
#include "postgres.h"

#include "access/xact.h"
#include "fmgr.h"
#include "utils/builtins.h"

PG_MODULE_MAGIC;

/* Rule names are a table's schema and name with a prefix, or a few words: far inside these. */
#define MAX_RULE_BYTES 255
#define MAX_SWITCHES 1000

typedef struct RuleSwitch
{
    SubTransactionId sub; /* the subtransaction that made or was handed the switch */
    bool off;             /* the rule passes */
    int len;
    char rule[MAX_RULE_BYTES];
} RuleSwitch;

/*
 * The transaction's switches in the order they were first made, at most one a rule and subtransaction.
 * A subtransaction's own switches are always the last ones: every switch made since it began is its own
 * or a child's that its commit handed to it, so its abort cuts them off the end.
 */
static RuleSwitch switches[MAX_SWITCHES];
static int switch_count = 0;

void _PG_init(void);
PG_FUNCTION_INFO_V1(tarvanel_ruleswitch_switch);
PG_FUNCTION_INFO_V1(tarvanel_ruleswitch_switched_off);
PG_FUNCTION_INFO_V1(tarvanel_ruleswitch_passing);

static void transaction_ended(XactEvent event, void *arg)
{
    switch (event) {
    case XACT_EVENT_COMMIT:
    case XACT_EVENT_PARALLEL_COMMIT:
    case XACT_EVENT_ABORT:
    case XACT_EVENT_PARALLEL_ABORT:
    case XACT_EVENT_PREPARE:
        switch_count = 0;
        break;
    default:
        break;
    }
}

static int find_switch(const char *rule, int len, SubTransactionId sub)
{
    for (int i = switch_count - 1; i >= 0; i--)
        if (switches[i].sub == sub && switches[i].len == len && memcmp(switches[i].rule, rule, len) == 0)
            return i;
    return -1;
}

static void subtransaction_ended(SubXactEvent event, SubTransactionId sub, SubTransactionId parent, void *arg)
{
    if (event == SUBXACT_EVENT_ABORT_SUB) {
        while (switch_count > 0 && switches[switch_count - 1].sub == sub)
            switch_count--;
    } else if (event == SUBXACT_EVENT_COMMIT_SUB) {
        /* The parent takes them: a rule it switched itself takes the child's newer state in its place. */
        int first = switch_count;
        int kept;

        while (first > 0 && switches[first - 1].sub == sub)
            first--;
        kept = first;
        for (int i = first; i < switch_count; i++) {
            int own = find_switch(switches[i].rule, switches[i].len, parent);

            if (own >= 0)
                switches[own].off = switches[i].off;
            else {
                if (kept != i) switches[kept] = switches[i];
                switches[kept].sub = parent;
                kept++;
            }
        }
        switch_count = kept;
    }
}

void _PG_init(void)
{
    RegisterXactCallback(transaction_ended, NULL);
    RegisterSubXactCallback(subtransaction_ended, NULL);
}

/* The rule's newest switch, or -1 if the transaction has none. */
static int newest_switch(const char *rule, int len)
{
    for (int i = switch_count - 1; i >= 0; i--)
        if (switches[i].len == len && memcmp(switches[i].rule, rule, len) == 0) return i;
    return -1;
}

/* RuleSwitch.SP_Switch(rule text, off boolean) RETURNS void */
Datum tarvanel_ruleswitch_switch(PG_FUNCTION_ARGS)
{
    text *rule;
    int len;
    bool off;
    SubTransactionId sub = GetCurrentSubTransactionId();
    int at;

    if (PG_ARGISNULL(0) || PG_ARGISNULL(1))
        ereport(ERROR,
                (errcode(ERRCODE_NULL_VALUE_NOT_ALLOWED), errmsg("a rule switch needs its rule and state")));
    rule = PG_GETARG_TEXT_PP(0);
    len = VARSIZE_ANY_EXHDR(rule);
    off = PG_GETARG_BOOL(1);
    if (len > MAX_RULE_BYTES)
        ereport(ERROR, (errcode(ERRCODE_PROGRAM_LIMIT_EXCEEDED),
                        errmsg("a rule's name is longer than %d bytes", MAX_RULE_BYTES)));
    at = find_switch(VARDATA_ANY(rule), len, sub);
    if (at < 0) {
        if (switch_count >= MAX_SWITCHES)
            ereport(ERROR, (errcode(ERRCODE_PROGRAM_LIMIT_EXCEEDED),
                            errmsg("more than %d rule switches in one transaction", MAX_SWITCHES)));
        at = switch_count++;
        switches[at].sub = sub;
        switches[at].len = len;
        memcpy(switches[at].rule, VARDATA_ANY(rule), len);
    }
    switches[at].off = off;
    PG_RETURN_VOID();
}

/* RuleSwitch.Fun_SwitchedOff(rule text) RETURNS boolean: whether the rule passes now. */
Datum tarvanel_ruleswitch_switched_off(PG_FUNCTION_ARGS)
{
    text *rule;
    int at;

    if (switch_count == 0 || PG_ARGISNULL(0)) PG_RETURN_BOOL(false);
    rule = PG_GETARG_TEXT_PP(0);
    at = newest_switch(VARDATA_ANY(rule), VARSIZE_ANY_EXHDR(rule));
    PG_RETURN_BOOL(at >= 0 && switches[at].off);
}

/*
 * RuleSwitch.Fun_Passing(prefix text) RETURNS text: of the rules beginning with the prefix that pass now,
 * the first in byte order, or null.
 */
Datum tarvanel_ruleswitch_passing(PG_FUNCTION_ARGS)
{
    text *prefix;
    int len;
    int found = -1;

    if (switch_count == 0 || PG_ARGISNULL(0)) PG_RETURN_NULL();
    prefix = PG_GETARG_TEXT_PP(0);
    len = VARSIZE_ANY_EXHDR(prefix);
    for (int i = 0; i < switch_count; i++) {
        RuleSwitch *s = &switches[i];

        if (!s->off || s->len < len || memcmp(s->rule, VARDATA_ANY(prefix), len) != 0 ||
            newest_switch(s->rule, s->len) != i)
            continue;
        if (found < 0)
            found = i;
        else {
            int common = Min(s->len, switches[found].len);
            int order = memcmp(s->rule, switches[found].rule, common);

            if (order < 0 || (order == 0 && s->len < switches[found].len)) found = i;
        }
    }
    if (found < 0) PG_RETURN_NULL();
    PG_RETURN_TEXT_P(cstring_to_text_with_len(switches[found].rule, switches[found].len));
}
